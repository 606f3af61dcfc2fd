/*
 * A tool window that shows the marked unit's program lines, with line numbers and breakpoint
 * marks, beside a table of its figures and its v and h variables. begin starts following a unit.
 * showLine reports each executed line and is throttled to kRefreshIntervalMs unless asked to show
 * now. showHeld and showHeldAtClickEnd show a pause and emit signals. Each refresh reads ctx_
 * afresh, rebuilds rows only when the program text changed and recolours only the old and new
 * current lines. A program that mentions a password stays hidden until ctx_.debugPasswordGiven.
 * placeBeside sizes the window and moves it clear of the battle frame or arena.
 */
#include "display/gui/source_watch_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/text_format.h"
#include "display/gui/qt_text.h"
#include "display/gui/text_font.h"

namespace mandibax {
namespace {

// The window follows a running battle no faster than this.
constexpr int kRefreshIntervalMs = 40;
// The inner size the window opens at, and the size placeBeside tries to give it.
const QSize kPreferredSize(560, 440);
// Narrower than this, the variables go under the program, and the window
// may be this tall.
constexpr int kSideBySideWidth = 420;
constexpr int kNarrowHeight = 720;
// Less room than this beside the battle frame: beside the arena instead.
const QSize kUsefulSize(220, 260);
const QString kBreakpointMark = QString::fromUtf8("\u25cf ");
const QColor kCurrentLineColour(255, 236, 140);
const QColor kBreakpointColour(200, 0, 0);

// Variable name suffixes in index order 1..36.
char variable_suffix(int index) {
    // Indexes 1 to 9 give '1' to '9', 10 gives '0', 11 gives 'a' and 36 gives 'z'.
    if (index <= 9) return static_cast<char>('0' + index);
    if (index == 10) return '0';
    return static_cast<char>('a' + index - 11);
}

// The unit's own figures, then v1..vz, then the team's h1..hz.
enum VariableRow { kShieldRow, kHeatRow, kFuelRow, kAmmoRow, kDamageRow, kScanRow, kFirstVRow };
// v rows follow the six figure rows, and h rows follow the kUnitVarCount v rows.
constexpr int kFirstHRow = kFirstVRow + kUnitVarCount;
constexpr int kVariableRows = kFirstHRow + kUnitVarCount;

bool mentions_password(const std::string& line) {
    // The search ignores case and matches anywhere in the line, so "Passwords:" also counts.
    return lower_case(line).find("password") != std::string::npos;
}

QTableWidgetItem* fixed_item(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Only enabled: the item can be neither selected nor edited.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

void set_cell(QTableWidget* table, int row, int column, const QString& text) {
    QTableWidgetItem* item = table->item(row, column);
    // Text is set only when it differs, so unchanged cells are not rewritten on each refresh.
    if (!item) table->setItem(row, column, fixed_item(text));
    else if (item->text() != text) item->setText(text);
}

}  // namespace

SourceWatchWindow::SourceWatchWindow(const BattleContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx) {
    setObjectName("sourceWatch");
    setWindowTitle("Source watch");
    status_ = new QLabel(this);
    status_->setObjectName("sourceWatchStatus");
    status_->setWordWrap(true);
    note_ = new QLabel("Click a line number to set or clear a breakpoint.", this);
    note_->setWordWrap(true);

    source_ = new QTableWidget(0, 2, this);
    source_->setObjectName("sourceWatchText");
    source_->setHorizontalHeaderLabels({"Line", "Program"});
    source_->verticalHeader()->hide();
    source_->horizontalHeader()->setStretchLastSection(true);
    source_->setSelectionMode(QAbstractItemView::NoSelection);
    source_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    source_->setShowGrid(false);
    source_->setWordWrap(false);
    source_->setFont(fixed_pitch_font());
    source_->verticalHeader()->setDefaultSectionSize(source_->fontMetrics().height() + 2);
    // The line number column is wide enough for five digits plus the breakpoint mark.
    source_->setColumnWidth(0, source_->fontMetrics().horizontalAdvance("00000 ") + 16);
    connect(source_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Rows count from 0 while program lines count from 1. Clicks do nothing while the text is
        // withheld.
        if (column == 0 && !withheld_) toggleBreakpoint(row + 1);
    });

