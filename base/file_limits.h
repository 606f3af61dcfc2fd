// How large a file each reader takes in. Files come from other players and
// from the machine around the game, so every reader is bounded; the bounds are
// far above anything the game writes itself (README lists them).
#pragma once

#include <cstddef>

namespace mandibax {

constexpr size_t kKiB = 1024;
constexpr size_t kMiB = 1024 * kKiB;

// A program file: at most 2002 lines of program, enciphered (half as long
// again as the text) and cut into lines of 75. Every jump may walk the whole
// program, so this bound is also what one jump can cost.
constexpr size_t kMaxProgramFileBytes = 2 * kMiB;
// A plain program text to be enciphered: its program file stays below the
// bound above.
constexpr size_t kMaxPlainProgramBytes = 1280 * kKiB;
// A map: 32 rows of 45 codes and the checksum line.
constexpr size_t kMaxMapFileBytes = 64 * kKiB;
// A scenario: some thirty key=value lines.
constexpr size_t kMaxScenarioFileBytes = 64 * kKiB;
// settings.dat and loadlist.dat: a few lines each.
constexpr size_t kMaxSmallSettingsBytes = 64 * kKiB;
// blob.dat and defaults.dat: 101 rows of 70 columns.
constexpr size_t kMaxTableFileBytes = 256 * kKiB;
// bfield.dat, music.mnu and the other catalogues supplied with the game.
constexpr size_t kMaxCatalogueBytes = 256 * kKiB;
// tbattle.dat: up to 2000 program paths.
constexpr size_t kMaxEntrantListBytes = 8 * kMiB;
// A battle recording: some 2 KB a click; writer and reader share the bound.
constexpr size_t kMaxRecordingFileBytes = 256 * kMiB;
// Any other file read whole.
constexpr size_t kMaxReadBytes = 16 * kMiB;

}  // namespace mandibax
