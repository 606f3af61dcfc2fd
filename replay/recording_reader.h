// Reads a battle recording back into plain records for the replay viewer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/battle_records.h"
#include "base/file_limits.h"

namespace mandibax {

// One slot of one recorded click.
struct RecordedSlot {
    int16_t dead = 1;
    int16_t heading = 0;
    double column = 0, row = 0;
    int16_t missileInFlight = 0;
    int16_t missileHeading = 0;
    double missileColumn = 0, missileRow = 0;
    int16_t grenadeInFlight = 0;
    int16_t grenadeHeading = 0;
    double grenadeColumn = 0, grenadeRow = 0;
    int16_t actionCode = 0;
    std::string name;
    int16_t ammo = 0;
    int16_t damage = 0;
    int16_t fuel = 0;
    int16_t heat = 0;
    int32_t score = 0;
    int16_t burnRate = 0;
    int16_t battleNumber = 0;
};

struct RecordedClick {
    // By slot, 1..10; 0 unused. (Not "slots": Qt takes that word.)
    std::array<RecordedSlot, kMaxUnits + 1> units;
};

struct Recording {
    std::string mapFile;
    int16_t nodeColumn = 0;
    int16_t nodeRow = 0;
    std::array<std::string, kMaxUnits + 1> programPaths;   // 1..10
    std::vector<RecordedClick> clicks;
    // The last snapshot was cut off (a battle that never finished writing);
    // the complete clicks before it are kept.
    bool truncated = false;
};

struct RecordingResult {
    bool ok = false;
    std::string error;       // why the recording was refused
    Recording recording;
};

// Recordings larger than this are refused rather than read into memory.
constexpr size_t kMaxRecordingBytes = kMaxRecordingFileBytes;  // the writer stops there too

RecordingResult parse_recording(std::string_view bytes, size_t maxBytes = kMaxRecordingBytes);
RecordingResult read_recording(const std::string& path, size_t maxBytes = kMaxRecordingBytes);

}  // namespace mandibax
