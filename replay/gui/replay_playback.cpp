/*
 * Plays a recording's tape one unit slot per timer timeout, keeping the current scene and a
 * ReplayIndex of scenes that seeks jump to. Every change of scene or selected slot emits
 * sceneChanged, and playingChanged follows the timer starting and stopping. Playing, advancing and
 * seeking do nothing until a load succeeds.
 */
#include "replay/gui/replay_playback.h"

#include <algorithm>

#include "base/game_folder.h"
#include "base/text_format.h"
#include "maps/map_file.h"

namespace mandibax {

// Each 100 counting steps add 1 ms, with 1 ms at least. The start value 2 gives 1 ms, and 1002
// gives 10 ms.
int replay_pause_milliseconds(int replayDelay) {
    // 2 (the start) is the shortest pause a timer gives; every 1000 steps add 10 ms.
    return std::max(1, replayDelay / 100);
}

ReplayPlayback::ReplayPlayback(QObject* parent) : QObject(parent) {
    timer_.setInterval(replay_pause_milliseconds(replayDelay_));
    connect(&timer_, &QTimer::timeout, this, [this] { advance(); });
}

ReplayPlayback::Loaded ReplayPlayback::load(const std::string& recordingPath, const std::string& folder) {
    // Stopped first so no timeout advances a tape that is being replaced.
    pause();
    index_.reset();
    tape_ = ReplayTape{};
    RecordingResult read = read_recording(recordingPath);
    loaded_ = read.ok;
    Loaded outcome = Loaded::Nothing;
    if (read.ok) {
        tape_.recording = std::move(read.recording);
        std::optional<MapFileText> map;
        if (!trim_blanks(tape_.recording.mapFile).empty())
            map = mapText(find_in_folder(folder, tape_.recording.mapFile));
        if (map) tape_.mapCells = std::move(map->cells);
        // A blank map name leaves map empty, so the result is MapMissing.
        outcome = map ? Loaded::Ready : Loaded::MapMissing;
        // Found now, with the reading, so that no jump waits for it.
        index_ = std::make_unique<ReplayIndex>(tape_);
    }
    scene_ = replay_start_scene(tape_);
    emit sceneChanged();
    return outcome;
}

void ReplayPlayback::unload() {
    pause();
    index_.reset();
    tape_ = ReplayTape{};
    loaded_ = false;
    scene_ = replay_start_scene(tape_);
    emit sceneChanged();
}

void ReplayPlayback::setSelectedSlot(int slot) {
    selected_ = std::clamp(slot, 0, kMaxUnits);
    // Emitted even though the scene is unchanged, so the ring is redrawn on the new unit.
    emit sceneChanged();
}

void ReplayPlayback::slower() {
    replayDelay_ += kReplayDelayStep;
    timer_.setInterval(replay_pause_milliseconds(replayDelay_));
}

void ReplayPlayback::faster() {
    // The delay only shrinks while it is above one step: 1002 becomes 2, and 2 stays 2.
    if (replayDelay_ > kReplayDelayStep) replayDelay_ -= kReplayDelayStep;
    timer_.setInterval(replay_pause_milliseconds(replayDelay_));
}

void ReplayPlayback::play() {
    if (!loaded_ || playing()) return;
    // Playing at the end of the recording starts again from the first click.
    if (scene_.clicksDone >= clickCount()) seek(0);
    timer_.start();
    emit playingChanged(true);
}

void ReplayPlayback::pause() {
    if (!playing()) return;
    timer_.stop();
    emit playingChanged(false);
}

bool ReplayPlayback::advance() {
    if (!loaded_ || !play_replay_slot(scene_, tape_)) {
        pause();
        return false;
    }
    emit sceneChanged();
    // Playback stops by itself once every click is done.
    if (scene_.clicksDone >= clickCount()) pause();
    return true;
}

void ReplayPlayback::seek(int clicks) {
    if (!loaded_ || !index_) return;
    scene_ = index_->sceneAfter(clicks);
    emit sceneChanged();
}

void ReplayPlayback::stepForward() {
    pause();
    seek(scene_.clicksDone + 1);
}

void ReplayPlayback::stepBack() {
    pause();
    // In the middle of a click this goes back to the start of that click; at the start of a click
    // it goes to the click before.
    seek(scene_.slotsDone > 0 ? scene_.clicksDone : scene_.clicksDone - 1);
}

}  // namespace mandibax
