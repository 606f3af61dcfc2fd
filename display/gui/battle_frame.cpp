/*
 * Builds the battle panel: a stacked page holding the arena view and a text log, the battle
 * buttons, and a pace slider with pause and step controls. It owns the follow-cam, statistics and
 * source watch windows. The buttons act on the shared BattleContext and on pace_; the name and
 * sound toggles save the settings and emit optionsChanged. When a battle is cancelled or shown as
 * over, showSummaryButton disables the pace controls and centres the summary button on the arena.
 * Text mode switches to the log page, which showLog fills piece by piece.
 */
#include "display/gui/battle_frame.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "engine/battle_end.h"
#include "engine/click_loop.h"
#include "settings/settings_file.h"

namespace mandibax {
namespace {

// A pace of 0 clicks per second means no waiting, shown as "Fastest".
QString speed_text(int step) {
    int cps = kPaceSteps[step];
    return cps == 0 ? QStringLiteral("Fastest") : QStringLiteral("%1 clicks/s").arg(cps);
}

}  // namespace

BattleFrame::BattleFrame(BattleContext& ctx, QWidget* parent)
    : QGroupBox("Battle simulator", parent), ctx_(ctx) {
    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    auto* scroll = new QScrollArea(pages_);
    view_ = new BattleView(scroll);
    scroll->setWidget(view_);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setStyleSheet("QScrollArea { background: black; border: none; }");
    log_ = new QPlainTextEdit(pages_);
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);   // the log is laid out in columns
    QFont mono("Liberation Mono");
    mono.setStyleHint(QFont::Monospace);
    log_->setFont(mono);
    // The arena scroll area is page 0 and the log page 1; setTextMode relies on these indexes.
    pages_->addWidget(scroll);
    pages_->addWidget(log_);
    layout->addWidget(pages_, 1);

    // Parented to the view, so it is placed in the view's coordinates over the arena and stays
    // hidden until a battle ends.
    summaryButton_ = new QPushButton(view_);
    summaryButton_->hide();
    // Enter presses it, as the default button of a dialog.
    summaryButton_->installEventFilter(this);
    connect(summaryButton_, &QPushButton::clicked, this, [this] { summary_button(ctx_); });

    buttons_ = new QHBoxLayout();
    cancelButton_ = new QPushButton("&Cancel battle", this);
    namesButton_ = new QPushButton("&Names on", this);
    soundButton_ = new QPushButton("&Sound on", this);
    statisticsButton_ = new QPushButton("S&tatistics", this);
    followCamButton_ = new QPushButton("&Follow Cam", this);
    musicButton_ = new QPushButton("Pause music", this);
    musicButton_->setEnabled(false);   // until a battle plays music
    for (QPushButton* b : {cancelButton_, namesButton_, soundButton_, statisticsButton_, followCamButton_,
                           musicButton_}) {
        b->setFocusPolicy(Qt::NoFocus);  // keys belong to the view
        buttons_->addWidget(b);
    }
    connect(cancelButton_, &QPushButton::clicked, this, &BattleFrame::cancel);
    connect(namesButton_, &QPushButton::clicked, this, &BattleFrame::toggleNames);
    connect(statisticsButton_, &QPushButton::clicked, this, &BattleFrame::toggleStatistics);
    connect(followCamButton_, &QPushButton::clicked, this, &BattleFrame::openFollowCam);
    connect(soundButton_, &QPushButton::clicked, this, &BattleFrame::toggleSound);
    connect(musicButton_, &QPushButton::clicked, this, &BattleFrame::pauseMusic);
    buttons_->addStretch();

