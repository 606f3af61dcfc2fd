// Debug mode's source watch and breakpoints: holding and stepping by the
// marked unit's lines changes nothing in the battle, a breakpoint holds where
// it stands and only there, and the window shows the store as the unit
// holds it, a protected program's text only once its password was given.
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "base/headless_front_end.h"
#include "display/gui/battle_frame.h"
#include "display/gui/battle_view_front_end.h"
#include "engine/start_sequence.h"
#include "tests/gui/scenario_battle.h"

using namespace mandibax;
using mandibax::test::prepare_scenario;

namespace {

const std::string kScenario = "duel.scn";
constexpr uint64_t kSeed = 7;

std::string read_all(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// The headless front end, noting every line the marked unit runs.
struct LineNotingFrontEnd : HeadlessFrontEnd {
    std::vector<int> lines;
    void markedUnitLine(int lineNumber) override { lines.push_back(lineNumber); }
};

struct Outcome {
    std::string summary;
    std::string recording;
    std::vector<int> markedLines;
};

void debug_marked(BattleContext& ctx, const std::string& recording) {
    ctx.settings.debugMarked = true;
    ctx.settings.markedUnit = 1;
    ctx.settings.recordBattle = true;
    ctx.settings.recordFile = recording;
}

Outcome headless_battle(const std::string& folder) {
    LineNotingFrontEnd fe;
    BattleContext ctx;
    ctx.frontEnd = &fe;
    if (!prepare_scenario(ctx, folder, kScenario, ViewMode::BirdsEye, kSeed)) return {};
    debug_marked(ctx, "headless.rec");
    start_battle(ctx);
    return {ctx.state.summary, read_all(folder + "/headless.rec"), fe.lines};
}

// The same battle in the battle frame at its fastest, with the source watch
// open; `onHold` answers every hold (it runs inside the hold, from the
// event loop, as a player's click would).
struct ViewBattle {
    BattleContext ctx;
    BattleFrame frame{ctx};
    BattleViewFrontEnd fe{ctx, frame};
    std::vector<int> holds;
    std::vector<int> shown;   // the line the window showed as current at each hold
    int clickEndHolds = 0;

    explicit ViewBattle(const std::string& folder) {
        ctx.frontEnd = &fe;
        frame.setSpeedStep(static_cast<int>(std::size(kPaceSteps)) - 1);
        frame.resize(1100, 800);
        frame.show();
        prepare_scenario(ctx, folder, kScenario, ViewMode::BirdsEye, kSeed);
        debug_marked(ctx, "view.rec");
        // Held at a click's end (after a click step): "Resume".
        QObject::connect(&frame.sourceWatch(), &SourceWatchWindow::heldAtClickEnd, &frame, [this] {
            ++clickEndHolds;
            QTimer::singleShot(0, &frame, [this] { frame.pauseButton()->click(); });
        });
    }
    void run(const std::function<void(ViewBattle&)>& onHold) {
        QObject::connect(&frame.sourceWatch(), &SourceWatchWindow::heldAt, &frame, [this, onHold](int line) {
            holds.push_back(line);
            shown.push_back(frame.sourceWatch().shownLine());
            QTimer::singleShot(0, &frame, [this, onHold] { onHold(*this); });
        });
        start_battle(ctx);
    }
};

// A line of the unit's program the battle never runs, and one it runs.
struct Lines {
    int reached = 0;
    int neverReached = 0;
};

Lines pick_lines(const std::vector<int>& marked, int programLength) {
    Lines l;
    // A line it reaches a few times, not only at the start.
    std::vector<int> counts(static_cast<size_t>(programLength) + 1, 0);
    for (int line : marked)
        if (line >= 1 && line <= programLength) ++counts[static_cast<size_t>(line)];
    for (int k = programLength; k >= 1 && l.reached == 0; --k)
        if (counts[static_cast<size_t>(k)] >= 3) l.reached = k;
    for (int k = 1; k <= programLength && l.neverReached == 0; ++k)
        if (counts[static_cast<size_t>(k)] == 0) l.neverReached = k;
    return l;
}

}  // namespace

class SourceWatchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        folder_ = test::supplied_game_folder("source-watch");
        headless_ = headless_battle(folder_);
        QVERIFY(!headless_.recording.empty());
        QVERIFY(headless_.markedLines.size() > 20);
    }

    // Breakpoints, holds, line steps, click steps and resuming: the summary
    // and the recording are those of the headless battle, byte for byte.
    void holdingAndSteppingChangeNothing() {
        ViewBattle b(folder_);
        Lines lines = pick_lines(headless_.markedLines, 60);
        QVERIFY(lines.reached > 0);
        b.frame.sourceWatch().toggleBreakpoint(lines.reached);
        int answered = 0;
        b.run([&](ViewBattle& v) {
            // Two line steps, a click step (held at the click's end, then
            // resumed), then on to the next breakpoint; after a dozen holds
            // the breakpoint goes and the battle runs out.
            ++answered;
            if (answered % 4 == 3) v.frame.stepClickButton()->click();
            else if (answered % 4 != 0) v.frame.stepButton()->click();
            else v.frame.pauseButton()->click();   // "Resume"
            if (answered == 12) v.frame.sourceWatch().toggleBreakpoint(lines.reached);
        });
        QVERIFY(b.holds.size() >= 12);
        QVERIFY(b.clickEndHolds >= 3);   // each click step held at its click's end
        QVERIFY(b.ctx.state.summary == headless_.summary);
        QVERIFY(read_all(folder_ + "/view.rec") == headless_.recording);
    }

    // The first hold is the first time the unit reaches the breakpoint's
    // line; each "Step" then holds at the line the unit runs next.
    void aBreakpointHoldsThereAndStepsFollowTheLines() {
        ViewBattle b(folder_);
        const std::vector<int>& marked = headless_.markedLines;
        Lines lines = pick_lines(marked, 60);
        b.frame.sourceWatch().toggleBreakpoint(lines.reached);
        constexpr int kSteps = 8;
        b.run([&](ViewBattle& v) {
            if (v.holds.size() <= kSteps) {
                v.frame.stepButton()->click();
            } else {
                v.frame.sourceWatch().toggleBreakpoint(lines.reached);
                v.frame.pauseButton()->click();
            }
        });
        QCOMPARE(int(b.holds.size()), kSteps + 1);
        auto first = std::find(marked.begin(), marked.end(), lines.reached);
        QVERIFY(first != marked.end());
        std::vector<int> expected(first, first + kSteps + 1);
        QCOMPARE(b.holds, expected);
        // While held, the window showed the held line as current.
        QCOMPARE(b.shown, expected);
        QVERIFY(b.ctx.state.summary == headless_.summary);
    }

    void aBreakpointOnALineNeverRunNeverHolds() {
        ViewBattle b(folder_);
        Lines lines = pick_lines(headless_.markedLines, 60);
        QVERIFY(lines.neverReached > 0);
        b.frame.sourceWatch().toggleBreakpoint(lines.neverReached);
        b.frame.sourceWatch().toggleBreakpoint(2 * kMaxLines);   // outside the store: refused
        QCOMPARE(int(b.frame.sourceWatch().breakpoints().size()), 1);
        b.run([](ViewBattle& v) { v.frame.pauseButton()->click(); });
        QVERIFY(b.holds.empty());
        QVERIFY(b.ctx.state.summary == headless_.summary);
    }

    // The window shows the store with its line numbers, the held line
    // highlighted, the variables, and a click on a number sets a breakpoint.
    void showsTheStoreTheVariablesAndTakesBreakpointClicks() {
        BattleContext ctx;
        ctx.settings.debugMarked = true;
        ctx.settings.markedUnit = 2;
        Unit& u = ctx.units[2];
        u.name = "Scout";
        u.programLines[1] = "name Scout";
        u.programLines[2] = "assign v1 7";
        u.programLines[4] = "move forward";
        u.vars[1] = "7";
        u.vars[11] = "far";   // va
        u.iffCode = "team";
        ctx.state.teamTable[3][1] = "team";
        ctx.state.teamTable[3][2] = "12";   // h1
        u.fuel = 345;
        u.lastScan = "enemy";
        SourceWatchWindow watch(ctx);
        watch.show();
        watch.begin();
        watch.showLine(2, true);
        QTableWidget* source = watch.source();
        QCOMPARE(source->rowCount(), 4);
        QCOMPARE(source->item(1, 1)->text(), QString("assign v1 7"));
        QCOMPARE(source->item(3, 0)->text(), QString("4"));
        QVERIFY(source->item(1, 1)->background().color() != source->item(0, 1)->background().color());
        auto value = [&](const QString& name) {
            QTableWidget* vars = watch.variables();
            for (int r = 0; r < vars->rowCount(); ++r)
                if (vars->item(r, 0)->text() == name) return vars->item(r, 1)->text();
            return QString("(none)");
        };
        QCOMPARE(value("v1"), QString("7"));
        QCOMPARE(value("va"), QString("far"));
        QCOMPARE(value("h1"), QString("12"));
        QCOMPARE(value("Fuel"), QString("345"));
        QCOMPARE(value("Last scan"), QString("enemy"));
        QCOMPARE(value("Shield"), QString("off"));

        // A line a data link inserted shows at the next line.
        u.programLines[3] = "turn left";
        watch.showLine(4, true);
        QCOMPARE(source->item(2, 1)->text(), QString("turn left"));

        // Clicking the number of line 4 sets its breakpoint; again clears it.
        QRect cell = source->visualItemRect(source->item(3, 0));
        QTest::mouseClick(source->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(watch.hasBreakpoint(4));
        QVERIFY(source->item(3, 0)->text().endsWith("4"));
        QVERIFY(source->item(3, 0)->text() != "4");
        QTest::mouseClick(source->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!watch.hasBreakpoint(4));
        // Clicking the text sets nothing.
        QTest::mouseClick(source->viewport(), Qt::LeftButton, {}, source->visualItemRect(source->item(3, 1)).center());
        QVERIFY(!watch.hasBreakpoint(4));
    }

    void aProtectedProgramShowsNothingUntilItsPasswordWasGiven() {
        BattleContext ctx;
        ctx.settings.markedUnit = 1;
        Unit& u = ctx.units[1];
        u.programLines[1] = "Password secret";
        u.programLines[2] = "move forward";
        u.vars[1] = "hidden";
        SourceWatchWindow watch(ctx);
        watch.show();
        watch.begin();
        watch.showLine(2, true);
        QVERIFY(watch.withheld());
        QCOMPARE(watch.source()->rowCount(), 0);
        for (int r = 0; r < watch.variables()->rowCount(); ++r) {
            QTableWidgetItem* item = watch.variables()->item(r, 1);
            QVERIFY(!item || item->text().isEmpty());
        }
        ctx.debugPasswordGiven = true;
        watch.showLine(2, true);
        QVERIFY(!watch.withheld());
        QCOMPARE(watch.source()->rowCount(), 2);
        QCOMPARE(watch.source()->item(0, 1)->text(), QString("Password secret"));
    }

    // The pace of line steps: a line step runs clicks at the chosen speed
    // until the next marked line, and a breakpoint pauses a running battle.
    void lineStepPace() {
        using V = BattlePace::Verdict;
        BattlePace pace;
        pace.setClicksPerSecond(0);
        QVERIFY(!pace.atMarkedLine(false));
        QVERIFY(pace.atMarkedLine(true));
        QVERIFY(pace.paused() && pace.holdingAtLine());
        pace.stepLine();
        QVERIFY(!pace.holdingAtLine());
        QCOMPARE(int(pace.atClickEnd(0).verdict), int(V::Proceed));   // the unit's next line is later
        QVERIFY(pace.atMarkedLine(false));
        QVERIFY(pace.holdingAtLine());
        QCOMPARE(int(pace.atClickEnd(0).verdict), int(V::Hold));
        // Held at a line, a click step runs past the unit's lines to the
        // end of that click...
        pace.stepLine();
        QVERIFY(pace.atMarkedLine(false));
        pace.step();
        QVERIFY(!pace.holdingAtLine());
        QVERIFY(!pace.atMarkedLine(false));
        QCOMPARE(int(pace.atClickEnd(0).verdict), int(V::Hold));
        // ...and held at a click's end, through one more click...
        pace.step();
        QVERIFY(!pace.atMarkedLine(false));
        QCOMPARE(int(pace.atClickEnd(0).verdict), int(V::Proceed));
        QCOMPARE(int(pace.atClickEnd(0).verdict), int(V::Hold));
        // ...unless a breakpoint comes first.
        pace.step();
        QVERIFY(pace.atMarkedLine(true));
        QVERIFY(pace.holdingAtLine());
        QCOMPARE(int(pace.atClickEnd(0).verdict), int(V::Hold));
        pace.setPaused(false);
        QVERIFY(!pace.holdingAtLine());
        QVERIFY(!pace.atMarkedLine(false));
    }

private:
    std::string folder_;
    Outcome headless_;
};

QTEST_MAIN(SourceWatchTest)
#include "source_watch_test.moc"
