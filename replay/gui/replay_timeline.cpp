/*
 * Provides the replay's transport controls: a slider over clicks 0..clicks, back, play/pause and
 * forward buttons, and a position label. User actions go out only as signals. The owner reports
 * the playback state back through setRecording and setPosition, which block the slider's signals
 * so those updates never come back as seek requests. BattleMarkSlider paints red lines over the
 * normal slider at each battle's first click.
 */
#include "replay/gui/replay_timeline.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

namespace mandibax {

BattleMarkSlider::BattleMarkSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(0, 0);
    setFocusPolicy(Qt::NoFocus);
    setTracking(true);
}

void BattleMarkSlider::setBattleStarts(std::vector<int> clicks) {
    starts_ = std::move(clicks);
    update();
}

void BattleMarkSlider::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    // With an empty range there is no span to place marks on.
    if (maximum() <= minimum()) return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle centre travels over the groove minus one handle width. For example, a 200 px
    // groove, a 20 px handle and range 0..90 put click 45 at groove.left() + 10 + 90.
    int span = groove.width() - handle.width();
    QPainter p(this);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    for (int click : starts_) {
        // A battle's first click is shown once the click before it is done.
        if (click <= minimum() || click > maximum()) continue;
        int x = groove.left() + handle.width() / 2 +
                QStyle::sliderPositionFromValue(minimum(), maximum(), click, span);
        p.drawLine(x, groove.top() - 2, x, groove.bottom() + 2);
    }
}

ReplayTimeline::ReplayTimeline(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    auto button = [this](QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        // The buttons never take keyboard focus, so the keys named in their tooltips stay with the
        // widget that has focus.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        return b;
    };
    back_ = button(QStyle::SP_MediaSeekBackward, "One click back (Left)");
    pause_ = button(QStyle::SP_MediaPlay, "Play (Space)");
    forward_ = button(QStyle::SP_MediaSeekForward, "One click on (Right)");
    slider_ = new BattleMarkSlider(this);
    slider_->setToolTip("Every click of the recording; red marks begin a battle.");
    position_ = new QLabel(this);
    // Sized for the widest figures, so the layout does not shift as the numbers grow.
    position_->setMinimumWidth(fontMetrics().horizontalAdvance("Battle 32767  Click 32767  (32767 / 32767)"));
    for (QWidget* w : {static_cast<QWidget*>(back_), static_cast<QWidget*>(pause_), static_cast<QWidget*>(forward_)})
        row->addWidget(w);
    row->addWidget(slider_, 1);
    row->addWidget(position_);

    connect(back_, &QToolButton::clicked, this, &ReplayTimeline::stepBackRequested);
    connect(pause_, &QToolButton::clicked, this, &ReplayTimeline::pauseToggled);
    connect(forward_, &QToolButton::clicked, this, &ReplayTimeline::stepForwardRequested);
    // Tracking is on, so every drag step asks for a seek, not only the release.
    connect(slider_, &QSlider::valueChanged, this, &ReplayTimeline::seekRequested);
    connect(slider_, &QSlider::sliderPressed, this, [this] { emit holdRequested(true); });
    connect(slider_, &QSlider::sliderReleased, this, [this] { emit holdRequested(false); });
    // With no recording, all controls start disabled.
    setRecording(0, {});
}

void ReplayTimeline::setRecording(int clicks, std::vector<int> battleStarts) {
    clicks_ = clicks;
    {
        // Blocked so that the new range and value do not emit seekRequested.
        QSignalBlocker quiet(slider_);
        slider_->setRange(0, clicks);
        // A page is a twentieth of the clicks, at least 1: 100 clicks give 5, and 10 give 1.
        slider_->setPageStep(std::max(1, clicks / 20));
        slider_->setValue(0);
    }
    slider_->setBattleStarts(std::move(battleStarts));
    for (QWidget* w : {static_cast<QWidget*>(slider_), static_cast<QWidget*>(back_),
                       static_cast<QWidget*>(pause_), static_cast<QWidget*>(forward_)})
        w->setEnabled(clicks > 0);
    setPosition(0, 0, 0);
}

void ReplayTimeline::setPosition(int clicksDone, int battleNumber, int clickInBattle) {
    // The slider is left alone while the user drags it, so playback updates do not fight the drag.
    if (!slider_->isSliderDown() && slider_->value() != clicksDone) {
        QSignalBlocker quiet(slider_);
        slider_->setValue(clicksDone);
    }
    QString text = QString("Battle %1  Click %2  (%3 / %4)").arg(battleNumber).arg(clickInBattle).arg(clicksDone).arg(clicks_);
    if (position_->text() != text) position_->setText(text);
}

void ReplayTimeline::setPlaying(bool playing) {
    // The icon shows what a click would do: pause while playing, play otherwise.
    pause_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    pause_->setToolTip(playing ? "Pause (Space)" : "Play (Space)");
}

}  // namespace mandibax