    speed_ = new QSlider(Qt::Horizontal, this);
    speed_->setRange(0, static_cast<int>(std::size(kPaceSteps)) - 1);
    speed_->setFixedWidth(120);
    speed_->setFocusPolicy(Qt::NoFocus);
    speedLabel_ = new QLabel(this);
    // Width is reserved for a label that long, so the controls do not shift as the speed text
    // changes.
    speedLabel_->setMinimumWidth(speedLabel_->fontMetrics().horizontalAdvance("120 clicks/s"));
    pauseButton_ = new QPushButton("Pause", this);
    pauseButton_->setCheckable(true);
    stepButton_ = new QPushButton("Step", this);
    stepClickButton_ = new QPushButton("Step click", this);
    stepClickButton_->hide();   // shown in debug mode, where "Step" steps by lines
    for (QPushButton* b : {pauseButton_, stepButton_, stepClickButton_}) b->setFocusPolicy(Qt::NoFocus);
    buttons_->addWidget(new QLabel("Speed", this));
    buttons_->addWidget(speed_);
    buttons_->addWidget(speedLabel_);
    buttons_->addWidget(pauseButton_);
    buttons_->addWidget(stepButton_);
    buttons_->addWidget(stepClickButton_);
    connect(speed_, &QSlider::valueChanged, this, &BattleFrame::setSpeedStep);
    // Only the slider's own actions come from the player; the position is
    // already the new one when they are told.
    connect(speed_, &QAbstractSlider::actionTriggered, this, [this] { emit speedChosen(speed_->sliderPosition()); });
    connect(pauseButton_, &QPushButton::toggled, this, [this](bool on) {
        pace_.setPaused(on);
        pauseButton_->setText(on ? "Resume" : "Pause");
    });
    connect(stepButton_, &QPushButton::clicked, this, [this] {
        pauseButton_->setChecked(true);   // pauses first: pausing drops a pending step
        if (lineStepping_) pace_.stepLine();
        else pace_.step();
    });
    connect(stepClickButton_, &QPushButton::clicked, this, [this] {
        pauseButton_->setChecked(true);
        pace_.step();
    });
    layout->addLayout(buttons_);
    // setValue emits valueChanged only when the value changes, so setSpeedStep is also called
    // directly. That makes the default pace and label apply even when the slider already held this
    // value.
    speed_->setValue(kDefaultPaceStep);
    setSpeedStep(kDefaultPaceStep);

    followCam_ = std::make_unique<FollowCamWindow>(ctx_);
    statistics_ = std::make_unique<StatisticsWindow>(ctx_);
    sourceWatch_ = std::make_unique<SourceWatchWindow>(ctx_);
    // Escape cancels only while state.running is 1; at any other time it does nothing.
    view_->escapePressed = [this] {
        if (ctx_.state.running == 1) cancel();
    };
}

BattleFrame::~BattleFrame() = default;

void BattleFrame::setSpeedStep(int step) {
    // Clamping keeps the kPaceSteps index in range for any step passed in.
    step = std::clamp(step, 0, static_cast<int>(std::size(kPaceSteps)) - 1);
    pace_.setClicksPerSecond(kPaceSteps[step]);
    // Flashes linger a little at a watching pace; at full speed they would
    // only pile up.
    int cps = kPaceSteps[step];
    // For example, 10 clicks/s gives 100 ms of afterglow; 2 clicks/s would give 500, capped at
    // 250; Fastest gives none.
    view_->setAfterglow(cps == 0 ? 0 : std::min(250, 1000 / cps));
    speedLabel_->setText(speed_text(step));
    // Called from outside, this moves the slider, whose valueChanged calls back in. That second
    // call finds the value equal and stops there.
    if (speed_->value() != step) speed_->setValue(step);
}

void BattleFrame::setTextMode(bool on) {
    view_->setTextMode(on);
    pages_->setCurrentIndex(on ? 1 : 0);
    // These buttons act on the graphic arena, so they are off while the log page is shown.
    for (QPushButton* b : {namesButton_, statisticsButton_, followCamButton_}) b->setEnabled(!on);
    if (on) {
        // A new text mode starts with an empty log, and logShown_ 0 makes the next showLog add the
        // whole summary.
        log_->clear();
        logShown_ = 0;
    } else {
        view_->setFocus();
    }
}

