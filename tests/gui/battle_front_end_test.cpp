// The battle view's front end in whole battles: the same results as the
// headless front end, and the frame, follow cam and statistics windows fed
// as the battle runs.
#include <QTest>

#include "display/gui/battle_frame.h"
#include "display/gui/battle_view_front_end.h"
#include "engine/click_loop.h"
#include "base/headless_front_end.h"
#include "engine/start_sequence.h"
#include "tests/gui/scenario_battle.h"

using namespace mandibax;
using mandibax::test::prepare_scenario;

namespace {

// What one battle leaves behind, compared between two front ends.
struct Outcome {
    std::string summary;
    std::string recording;
    int clicks = 0;
};

// Returns an empty string when the file cannot be opened, so a missing recording reads as empty;
// sameResultsAsHeadless rejects that case.
std::string read_all(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// Turns on battle recording to the given file name.
void record_into(BattleContext& ctx, const std::string& name) {
    ctx.settings.recordBattle = true;
    ctx.settings.recordFile = name;
}

// Runs the scenario with the headless front end, names shown and recording to headless.rec, read
// back from the game folder. If the scenario fails to load it returns a default Outcome with 0
// clicks, which the caller's check catches.
Outcome headless_battle(const std::string& folder, const std::string& scenario, ViewMode view, uint64_t seed) {
    HeadlessFrontEnd fe;
    BattleContext ctx;
    ctx.frontEnd = &fe;
    if (!prepare_scenario(ctx, folder, scenario, view, seed)) return {};
    ctx.settings.showNames = true;
    record_into(ctx, "headless.rec");
    start_battle(ctx);
    return {ctx.state.summary, read_all(folder + "/headless.rec"), ctx.state.clicks};
}

}  // namespace

class BattleFrontEndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { folder_ = test::supplied_game_folder("front-end"); }
    void sameResultsAsHeadless_data();
    void sameResultsAsHeadless();
    void textModeShowsTheLogAndDisablesTheWindows();
    void namesButtonTogglesLabelsAndOption();
    void followCamFollowsAndLosesItsUnit();
    void followCamShowsFillerBeyondTheArena();
    void statisticsTintSteps_data();
    void statisticsTintSteps();
    void statisticsTintIsABitwiseAnd();
    void statisticsRowsAndClose();
    void paceDecisions_data();
    void paceDecisions();
    void pauseAndStepButtons();
    void escapeCancelsTheRunningBattle();

private:
    std::string folder_;
};

// Each row gives a scenario, a view mode and a seed; both runs of a row use the same three.
void BattleFrontEndTest::sameResultsAsHeadless_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("seed");
    QTest::newRow("duel") << "duel.scn" << int(ViewMode::BirdsEye) << 7;
    QTest::newRow("minefield") << "minefield.scn" << int(ViewMode::BirdsEye) << 3;
    QTest::newRow("node battle") << "nodebattle.scn" << int(ViewMode::BirdsEye) << 11;
    QTest::newRow("team battle, follow cam") << "teambattle.scn" << int(ViewMode::FollowCam) << 5;
}

// Runs each scenario headless, then again with the battle view front end, same seed, names and
// recording. Click count, summary and recording bytes must all match.
void BattleFrontEndTest::sameResultsAsHeadless() {
    QFETCH(QString, scenario);
    QFETCH(int, view);
    QFETCH(int, seed);
    const ViewMode mode = static_cast<ViewMode>(view);
    Outcome headless = headless_battle(folder_, scenario.toStdString(), mode, seed);
    QVERIFY(headless.clicks > 0);
    QVERIFY(!headless.recording.empty());

    BattleContext ctx;
    BattleFrame frame(ctx);
    BattleViewFrontEnd fe(ctx, frame);
    ctx.frontEnd = &fe;
    // Fastest pace step, so the windowed battle never waits between clicks.
    frame.setSpeedStep(static_cast<int>(std::size(kPaceSteps)) - 1);
    frame.resize(1100, 800);
    frame.show();
    QVERIFY(prepare_scenario(ctx, folder_, scenario.toStdString(), mode, seed));
    ctx.settings.showNames = true;
    record_into(ctx, "view.rec");
    start_battle(ctx);

    QCOMPARE(ctx.state.clicks, headless.clicks);
    QVERIFY(ctx.state.summary == headless.summary);
    QVERIFY(read_all(folder_ + "/view.rec") == headless.recording);
    QCOMPARE(frame.summaryButton()->text(), QString("Battle complete, click here to see summary"));
}

