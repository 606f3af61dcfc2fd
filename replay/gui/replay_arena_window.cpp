/*
 * Joins a ReplayPlayback to an arena view and a timeline in one tool window. Each sceneChanged
 * from the playback runs follow, which shows the scene with the selected slot ringed and moves the
 * timeline. Seek, step and pause requests from the timeline, and the arrow and space keys, go back
 * to the playback. A hold from the timeline pauses and remembers whether to play again on release.
 */
#include "replay/gui/replay_arena_window.h"

#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace mandibax {

ReplayArenaWindow::ReplayArenaWindow(ReplayPlayback& playback, QWidget* parent)
    : QWidget(parent, Qt::Tool), playback_(playback) {
    setWindowTitle("Battle Replay");
    setFocusPolicy(Qt::StrongFocus);
    view_ = new ReplayArenaView(this);
    timeline_ = new ReplayTimeline(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(view_, 1);
    column->addWidget(timeline_);

    connect(&playback_, &ReplayPlayback::sceneChanged, this, &ReplayArenaWindow::follow);
    connect(&playback_, &ReplayPlayback::playingChanged, timeline_, &ReplayTimeline::setPlaying);
    connect(timeline_, &ReplayTimeline::seekRequested, &playback_, &ReplayPlayback::seek);
    connect(timeline_, &ReplayTimeline::stepBackRequested, &playback_, &ReplayPlayback::stepBack);
    connect(timeline_, &ReplayTimeline::stepForwardRequested, &playback_, &ReplayPlayback::stepForward);
    connect(timeline_, &ReplayTimeline::pauseToggled, this, [this] {
        if (playback_.playing()) playback_.pause();
        else playback_.play();
    });
    // A release resumes only if playback was running when the hold began. A release without that
    // flag leaves playback paused.
    connect(timeline_, &ReplayTimeline::holdRequested, this, [this](bool held) {
        if (held) {
            resumeAfterHold_ = playback_.playing();
            playback_.pause();
        } else if (resumeAfterHold_) {
            resumeAfterHold_ = false;
            playback_.play();
        }
    });
}

void ReplayArenaWindow::prepare(int windowSize) {
    view_->useSpriteSet(windowSize);
    std::vector<int> marks;
    for (int start : replay_battle_starts(playback_.tape().recording))
        if (start > 0) marks.push_back(start + 1);   // shown once its first click is done
    timeline_->setRecording(playback_.clickCount(), std::move(marks));
    timeline_->setPlaying(playback_.playing());
    if (playback_.loaded()) follow();
}

void ReplayArenaWindow::fitToScreen() {
    QSize wanted = view_->sizeHint() + QSize(0, timeline_->sizeHint().height());
    // The window is limited to 90% of the available screen. With a wanted 1600x1000 on a 1280x1024
    // screen area, the bound is 1152x921, giving 1152x921.
    if (QScreen* s = screen()) wanted = wanted.boundedTo(s->availableGeometry().size() * 9 / 10);
    resize(wanted);
}

void ReplayArenaWindow::follow() {
    const ReplayScene& scene = playback_.scene();
    view_->showScene(scene, playback_.selectedSlot());
    // The timeline gets battle 0 while no battle is shown.
    timeline_->setPosition(scene.clicksDone, scene.battleShown ? scene.battleNumber : 0, scene.captionCounter);
}

void ReplayArenaWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: playback_.stepBack(); break;
        case Qt::Key_Right: playback_.stepForward(); break;
        case Qt::Key_Space:
            if (playback_.playing()) playback_.pause();
            else playback_.play();
            break;
        // Other keys go to the base class and are not accepted here.
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

}  // namespace mandibax
