/*
 * Builds and runs the replay control window. The constructor lays out the file list, buttons, note
 * and per-unit radio rows, creates the arena window as a child, and connects the owned playback to
 * showScene. showScene updates the battle number, title and rows only where they differ from what
 * was last shown. start loads the selected file, prepares and shows the arena, and plays; stop
 * pauses. The checked row sets the playback's selected slot, which the arena rings.
 */
#include "replay/gui/replay_control_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "base/game_folder.h"
#include "display/gui/qt_text.h"
#include "display/gui/text_font.h"
#include "display/gui/twips.h"
#include "display/gui/window_placement.h"
#include "replay/gui/replay_arena_window.h"

namespace mandibax {
namespace {

// The fixed window size in twips; px converts it to pixels.
constexpr int kWidthTwips = 5415;
constexpr int kHeightTwips = 4380;
const QColor kOddRow(255, 255, 255);
const QColor kEvenRow(192, 255, 192);

QFont row_font() {
    QFont font = fixed_pitch_font();
    font.setPointSizeF(8.25);
    return font;
}

// Odd slots are white and even slots light green, so neighbouring rows alternate.
QColor row_colour(int slot) { return slot % 2 == 1 ? kOddRow : kEvenRow; }

}  // namespace

ReplayControlWindow::ReplayControlWindow(BattleContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx) {
    setWindowTitle("Battle Replay");
    setFixedSize(px(kWidthTwips), px(kHeightTwips));
    // The arena window takes the playback by reference, so it must not outlive playback_. The
    // destructor deletes it first for that reason.
    arena_ = new ReplayArenaWindow(playback_, this);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(buildFileColumn(), 1);
    top->addWidget(buildButtonColumn());
    auto* note = new QLabel("Score calculated without bonuses and penalties.");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(2);
    column->addLayout(top);
    column->addWidget(note);
    column->addWidget(buildRows());

    connect(&playback_, &ReplayPlayback::sceneChanged, this, &ReplayControlWindow::showScene);
    connect(&playback_, &ReplayPlayback::playingChanged, this, [this](bool playing) { start_->setEnabled(!playing); });
    restoreRowColours();
}

ReplayControlWindow::~ReplayControlWindow() {
    // The arena window works on the playback, which goes before the children.
    delete arena_;
}

QWidget* ReplayControlWindow::buildFileColumn() {
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    v->addWidget(new QLabel("Recorded battles"));
    files_ = new QListWidget;
    v->addWidget(files_, 1);
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel("Battle Number:"));
    battleNumber_ = new QLabel("0");
    number->addWidget(battleNumber_, 1);
    v->addLayout(number);
    return box;
}

QWidget* ReplayControlWindow::buildButtonColumn() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    // Each button is also kept in buttons_, so button() finds it by its exact caption, ampersand
    // included, such as "&Start".
    auto make = [this](const QString& caption) {
        auto* b = new QPushButton(caption);
        buttons_.push_back(b);
        return b;
    };
    start_ = make("&Start");
    QPushButton* stopButton = make("S&top");
    QPushButton* slower = make("-");
    QPushButton* faster = make("+");
    QPushButton* close = make("Close");
    grid->addWidget(start_, 0, 0, 1, 2);
    grid->addWidget(stopButton, 1, 0, 1, 2);
    grid->addWidget(slower, 2, 0);
    grid->addWidget(faster, 2, 1);
    grid->addWidget(close, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    // The button column has a fixed width of 1400 twips, and the file column takes the rest.
    box->setFixedWidth(px(1400));
    connect(start_, &QPushButton::clicked, this, &ReplayControlWindow::start);
    connect(stopButton, &QPushButton::clicked, this, &ReplayControlWindow::stop);
    connect(slower, &QPushButton::clicked, &playback_, &ReplayPlayback::slower);
    connect(faster, &QPushButton::clicked, &playback_, &ReplayPlayback::faster);
    connect(close, &QPushButton::clicked, this, [this] {
        // Hidden only: a playback goes on.
        arena_->hide();
        hide();
    });
    return box;
}