// In Text Mode the frame shows the fast-mode title and disables the names, statistics and follow
// cam buttons, and the view draws nothing.
void BattleFrontEndTest::textModeShowsTheLogAndDisablesTheWindows() {
    BattleContext ctx;
    BattleFrame frame(ctx);
    BattleViewFrontEnd fe(ctx, frame);
    ctx.frontEnd = &fe;
    frame.setSpeedStep(static_cast<int>(std::size(kPaceSteps)) - 1);
    QVERIFY(prepare_scenario(ctx, folder_, "duel.scn", ViewMode::TextMode, 5));
    start_battle(ctx);
    QCOMPARE(frame.title(), QString("Fast mode (no battle graphics)"));
    QVERIFY(!frame.namesButton()->isEnabled());
    QVERIFY(!frame.statisticsButton()->isEnabled());
    QVERIFY(!frame.followCamButton()->isEnabled());
    QVERIFY(frame.view().view().isNull() || frame.view().textMode());
    // The log is the play-by-play as the battle left it, CR LF shown as lines.
    QString log = frame.logText();
    QVERIFY(log.contains("Battle play by play:"));
    // CR LF line ends in the play-by-play must reach the log as plain line breaks, with no stray
    // carriage returns.
    QVERIFY(!log.contains('\r'));
}

// Labels are set for all ten slots, but unitCount is 3, so turning names on shows only slots 1 to
// 3. Turning them off hides all ten, and the button text names the next action.
void BattleFrontEndTest::namesButtonTogglesLabelsAndOption() {
    BattleContext ctx;
    BattleFrame frame(ctx);
    BattleViewFrontEnd fe(ctx, frame);
    ctx.frontEnd = &fe;
    ctx.path = folder_;
    ctx.state.unitCount = 3;
    for (int s = 1; s <= 10; ++s) fe.nameLabel(s, "unit", 30, 40, false);
    frame.show();
    frame.namesButton()->click();
    QVERIFY(ctx.settings.showNames);
    QCOMPARE(frame.namesButton()->text(), QString("&Names off"));
    for (int s = 1; s <= 10; ++s) QCOMPARE(frame.view().nameLabel(s)->isVisible(), s <= 3);
    frame.namesButton()->click();
    QVERIFY(!ctx.settings.showNames);
    QCOMPARE(frame.namesButton()->text(), QString("&Names on"));
    for (int s = 1; s <= 10; ++s) QVERIFY(!frame.view().nameLabel(s)->isVisible());
}

// A Watcher front end records the follow cam window at click 1, at click 50 and on the first click
// after the followed unit is dead, then checks these after the battle.
void BattleFrontEndTest::followCamFollowsAndLosesItsUnit() {
    BattleContext ctx;
    BattleFrame frame(ctx);
    frame.setSpeedStep(static_cast<int>(std::size(kPaceSteps)) - 1);
    QVERIFY(prepare_scenario(ctx, folder_, "minefield.scn", ViewMode::FollowCam, 3));
    // Unit 4 of this battle dies at click 616.
    ctx.settings.markedUnit = 4;
    // Watch the window at the first click, later on and when its unit dies.
    struct Watcher : BattleViewFrontEnd {
        using BattleViewFrontEnd::BattleViewFrontEnd;
        // Runs the normal yield first so the window is up to date before it is read.
        void yield() override {
            BattleViewFrontEnd::yield();
            FollowCamWindow& cam = frame_.followCam();
            // The empty-title test makes the click 1 snapshot happen once even if yield runs more
            // than once at that click.
            if (ctx_.state.clicks == 1 && title.isEmpty()) {
                for (int s = 1; s <= 10; ++s) buttons[s - 1] = cam.unitButton(s)->isEnabled();
                title = cam.windowTitle();
            }
            // By then the followed unit has been drawn.
            if (ctx_.state.clicks == 50 && status.isEmpty()) status = cam.status();
            // The followed unit is looked up by ctx_.followbug; the status is kept from the first
            // yield after its dead flag is set.
            if (ctx_.state.clicks > 0 && ctx_.units[ctx_.followbug].dead != 0 && lostStatus.isEmpty())
                lostStatus = cam.status();
        }
        QString status, lostStatus, title;
        std::array<bool, 10> buttons{};
    } watcher(ctx, frame);
    ctx.frontEnd = &watcher;
    start_battle(ctx);
    QCOMPARE(watcher.status, QString("Receiving Transmission..."));
    QCOMPARE(watcher.title, "Following " + QString::fromStdString(ctx.units[4].name));
    // At click 1 only buttons for units 1 to 4 are enabled.
    for (int s = 1; s <= 10; ++s) QCOMPARE(watcher.buttons[s - 1], s <= 4);
    QCOMPARE(ctx.units[4].dead, int16_t(1));
    QCOMPARE(watcher.lostStatus, QString("Transmission Lost!"));
    // The battle's end closed the window after its last words, and closing
    // it on "Battle Complete." opened the summary, which clears the arena.
    QVERIFY(!frame.followCam().isVisible());
    QCOMPARE(frame.followCam().status(), QString("Battle Complete."));
    QCOMPARE(frame.followCam().viewButton()->text(), QString("Close"));
    // After the battle the follow cam is marked off and the arena picture is cleared.
    QCOMPARE(ctx.state.followCamView, int16_t(0));
    QVERIFY(frame.view().view().isNull());
}