    variables_ = new QTableWidget(kVariableRows, 2, this);
    variables_->setObjectName("sourceWatchVariables");
    variables_->setHorizontalHeaderLabels({"Name", "Value"});
    variables_->verticalHeader()->hide();
    variables_->horizontalHeader()->setStretchLastSection(true);
    variables_->setSelectionMode(QAbstractItemView::NoSelection);
    variables_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    variables_->setFont(fixed_pitch_font());
    variables_->verticalHeader()->setDefaultSectionSize(variables_->fontMetrics().height() + 2);
    const QString names[] = {"Shield", "Heat", "Fuel", "Ammunition", "Damage", "Last scan"};
    // The names go in VariableRow order, which puts Shield in row 0 and Last scan in row 5.
    for (int r = 0; r < kFirstVRow; ++r) variables_->setItem(r, 0, fixed_item(names[r]));
    for (int k = 1; k <= kUnitVarCount; ++k) {
        variables_->setItem(kFirstVRow + k - 1, 0, fixed_item(QString("v%1").arg(variable_suffix(k))));
        variables_->setItem(kFirstHRow + k - 1, 0, fixed_item(QString("h%1").arg(variable_suffix(k))));
    }
    variables_->setColumnWidth(0, variables_->fontMetrics().horizontalAdvance("Ammunition") + 12);