QWidget* ReplayControlWindow::buildRows() {
    auto* frame = new QGroupBox("Mark Zibbit");
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(4, 2, 4, 3);
    v->setSpacing(0);
    const QFont font = row_font();
    header_ = new QLabel(kReplayRowHeader);
    header_->setFont(font);
    // "Mk " stands over the button, so that "Name" stands over the name after
    // the blank that ends the rows' "#01 " prefix, and the figures' headings
    // over their digits.
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                          style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    // The header is indented by the indicator width less two blanks, and never below 0. For
    // example, a 20-pixel indicator and a 6-pixel blank give a margin of 8.
    header_->setContentsMargins(std::max(0, indicator - 2 * QFontMetrics(font).horizontalAdvance(' ')), 0, 0, 0);
    v->addWidget(header_);
    auto* group = new QButtonGroup(this);
    for (int slot = 1; slot <= kMaxUnits; ++slot) {
        auto* r = new QRadioButton;
        r->setFont(font);
        r->setAutoFillBackground(true);
        r->setBackgroundRole(QPalette::Window);   // buttons fill with the button colour otherwise
        r->setFocusPolicy(Qt::TabFocus);
        // With Ignored width, the layout sets the row's width without regard to the length of its
        // text.
        r->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Button ids are the slots 1..kMaxUnits, so idToggled passes the slot straight through.
        group->addButton(r, slot);
        rows_[static_cast<size_t>(slot - 1)] = r;
        v->addWidget(r);
    }
    rows_[0]->setChecked(true);
    // Only the button being checked passes its slot on; the one being unchecked is ignored.
    connect(group, &QButtonGroup::idToggled, this, [this](int slot, bool on) {
        if (on) playback_.setSelectedSlot(slot);
    });
    return frame;
}

QPushButton* ReplayControlWindow::button(const QString& caption) const {
    for (QPushButton* b : buttons_)
        if (b->text() == caption) return b;
    return nullptr;
}

void ReplayControlWindow::setRowColour(int slot, const QColor& colour) {
    QColor& now = rowColours_[static_cast<size_t>(slot - 1)];
    // An unchanged colour returns early, so a row's palette is set only on a real change.
    if (now == colour) return;
    now = colour;
    QRadioButton* r = row(slot);
    QPalette p = r->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::black);
    r->setPalette(p);
}

void ReplayControlWindow::restoreRowColours() {
    for (int slot = 1; slot <= kMaxUnits; ++slot) setRowColour(slot, row_colour(slot));
    // Every row's record goes back to click -2, so the next showScene rewrites every row.
    rowsShown_.fill({});
}

void ReplayControlWindow::open() {
    refreshList();
    // The window is centred only when it was hidden; it is raised and activated every time.
    if (!isVisible()) {
        show();
        centerOnWorkArea(*this);
    }
    raise();
    activateWindow();
}

void ReplayControlWindow::refreshList() {
    QString selected;
    // The selection is kept by the full path stored under UserRole, and it is restored as the list
    // is rebuilt.
    if (QListWidgetItem* item = files_->currentItem()) selected = item->data(Qt::UserRole).toString();
    files_->clear();
    QStringList paths;
    // A recording opened from outside the game folder stays at the top of the list.
    if (!extraFile_.empty()) paths << QString::fromStdString(extraFile_);
    QDir folder(QString::fromStdString(ctx_.path));
    const QFileInfoList found =
        folder.entryInfoList({"*.rec"}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : found) paths << f.absoluteFilePath();
    for (const QString& path : paths) {
        QFileInfo info(path);
        // Files in the game folder show just their name; others show their full path.
        bool inFolder = info.absolutePath() == folder.absolutePath();
        auto* item = new QListWidgetItem(inFolder ? info.fileName() : path, files_);
        item->setData(Qt::UserRole, path);
        if (path == selected) files_->setCurrentItem(item);
    }
}