// Window size 1 uses 13 x 12 cells and a 45 x 32 cell arena filled with one colour. The only unit
// is at column 1, row 1, near the top-left corner.
void BattleFrontEndTest::followCamShowsFillerBeyondTheArena() {
    BattleContext ctx;
    ctx.state.windowSize = 1;
    ctx.state.cellWidth = 13;
    ctx.state.cellHeight = 12;
    ctx.state.unitCount = 1;
    ctx.followbug = 1;
    ctx.units[1].x = 13;   // column 1, row 1: near the top-left corner
    ctx.units[1].y = 12;
    ctx.units[1].dead = 0;
    FollowCamWindow cam(ctx);
    cam.open();
    QImage arena(45 * 13, 32 * 12, QImage::Format_RGB32);
    arena.fill(qRgb(1, 2, 3));
    cam.followFrom(arena);
    QImage filler = resource_picture(kFollowCamFiller);
    const QImage& pic = cam.picture();
    // 13 cells left and above the unit: the first 12 columns of cells lie
    // outside the arena and show the filler; the arena starts after them.
    QPoint arenaCorner(1 + 12 * 13, 1 + 12 * 12);
    // 20 pixels right of and below the arena corner, inside the arena, so the arena colour shows.
    QCOMPARE(pic.pixel(arenaCorner + QPoint(20, 20)), qRgb(1, 2, 3));
    // Left of and above the arena; the filler shows with the same one-pixel offset, so window (40,
    // 120) is filler (39, 119).
    QCOMPARE(pic.pixel(40, 120), filler.pixel(39, 119));
    // At x = 197 but y = 100, above the arena's top at 145, so it is still filler.
    QCOMPARE(pic.pixel(arenaCorner.x() + 40, 100), filler.pixel(arenaCorner.x() + 39, 99));
    QCOMPARE(cam.status(), QString("Receiving Transmission..."));
}

// Tint index stepping: down from 0 goes to 10, up from 10 goes to 1, up from 0 goes to 1, and 0 is
// reached by stepping down from 1. Each row also checks the colour of the new index.
void BattleFrontEndTest::statisticsTintSteps_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("to");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("< after opening") << 0 << -1 << 10 << QColor(255, 0, 255);
    QTest::newRow("> from 10") << 10 << 1 << 1 << QColor(255, 255, 0);
    QTest::newRow("> from 0") << 0 << 1 << 1 << QColor(255, 255, 0);
    QTest::newRow("< from 1") << 1 << -1 << 0 << QColor(0, 0, 0);
    QTest::newRow("> to orange") << 4 << 1 << 5 << QColor(255, 128, 0);
    QTest::newRow("< to light grey") << 10 << -1 << 9 << QColor(191, 191, 191);
}

void BattleFrontEndTest::statisticsTintSteps() {
    QFETCH(int, from);
    QFETCH(int, delta);
    QFETCH(int, to);
    QFETCH(QColor, colour);
    QCOMPARE(stepped_tint_index(from, delta), to);
    QCOMPARE(statistics_tint(to), colour);
}

// The tint is a per-channel bitwise AND: 0xF0 & 170 gives 0xA0, and white behind gives the tint
// colour itself.
void BattleFrontEndTest::statisticsTintIsABitwiseAnd() {
    QImage behind(2, 1, QImage::Format_RGB32);
    behind.setPixel(0, 0, qRgb(0xF0, 0x3C, 0xAA));
    behind.setPixel(1, 0, qRgb(0xFF, 0xFF, 0xFF));
    QImage tinted = tinted_backdrop(behind, QColor(170, 250, 250));
    QCOMPARE(tinted.pixel(0, 0), qRgb(0xF0 & 170, 0x3C & 250, 0xAA & 250));
    QCOMPARE(tinted.pixel(1, 0), qRgb(170, 250, 250));
}

// The button opens the window with StatsOn at -1 and closes it with StatsOn at 0. Rows sent
// through the front end appear in the window, and the summary screen closes an open window.
void BattleFrontEndTest::statisticsRowsAndClose() {
    BattleContext ctx;
    BattleFrame frame(ctx);
    BattleViewFrontEnd fe(ctx, frame);
    frame.show();
    frame.statisticsButton()->click();
    QCOMPARE(ctx.StatsOn, int16_t(-1));
    StatisticsWindow& stats = frame.statistics();
    QVERIFY(stats.isVisible());
    QCOMPARE(stats.tint(), QColor(255, 0, 0));
    fe.statisticsRow(4, "row four");
    QCOMPARE(stats.row(4), QString("row four"));
    // One step down from the opening tint gives magenta, the colour for index 10.
    stats.stepTint(-1);
    QCOMPARE(stats.tint(), QColor(255, 0, 255));
    // The battle frame's button closes an open window.
    frame.statisticsButton()->click();
    QVERIFY(!stats.isVisible());
    QCOMPARE(ctx.StatsOn, int16_t(0));
    // So does the summary at the end of the battle.
    frame.statisticsButton()->click();
    QVERIFY(stats.isVisible());
    fe.showSummaryScreen();
    QVERIFY(!stats.isVisible());
    QCOMPARE(ctx.StatsOn, int16_t(0));
}