void BattleFrame::showLog(const std::string& summary) {
    // Only the new tail is added: the log grows every click.
    if (summary.size() < logShown_) {
        log_->clear();
        logShown_ = 0;
    }
    // Bytes are read as Latin-1, one character each. For example, with 100 bytes shown and a
    // 130-byte summary, only bytes 100..129 are added. Carriage returns are then removed, so CR LF
    // gives a single line break.
    QString tail = QString::fromLatin1(summary.data() + logShown_,
                                       static_cast<int>(summary.size() - logShown_));
    tail.remove(QChar('\r'));
    logShown_ = summary.size();
    QTextCursor end = log_->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(tail);
    log_->setTextCursor(end);
}

void BattleFrame::cancel() {
    cancel_battle(ctx_);
    showSummaryButton();
}

void BattleFrame::showSummaryButton() {
    setBattleUnderWay(false);
    placeSummaryButton();
    summaryButton_->show();
    summaryButton_->raise();
    // Focus moves to the button so that Return or Enter, caught by the event filter, presses it.
    summaryButton_->setFocus();
    // The Statistics window stays open for a last look, but not over the button.
    if (statistics_->isVisible())
        statistics_->moveOutOf(QRect(summaryButton_->mapToGlobal(QPoint(0, 0)), summaryButton_->size()));
}

void BattleFrame::setBattleUnderWay(bool underWay) {
    // A battle that is over has nothing to pause: it reads "Pause" for the next.
    if (!underWay) pauseButton_->setChecked(false);
    pauseButton_->setEnabled(underWay);
    stepButton_->setEnabled(underWay);
    stepClickButton_->setEnabled(underWay);
}

void BattleFrame::setLineStepping(bool on) {
    lineStepping_ = on;
    stepClickButton_->setVisible(on);
    stepButton_->setToolTip(on ? "On to the marked Zibbit's next line" : "On to the end of the next click");
    stepClickButton_->setToolTip("On to the end of the next click");
}

void BattleFrame::showHeld() {
    // Checking the button pauses the pace, which is already paused here.
    QSignalBlocker quiet(pauseButton_);
    pauseButton_->setChecked(true);
    pauseButton_->setText("Resume");
}

bool BattleFrame::eventFilter(QObject* watched, QEvent* event) {
    // Return and Enter on the summary button click it and are consumed; every other event goes on
    // to the base filter.
    if (watched == summaryButton_ && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            summaryButton_->click();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void BattleFrame::setSummaryText(const QString& text) {
    summaryButton_->setText(text);
    if (summaryButton_->isVisible()) placeSummaryButton();
}

void BattleFrame::placeSummaryButton() {
    summaryButton_->adjustSize();
    // Centres the button over the arena's view size when there is one, otherwise over the widget's
    // own size, offset by where the arena begins.
    QSize arena = view_->view().isNull() ? view_->size() : view_->view().size();
    summaryButton_->move(view_->arenaOrigin() +
                         QPoint((arena.width() - summaryButton_->width()) / 2,
                                (arena.height() - summaryButton_->height()) / 2));
}

void BattleFrame::toggleNames() {
    ctx_.settings.showNames = !ctx_.settings.showNames;
    namesButton_->setText(ctx_.settings.showNames ? "&Names off" : "&Names on");
    view_->showNameLabels(ctx_.settings.showNames, ctx_.state.unitCount);
    // The new choice is written to the settings file at once, before listeners are told.
    savesettings(ctx_);
    emit optionsChanged();
}

void BattleFrame::toggleSound() {
    ctx_.settings.soundEffects = !ctx_.settings.soundEffects;
    soundButton_->setText(ctx_.settings.soundEffects ? "&Sound off" : "&Sound on");
    savesettings(ctx_);
    emit optionsChanged();
}

void BattleFrame::pauseMusic() {
    // The text the music object returns becomes the button's caption. Without audio the click does
    // nothing.
    if (audio_) musicButton_->setText(QString::fromStdString(audio_->music().pauseMusic()));
}

void BattleFrame::toggleStatistics() {
    // A second press while the window is open closes it, so the button works as a toggle.
    if (statistics_->isVisible()) {
        statistics_->close();
        return;
    }
    ctx_.StatsOn = -1;
    statistics_->openTinted(QColor(255, 0, 0));
}

void BattleFrame::openFollowCam() {
    followCam_->open();
    emit followCamOpened();
}

}  // namespace mandibax
