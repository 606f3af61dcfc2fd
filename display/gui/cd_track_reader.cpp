#include "display/gui/cd_track_reader.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace mandibax {
namespace {

constexpr int kSectorBytes = CDIO_CD_FRAMESIZE_RAW;       // 1/75 s of 44.1 kHz stereo
constexpr int64_t kBytesPerSecond = 75 * kSectorBytes;
constexpr int kSectorsPerRead = 25;                       // a third of a second
constexpr size_t kBufferedBytes = 2 * kBytesPerSecond;    // read ahead two seconds

CdIo_t* drive_of(void* p) { return static_cast<CdIo_t*>(p); }

}  // namespace

std::unique_ptr<CdTrackReader> CdTrackReader::open(int track) {
    // libcdio reports a missing drive or disc on stderr; the game stays quiet.
    cdio_loglevel_default = CDIO_LOG_ASSERT;
    CdIo_t* drive = cdio_open(nullptr, DRIVER_DEVICE);
    if (!drive) return nullptr;
    track_t first = cdio_get_first_track_num(drive);
    track_t count = cdio_get_num_tracks(drive);
    bool audio = first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK && track >= first &&
                 track < first + count &&
                 cdio_get_track_format(drive, static_cast<track_t>(track)) == TRACK_FORMAT_AUDIO;
    lsn_t start = audio ? cdio_get_track_lsn(drive, static_cast<track_t>(track)) : CDIO_INVALID_LSN;
    unsigned sectors = audio ? cdio_get_track_sec_count(drive, static_cast<track_t>(track)) : 0;
    if (start == CDIO_INVALID_LSN || sectors == 0) {
        cdio_destroy(drive);
        return nullptr;
    }
    return std::unique_ptr<CdTrackReader>(new CdTrackReader(drive, start, static_cast<int32_t>(sectors)));
}

CdTrackReader::CdTrackReader(void* drive, int32_t firstSector, int32_t sectorCount)
    : drive_(drive), firstSector_(firstSector), sectorCount_(sectorCount) {
    reader_ = std::thread([this] { readAhead(); });
}

CdTrackReader::~CdTrackReader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_all();
    reader_.join();
    cdio_destroy(drive_of(drive_));
}

// The drive can take seconds to spin up: it is read on a thread of its own,
// never on the audio or the user-interface thread.
void CdTrackReader::readAhead() {
    std::vector<uint8_t> block(static_cast<size_t>(kSectorsPerRead) * kSectorBytes);
    for (int32_t next = 0; next < sectorCount_;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wanted_.wait(lock, [this] { return stopping_ || buffered_.size() < kBufferedBytes; });
            if (stopping_) return;
        }
        int32_t count = std::min(kSectorsPerRead, sectorCount_ - next);
        size_t bytes = static_cast<size_t>(count) * kSectorBytes;
        // A sector that cannot be read plays as silence rather than stalling the track.
        if (cdio_read_audio_sectors(drive_of(drive_), block.data(), firstSector_ + next,
                                    static_cast<uint32_t>(count)) != DRIVER_OP_SUCCESS)
            std::fill(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(bytes), 0);
        std::lock_guard<std::mutex> lock(mutex_);
        buffered_.insert(buffered_.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(bytes));
        next += count;
    }
}

void CdTrackReader::fill(uint8_t* out, int bytes, int volume) {
    std::memset(out, 0, static_cast<size_t>(bytes));
    if (paused_) return;
    size_t taken = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        taken = std::min(buffered_.size(), static_cast<size_t>(bytes) & ~size_t(3));
        for (size_t i = 0; i + 1 < taken; i += 2) {
            // Disc samples are little-endian; so is every machine this runs on.
            auto sample = static_cast<int16_t>(buffered_[i] | (buffered_[i + 1] << 8));
            auto scaled = static_cast<int16_t>(sample * volume / 128);
            std::memcpy(out + i, &scaled, 2);
        }
        buffered_.erase(buffered_.begin(), buffered_.begin() + static_cast<std::ptrdiff_t>(taken));
    }
    bytesPlayed_ += static_cast<int64_t>(taken);
    wanted_.notify_one();
}

int CdTrackReader::positionMs() const { return static_cast<int>(bytesPlayed_ * 1000 / kBytesPerSecond); }

int CdTrackReader::lengthMs() const {
    return static_cast<int>(static_cast<int64_t>(sectorCount_) * kSectorBytes * 1000 / kBytesPerSecond);
}

}  // namespace mandibax