// At 10 clicks per second a click has 100 ms: after 30 ms it waits the other 70, after 150 ms it
// proceeds. 0 clicks per second never waits; paused holds however long it has been, unless a step
// is pending.
void BattleFrontEndTest::paceDecisions_data() {
    QTest::addColumn<int>("cps");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("step");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<int>("wait");
    using V = BattlePace::Verdict;
    QTest::newRow("fastest never waits") << 0 << false << false << 0 << int(V::Proceed) << 0;
    QTest::newRow("early click waits the rest") << 10 << false << false << 30 << int(V::Wait) << 70;
    QTest::newRow("late click goes on") << 10 << false << false << 150 << int(V::Proceed) << 0;
    QTest::newRow("paused holds") << 0 << true << false << 5000 << int(V::Hold) << 0;
    QTest::newRow("a step lets one click go") << 1 << true << true << 0 << int(V::Proceed) << 0;
}

// Builds a fresh pace per row, applies speed, pause and an optional step, then asks for the
// verdict at the end of one click.
void BattleFrontEndTest::paceDecisions() {
    QFETCH(int, cps);
    QFETCH(bool, paused);
    QFETCH(bool, step);
    QFETCH(int, elapsed);
    QFETCH(int, verdict);
    QFETCH(int, wait);
    BattlePace pace;
    pace.setClicksPerSecond(cps);
    pace.setPaused(paused);
    if (step) pace.step();
    BattlePace::Decision d = pace.atClickEnd(elapsed);
    QCOMPARE(int(d.verdict), verdict);
    QCOMPARE(d.waitMs, wait);
    // A step is used up by the click it let go.
    if (step) QCOMPARE(int(pace.atClickEnd(elapsed).verdict), int(BattlePace::Verdict::Hold));
}

// Step on a running battle also checks the pause button; each step lets exactly one click proceed.
// Unpausing clears paused, and the last slider position gives 0 clicks per second.
void BattleFrontEndTest::pauseAndStepButtons() {
    BattleContext ctx;
    BattleFrame frame(ctx);
    using V = BattlePace::Verdict;
    BattlePace& pace = frame.pace();
    QCOMPARE(pace.clicksPerSecond(), kPaceSteps[kDefaultPaceStep]);
    // Step from a running battle: one click, then it holds.
    frame.stepButton()->click();
    QVERIFY(frame.pauseButton()->isChecked());
    QCOMPARE(int(pace.atClickEnd(1000).verdict), int(V::Proceed));
    QCOMPARE(int(pace.atClickEnd(1000).verdict), int(V::Hold));
    frame.stepButton()->click();
    QCOMPARE(int(pace.atClickEnd(1000).verdict), int(V::Proceed));
    frame.pauseButton()->click();
    QVERIFY(!pace.paused());
    frame.speedSlider()->setValue(static_cast<int>(std::size(kPaceSteps)) - 1);
    QCOMPARE(pace.clicksPerSecond(), 0);
}

// Escape while running sets state.running to 0, ends the summary with the termination line and
// makes the summary button visible; a second Escape leaves the summary unchanged.
void BattleFrontEndTest::escapeCancelsTheRunningBattle() {
    BattleContext ctx;
    BattleFrame frame(ctx);
    BattleViewFrontEnd fe(ctx, frame);
    ctx.frontEnd = &fe;
    // A no-op beep so the key presses make no sound.
    frame.view().beep = [] {};
    ctx.state.running = 1;
    ctx.state.clickLabel = "Click: 12     ";
    QTest::keyClick(&frame.view(), Qt::Key_Escape);
    QCOMPARE(ctx.state.running, int16_t(0));
    QVERIFY(QString::fromStdString(ctx.state.summary).endsWith("Battle Terminated by User!"));
    QVERIFY(frame.summaryButton()->isVisibleTo(&frame));
    // Once stopped, Escape only beeps.
    std::string summary = ctx.state.summary;
    QTest::keyClick(&frame.view(), Qt::Key_Escape);
    QCOMPARE(ctx.state.summary, summary);
}

QTEST_MAIN(BattleFrontEndTest)
#include "battle_front_end_test.moc"
