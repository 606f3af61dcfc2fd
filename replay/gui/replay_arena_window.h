// The replay arena window "Battle Replay": a sizable tool window holding the
// arena and, under it, the timeline. Left and Right step one click back and
// on, Space pauses and plays.
#pragma once

#include <QWidget>

#include "replay/gui/replay_arena_view.h"
#include "replay/gui/replay_playback.h"
#include "replay/gui/replay_timeline.h"

namespace mandibax {

class ReplayArenaWindow : public QWidget {
    Q_OBJECT
public:
    ReplayArenaWindow(ReplayPlayback& playback, QWidget* parent = nullptr);

    // A new recording (or none): the sprite set, the timeline's range and
    // the arena black until the scene is shown.
    void prepare(int windowSize);
    // The size the window opens at: the sprite set's own cell size, or less
    // where the screen is smaller.
    void fitToScreen();

    ReplayArenaView* view() const { return view_; }
    ReplayTimeline* timeline() const { return timeline_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void follow();

    ReplayPlayback& playback_;
    ReplayArenaView* view_;
    ReplayTimeline* timeline_;
    bool resumeAfterHold_ = false;
};

}  // namespace mandibax
