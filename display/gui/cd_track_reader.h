// One audio track of the disc in the computer's CD drive, read digitally so
// that it sounds through the mixer on any drive (few drives still have an
// analogue cable to the sound card).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace mandibax {

class CdTrackReader {
public:
    // The track of the first drive's disc; null when there is no drive, no
    // disc, or no audio track of that number.
    static std::unique_ptr<CdTrackReader> open(int track);
    ~CdTrackReader();
    CdTrackReader(const CdTrackReader&) = delete;
    CdTrackReader& operator=(const CdTrackReader&) = delete;

    // Audio thread: 44.1 kHz 16-bit stereo, as much as has been read; the
    // rest is silence. `volume` is 0..128.
    void fill(uint8_t* out, int bytes, int volume);
    void setPaused(bool paused) { paused_ = paused; }
    int positionMs() const;
    int lengthMs() const;

private:
    CdTrackReader(void* drive, int32_t firstSector, int32_t sectorCount);
    void readAhead();

    void* drive_;                  // CdIo_t
    int32_t firstSector_;
    int32_t sectorCount_;
    std::atomic<bool> paused_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> bytesPlayed_{0};
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::deque<uint8_t> buffered_;
    std::thread reader_;
};

}  // namespace mandibax
