// The source watch of debug mode: a window beside the battle showing the
// marked unit's program store as the unit holds it (lines a data link
// inserted included), the line it is about to run, its variables, and the
// breakpoints the player sets by clicking a line number. It reads the
// battle's state and never changes it.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include "base/battle_context.h"

class QLabel;
class QSplitter;
class QTableWidget;

namespace mandibax {

class SourceWatchWindow : public QWidget {
    Q_OBJECT
public:
    explicit SourceWatchWindow(const BattleContext& ctx, QWidget* parent = nullptr);

    // At the start of a battle in debug mode. Breakpoints are kept while the
    // marked unit runs the same program file, and cleared when it changes.
    void begin();
    // Before each line of the marked unit. The window follows at a pace a
    // person can read unless `now` asks for this very line (a hold).
    void showLine(int lineNumber, bool now);
    // The battle holds before `lineNumber`.
    void showHeld(int lineNumber, bool atBreakpoint);
    // The battle holds at the end of a click (paused, or a click step done).
    void showHeldAtClickEnd();

    bool hasBreakpoint(int lineNumber) const { return breakpoints_.count(lineNumber) != 0; }
    void toggleBreakpoint(int lineNumber);
    const std::set<int>& breakpoints() const { return breakpoints_; }
    bool hasBreakpoints() const { return !breakpoints_.empty(); }

    // Into the largest stretch of the screen beside the battle `frame`
    // (global pixels) where there is useful room, else beside the `arena`,
    // so that it never covers the arena; in a narrow stretch the variables
    // go under the program rather than beside it.
    void placeBeside(const QRect& arena, const QRect& frame);

    QTableWidget* source() const { return source_; }
    QTableWidget* variables() const { return variables_; }
    QLabel* status() const { return status_; }
    // The line shown as current, 0 before the first.
    int shownLine() const { return shownLine_; }
    // Whether the program's text is withheld (a protected program whose
    // password was not given).
    bool withheld() const { return withheld_; }
    // False once the player closed the window, until the next battle.
    bool wanted() const { return wanted_; }

protected:
    void closeEvent(QCloseEvent* event) override;

signals:
    // The battle holds before `lineNumber` of the marked unit.
    void heldAt(int lineNumber);
    void heldAtClickEnd();

private:
    void refresh();
    void rebuildSource(int lastLine);
    void markCurrent();
    void showVariables();
    void showBreakpointMark(int lineNumber);
    const Unit* marked() const;

    const BattleContext& ctx_;
    QLabel* status_;
    QLabel* note_;
    QTableWidget* source_;
    QTableWidget* variables_;
    QSplitter* panes_;
    std::set<int> breakpoints_;
    std::string programPath_;
    std::vector<std::string> shownText_;   // the store's lines 1..n as shown
    int currentLine_ = 0;
    int shownLine_ = 0;
    bool withheld_ = false;
    bool wanted_ = true;
    QElapsedTimer sinceRefresh_;
};

}  // namespace mandibax