    panes_ = new QSplitter(Qt::Horizontal, this);
    panes_->addWidget(source_);
    panes_->addWidget(variables_);
    panes_->setStretchFactor(0, 3);
    panes_->setStretchFactor(1, 2);
    panes_->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(status_);
    layout->addWidget(panes_, 1);
    layout->addWidget(note_);
    setMinimumSize(200, 200);
    resize(kPreferredSize);
    // The throttle in showLine measures from this start until the first refresh restarts it.
    sinceRefresh_.start();
}

const Unit* SourceWatchWindow::marked() const {
    int slot = ctx_.settings.markedUnit;
    // Only slots 1 to kMaxUnits name a unit; any other value, such as 0, means no unit is marked.
    return slot >= 1 && slot <= kMaxUnits ? &ctx_.units[slot] : nullptr;
}

void SourceWatchWindow::begin() {
    const Unit* u = marked();
    std::string path = u ? u->programPath : std::string();
    // Breakpoints are cleared only when a different program replaces one already followed. The
    // first begin, or a begin on the same program, keeps them.
    if (!programPath_.empty() && path != programPath_) breakpoints_.clear();
    programPath_ = path;
    wanted_ = true;
    // Emptying the shown text and rows, and zeroing shownLine_, makes the next refresh rebuild
    // everything and skip the throttle.
    shownText_.clear();
    source_->setRowCount(0);
    currentLine_ = shownLine_ = 0;
    refresh();
}

void SourceWatchWindow::showLine(int lineNumber, bool now) {
    currentLine_ = lineNumber;
    // A hidden window only records the line. showHeld still refreshes it.
    if (!isVisible()) return;
    // The first line after a change of the text is always shown: it also
    // decides whether the text is withheld.
    if (!now && shownLine_ != 0 && sinceRefresh_.elapsed() < kRefreshIntervalMs) return;
    refresh();
}

void SourceWatchWindow::showHeld(int lineNumber, bool atBreakpoint) {
    currentLine_ = lineNumber;
    // Unlike showLine, this refreshes whether or not the window is visible.
    refresh();
    // On a line of its own: beside a narrow window the status line is short.
    status_->setText(status_->text() + (atBreakpoint ? "\nPaused at a breakpoint" : "\nStepped"));
    emit heldAt(lineNumber);
}

void SourceWatchWindow::showHeldAtClickEnd() {
    if (isVisible()) refresh();
    // A withheld program keeps its "protected program" status with no pause note added.
    if (!withheld_) status_->setText(status_->text() + "\nPaused at the end of the click");
    emit heldAtClickEnd();
}

void SourceWatchWindow::refresh() {
    // The timer restarts even when no unit is marked, so the throttle counts from this attempt.
    sinceRefresh_.restart();
    const Unit* u = marked();
    if (!u) {
        status_->setText("No marked Zibbit.");
        return;
    }
    setWindowTitle("Source watch: " + to_qt(std::string(trim_blanks(u->name))));
    int lastLine = 0;
    bool guarded = false;
    // The top-down scan finds the highest non-empty line and notes whether any line mentions a
    // password.
    for (int k = kMaxLines; k >= 1; --k)
        if (!u->programLines[static_cast<size_t>(k)].empty()) {
            lastLine = std::max(lastLine, k);
            if (!guarded && mentions_password(u->programLines[static_cast<size_t>(k)])) guarded = true;
        }
    lastLine = std::clamp(std::max(lastLine, currentLine_), 0, kMaxLines);
    // A protected program shows nothing of itself until its password was given.
    withheld_ = guarded && !ctx_.debugPasswordGiven;
    // While withheld, the rows, the kept text and every variable value are emptied, so nothing of
    // the program stays on screen.
    if (withheld_) {
        source_->setRowCount(0);
        shownText_.clear();
        for (int r = 0; r < kVariableRows; ++r) set_cell(variables_, r, 1, QString());
        status_->setText(to_qt(u->name) + ": protected program");
        note_->setText("This program is password protected: its text and variables show once its password "
                       "has been given.");
        return;
    }
    note_->setText("Click a line number to set or clear a breakpoint.");
    // rebuildSource must come before markCurrent: it zeroes shownLine_ after a rebuild, which
    // makes markCurrent paint the current line again.
    rebuildSource(lastLine);
    markCurrent();
    showVariables();
    status_->setText(currentLine_ > 0 ? QString("%1: line %2").arg(to_qt(u->name)).arg(currentLine_)
                                      : to_qt(u->name));
}

void SourceWatchWindow::rebuildSource(int lastLine) {
    const Unit& u = *marked();
    // The rows are kept when the line count and every line are unchanged, which preserves their
    // marks and colours.
    bool same = static_cast<int>(shownText_.size()) == lastLine;
    for (int k = 1; same && k <= lastLine; ++k) same = shownText_[static_cast<size_t>(k - 1)] == u.programLines[static_cast<size_t>(k)];
    if (same) return;
    shownText_.assign(u.programLines.begin() + 1, u.programLines.begin() + 1 + lastLine);
    source_->setRowCount(lastLine);
    for (int k = 1; k <= lastLine; ++k) {
        set_cell(source_, k - 1, 1, to_qt(shownText_[static_cast<size_t>(k - 1)]));
        showBreakpointMark(k);
    }
    shownLine_ = 0;   // the rows' colours were reset
}

void SourceWatchWindow::showBreakpointMark(int lineNumber) {
    // A breakpoint on a line with no row stays in breakpoints_ and gets its mark once the rows
    // reach it.
    if (lineNumber < 1 || lineNumber > source_->rowCount()) return;
    bool on = hasBreakpoint(lineNumber);
    set_cell(source_, lineNumber - 1, 0, (on ? kBreakpointMark : QString()) + QString::number(lineNumber));
    QTableWidgetItem* item = source_->item(lineNumber - 1, 0);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setForeground(on ? kBreakpointColour : palette().color(QPalette::Text));
    item->setToolTip(on ? "Breakpoint: click to clear" : "Click to set a breakpoint");
}

void SourceWatchWindow::markCurrent() {
    // Nothing changes when the current line is the one already painted.
    if (shownLine_ == currentLine_) return;
    // Only two rows are touched: the old line loses its background and the new one gains the
    // highlight.
    for (int line : {shownLine_, currentLine_}) {
        if (line < 1 || line > source_->rowCount()) continue;
        QBrush brush = line == currentLine_ ? QBrush(kCurrentLineColour) : QBrush();
        for (int c = 0; c < 2; ++c)
            if (QTableWidgetItem* item = source_->item(line - 1, c)) item->setBackground(brush);
    }
    shownLine_ = currentLine_;
    if (currentLine_ >= 1 && currentLine_ <= source_->rowCount())
        source_->scrollToItem(source_->item(currentLine_ - 1, 1), QAbstractItemView::PositionAtCenter);
}

void SourceWatchWindow::showVariables() {
    const Unit& u = *marked();
    // A shield value of 1 shows as "on"; every other value shows as "off".
    set_cell(variables_, kShieldRow, 1, u.shield == 1 ? "on" : "off");
    set_cell(variables_, kHeatRow, 1, QString::number(u.heat));
    set_cell(variables_, kFuelRow, 1, QString::number(u.fuel));
    set_cell(variables_, kAmmoRow, 1, QString::number(u.ammo));
    set_cell(variables_, kDamageRow, 1, QString::number(u.damage));
    set_cell(variables_, kScanRow, 1, to_qt(u.lastScan));
    // The team's row: the last one keyed by the unit's IFF code, as the
    // interpreter finds it.
    const std::array<std::string, kUnitVarCount + 2>* team = nullptr;
    // The loop goes on past a match, so the last row whose column 1 equals the IFF code is used.
    // Its h values start at column 2.
    for (int r = 1; r <= kTeamRows; ++r)
        if (ctx_.state.teamTable[static_cast<size_t>(r)][1] == u.iffCode) team = &ctx_.state.teamTable[static_cast<size_t>(r)];
    for (int k = 1; k <= kUnitVarCount; ++k) {
        set_cell(variables_, kFirstVRow + k - 1, 1, to_qt(u.vars[static_cast<size_t>(k)]));
        // With no matching team row, the h values show blank.
        set_cell(variables_, kFirstHRow + k - 1, 1, team ? to_qt((*team)[static_cast<size_t>(k + 1)]) : QString());
    }
}

void SourceWatchWindow::toggleBreakpoint(int lineNumber) {
    // Lines up to kMaxLines are accepted even when no row shows them.
    if (lineNumber < 1 || lineNumber > kMaxLines) return;
    // erase returns 0 when the line had no breakpoint, and the insert then sets one, so each click
    // toggles it.
    if (!breakpoints_.erase(lineNumber)) breakpoints_.insert(lineNumber);
    showBreakpointMark(lineNumber);
}

void SourceWatchWindow::closeEvent(QCloseEvent* event) {
    // wanted_ records that the user closed the window; the next begin sets it again.
    wanted_ = false;
    QWidget::closeEvent(event);
}

void SourceWatchWindow::placeBeside(const QRect& arena, const QRect& frame) {
    // The screen under the arena's centre is tried first, then the primary one. With no screen the
    // window stays where it is.
    QScreen* screen = QGuiApplication::screenAt(arena.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    enum Side { Right, Left, Below, Above };
    struct Choice {
        int side = Right;
        QRect strip;
        QSize size;   // the window's outer size in that strip
    };
    // The size of the title bar and borders, so the window's outer size can be compared with the
    // screen.
    const QSize frameExtra = frameGeometry().size() - size();
    const QSize preferred = kPreferredSize + frameExtra;
    // The stretch of screen on the side of `avoid` where the window gets
    // the most room. A narrow stretch beside it may take a taller window.
    auto best_beside = [&](const QRect& avoid) {
        // The four strips are right of, left of, below and above `avoid`, each spanning the whole
        // screen in the other direction. When `avoid` touches a screen edge, the strip on that
        // side has no width or height and is skipped.
        const QRect strips[] = {
            QRect(QPoint(avoid.right() + 1, room.top()), room.bottomRight()),
            QRect(room.topLeft(), QPoint(avoid.left() - 1, room.bottom())),
            QRect(QPoint(room.left(), avoid.bottom() + 1), room.bottomRight()),
            QRect(room.topLeft(), QPoint(room.right(), avoid.top() - 1)),
        };
        Choice best;
        long bestArea = -1;
        for (int side = Right; side <= Above; ++side) {
            const QRect& strip = strips[side];
            if (strip.width() <= 0 || strip.height() <= 0) continue;
            // A left or right strip narrower than kSideBySideWidth allows up to kNarrowHeight,
            // because the panes will stack.
            int tallest = side <= Left && strip.width() < kSideBySideWidth ? kNarrowHeight : preferred.height();
            // For example, a strip 300 wide and 1000 tall gives a window 300 wide and min(720,
            // 1000) = 720 tall.
            QSize fits(std::min(preferred.width(), strip.width()), std::min(tallest, strip.height()));
            long area = static_cast<long>(fits.width()) * fits.height();
            // Only a strictly larger area wins, so ties go to the earlier side in the order right,
            // left, below, above.
            if (area > bestArea) {
                bestArea = area;
                best = {side, strip, fits};
            }
        }
        return best;
    };
    // Clear of the whole battle frame (its buttons too) where the screen
    // has room for a useful window, else clear of the arena at least.
    Choice choice = best_beside(frame);
    // When the best strip beside the frame is under 220 by 260 in either direction, only the arena
    // is avoided.
    if (choice.size.width() < kUsefulSize.width() || choice.size.height() < kUsefulSize.height())
        choice = best_beside(arena);
    const QRect& strip = choice.strip;
    // The window never goes below its minimum size, even when that makes it larger than the strip.
    QSize outer = choice.size.expandedTo(minimumSize() + frameExtra);
    resize(outer - frameExtra);
    // An outer width under kSideBySideWidth puts the variables under the program.
    panes_->setOrientation(outer.width() < kSideBySideWidth ? Qt::Vertical : Qt::Horizontal);
    // When high is below low, low wins, which keeps the window's top or left edge inside the
    // strip.
    auto within = [](int wanted, int low, int high) { return std::max(low, std::min(wanted, high)); };
    int x = 0, y = 0;
    switch (choice.side) {
    case Right:
    case Left:
        // In a left strip the window's right edge meets the strip's right edge, next to the
        // avoided area.
        x = choice.side == Right ? strip.left() : strip.right() + 1 - outer.width();
        // The window lines up with the frame's top where the strip allows, and otherwise is moved
        // up or down to stay inside the strip.
        y = within(frame.top(), strip.top(), strip.bottom() + 1 - outer.height());
        break;
    default:
        y = choice.side == Below ? strip.top() : strip.bottom() + 1 - outer.height();
        x = within(frame.left(), strip.left(), strip.right() + 1 - outer.width());
        break;
    }
    move(x, y);
}

}  // namespace mandibax