void ReplayControlWindow::playRecording(const std::string& path) {
    // The path is resolved against the game folder. A file found outside it is kept as extraFile_,
    // so that refreshList keeps listing it.
    QFileInfo info(QString::fromStdString(find_in_folder(ctx_.path, path)));
    QString wanted = info.absoluteFilePath();
    if (info.absolutePath() != QDir(QString::fromStdString(ctx_.path)).absolutePath())
        extraFile_ = wanted.toStdString();
    open();
    for (int k = 0; k < files_->count(); ++k)
        if (files_->item(k)->data(Qt::UserRole).toString() == wanted) files_->setCurrentRow(k);
    if (files_->currentItem() == nullptr || files_->currentItem()->data(Qt::UserRole).toString() != wanted) {
        // Not a file the list can show (missing, or not a ".rec"): it is offered all the same.
        auto* item = new QListWidgetItem(wanted);
        item->setData(Qt::UserRole, wanted);
        files_->insertItem(0, item);
        files_->setCurrentItem(item);
    }
    // Stop then start, so a running replay is paused and re-enabled before the new one loads.
    stop();
    start();
}

void ReplayControlWindow::start() {
    start_->setEnabled(false);
    restoreRowColours();
    const int windowSize = ctx_.settings.windowSize;
    // Sized to the sprite set at first and whenever the set changes; otherwise
    // it keeps the size the player gave it.
    if (!arenaSized_ || arena_->view()->picture().windowSize() != windowSize) {
        arena_->prepare(windowSize);
        arena_->fitToScreen();
        arenaSized_ = true;
    }
    arena_->show();
    arena_->raise();
    QListWidgetItem* item = files_->currentItem();
    // The item must be selected, not just current.
    if (item == nullptr || !item->isSelected()) {
        playback_.unload();
        arena_->prepare(windowSize);
        // Start stays disabled until Stop is pressed.
        if (ctx_.frontEnd) ctx_.frontEnd->messageBox("Please select recording file.");
        return;
    }
    // The game folder is passed along with the recording's path.
    ReplayPlayback::Loaded loaded = playback_.load(item->data(Qt::UserRole).toString().toStdString(), ctx_.path);
    arena_->prepare(windowSize);
    // Every result other than Ready gives the warning, Nothing included.
    if (loaded != ReplayPlayback::Loaded::Ready && ctx_.frontEnd)
        ctx_.frontEnd->messageBox("Warning: The map that this movie uses is missing.");
    // Nothing loaded gives Start back. Any other result plays even with the map missing.
    if (loaded == ReplayPlayback::Loaded::Nothing) {
        start_->setEnabled(true);
        return;
    }
    playback_.play();
}

void ReplayControlWindow::stop() {
    playback_.pause();
    start_->setEnabled(true);
}

void ReplayControlWindow::showScene() {
    const ReplayScene& scene = playback_.scene();
    // Called after every unit's step: only what changed is set.
    QString number = QString::number(scene.battleShown ? scene.battleNumber : 0);
    if (battleNumber_->text() != number) battleNumber_->setText(number);
    // The title shows the click counter once at least one click is done.
    QString title = scene.clicksDone == 0 ? QString("Battle Replay")
                                          : QString("Battle Replay   Click:%1").arg(scene.captionCounter);
    if (windowTitle() != title) setWindowTitle(title);
    if (!playback_.loaded()) return;
    const Recording& rec = playback_.tape().recording;
    for (int slot = 1; slot <= kMaxUnits; ++slot) {
        const auto s = static_cast<size_t>(slot);
        // A row is redrawn only when its click or its grey state differs from what it last showed.
        // A click of 0 or more shows the stats recorded for that unit at that click; any other
        // value shows the unit's program path.
        RowShown now{scene.rowClick[s], scene.deathDrawn[s]};
        if (rowsShown_[s - 1] == now) continue;
        rowsShown_[s - 1] = now;
        row(slot)->setText(now.click >= 0 ? to_qt(replay_stats_line(rec.clicks[static_cast<size_t>(now.click)].units[s]))
                                          : to_qt(rec.programPaths[s]));
        // A grey row takes the application's button colour; otherwise it goes back to its
        // alternating colour.
        setRowColour(slot, now.grey ? QApplication::palette().color(QPalette::Button) : row_colour(slot));
    }
}

void ReplayControlWindow::closeEvent(QCloseEvent* event) {
    // Closing pauses the replay, gives Start back and hides the arena window too.
    playback_.pause();
    start_->setEnabled(true);
    arena_->hide();
    event->accept();
}

void ReplayControlWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The list is read again each time the window becomes active, so files added to the folder
    // appear.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) refreshList();
}

}  // namespace mandibax
