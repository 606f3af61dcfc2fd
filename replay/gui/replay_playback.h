// The playback of a recording: the scene shown, one unit at a time with a
// pause after each, and jumps to any click of the timeline.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "replay/replay_scene.h"

namespace mandibax {

// The pause after each unit, in counting steps: 2 when the viewer opens,
// changed by 1000 with "+" and "-".
constexpr int kReplayDelayStart = 2;
constexpr int kReplayDelayStep = 1000;
// The wall-clock pause the counting steps stand for.
int replay_pause_milliseconds(int replayDelay);

class ReplayPlayback : public QObject {
    Q_OBJECT
public:
    enum class Loaded {
        Nothing,      // the recording cannot be read: nothing to play
        MapMissing,   // played on a black arena
        Ready,
    };

    explicit ReplayPlayback(QObject* parent = nullptr);

    // Reads a recording and the map its header names (a bare name is looked
    // up in `folder`), and keeps the scenes jumps start from. The scene is
    // the arena before the first click.
    Loaded load(const std::string& recordingPath, const std::string& folder);
    // No recording: nothing to play, the arena black.
    void unload();
    bool loaded() const { return loaded_; }
    const ReplayTape& tape() const { return tape_; }
    const ReplayScene& scene() const { return scene_; }
    int clickCount() const { return tape_.clickCount(); }

    // The row whose unit is ringed (1..10, 0 none); the ring moves at once.
    int selectedSlot() const { return selected_; }
    void setSelectedSlot(int slot);

    int replayDelay() const { return replayDelay_; }
    void slower();
    void faster();

    bool playing() const { return timer_.isActive(); }
    void play();
    void pause();
    // One unit's step, as each pause of the playback ends; false at the end
    // of the recording (the playback then stops).
    bool advance();

    // The scene after `clicks` complete clicks, as playing to it shows it.
    void seek(int clicks);
    // One click on (finishing a click in progress), or back to the click before.
    void stepForward();
    void stepBack();

signals:
    void sceneChanged();
    void playingChanged(bool playing);

private:
    ReplayTape tape_;
    ReplayScene scene_;
    std::unique_ptr<ReplayIndex> index_;   // the scenes jumps start from
    bool loaded_ = false;
    int selected_ = 1;
    int replayDelay_ = kReplayDelayStart;
    QTimer timer_;
};

}  // namespace mandibax
