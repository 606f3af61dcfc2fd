/*
 * Checks the text end_battle and start_battle build into the battle summary: the map snapshot, the
 * results and totals blocks, the tournament hand-over and the summary and print files. Each test
 * fills a TestBattle context's grid, units and settings by hand, or runs whole battles from
 * supplied files. It then either compares the summary with a golden file or finds fixed
 * CRLF-separated lines in it. The front-end doubles count the summary screens, buttons and labels
 * the end sequence shows, and temporary folders take the files it writes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/battle_end.h"
#include "engine/click_loop.h"
#include "engine/start_sequence.h"
#include "engine/summary_file.h"
#include "engine/summary_text.h"
#include "base/text_format.h"
#include "tests/golden_support.h"
#include "tests/label_log_front_end.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::TestBattle;

// Damage, fuel and burn rate are narrowed to int16_t, so values outside that range would wrap. The
// score is assigned as given.
void set_unit(Unit& u, const char* name, int damage, int fuel, int score, int burn) {
    u.name = name;
    u.damage = static_cast<int16_t>(damage);
    u.fuel = static_cast<int16_t>(fuel);
    u.score = score;
    u.burnRate = static_cast<int16_t>(burn);
}

// Three units near the end of a battle on a small walled arena with a flag,
// a mine, the node and the grid code of slot 10.
void set_up_ended_battle(BattleContext& ctx) {
    Grid& g = ctx.state.grid;
    // Rows 0 and 31 and columns 0 and 44 become barrier cells, walling in the arena that the
    // golden snapshot shows.
    for (int c = 0; c < kMapCols; ++c) g[0][c] = g[31][c] = kCellBarrier;
    for (int r = 0; r < kMapRows; ++r) g[r][0] = g[r][44] = kCellBarrier;
    g[5][10] = kCellFlag;
    g[6][11] = kCellMine;
    ctx.state.nodeX = 21;
    ctx.state.nodeY = 10;
    g[10][20] = 1;    // stands left of the node: its digit, not "("
    g[20][30] = 2;
    g[25][40] = 10;
    g[12][7] = kCellFlag;   // where slot 3 died
    ctx.settings.mapSnapshot = true;

    set_unit(ctx.units[1], "Hunter", 3, 1450, 600, 2);
    ctx.units[1].author = "Ann Example";
    set_unit(ctx.units[2], "Tank", 12, 80, 100, 1);
    set_unit(ctx.units[3], "AI #03", 10, 0, 0, 5);
    ctx.units[3].dead = 1;
    // Slot 3 is given slot 1's iffCode, so the two share a code in the results.
    ctx.units[3].iffCode = ctx.units[1].iffCode;
    // The click label is set before each append_log_line call, so the two log lines are appended
    // under clicks 7 and 12 in that order.
    ctx.state.clickLabel = click_label_text(7);
    append_log_line(ctx, 1, " moves into the strategy node! ");
    ctx.state.clickLabel = click_label_text(12);
    append_log_line(ctx, 3, " has been destroyed!");
}

TEST(BattleSummary, OneBattleWithSnapshotAndResults) {
    TestBattle b;
    b.useSlots(3);
    set_up_ended_battle(b.ctx);
    end_battle(b.ctx);
    test::expect_golden("one_battle_summary.txt", b.ctx.state.summary);
    // The results block is kept apart for the tournament.
    size_t at = b.ctx.state.summary.find("\r\nBattle number: 1\r\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(b.ctx.state.summary.substr(at), b.ctx.resultsBlock);
}

TEST(BattleSummary, SnapshotCharactersAroundTheNode) {
    TestBattle b;
    b.ctx.state.nodeX = 21;
    b.ctx.state.nodeY = 10;
    struct Case {
        int row, column;
        int16_t code;
        char shown;
    };
    // The node is at column 21, row 10. Empty cells on either side of it on its row show "(" and
    // ")", while the node cell shows a blank when empty and the unit digit when it holds a code. A
    // mine shows "M", cells off the node's row show blanks, and code 55 also shows a blank. Cases
    // share one grid, and each writes its cell just before reading it.
    const Case cases[] = {
        {10, 20, kCellEmpty, '('}, {10, 22, kCellEmpty, ')'}, {10, 21, kCellEmpty, ' '},
        {10, 21, 3, '3'},          {10, 20, 9, '9'},          {10, 22, kCellMine, 'M'},
        {9, 20, kCellEmpty, ' '},  {11, 22, kCellEmpty, ' '}, {4, 4, 55, ' '},
    };
    for (const Case& c : cases) {
        b.ctx.state.grid[c.row][c.column] = c.code;
        EXPECT_EQ(snapshot_character(b.ctx, c.row, c.column), c.shown) << c.row << "," << c.column;
    }
}

TEST(BattleSummary, WithoutSnapshotTheEndSequenceFollowsTheLog) {
    TestBattle b;
    b.useSlots(3);
    set_up_ended_battle(b.ctx);
    b.ctx.settings.mapSnapshot = false;
    end_battle(b.ctx);
    EXPECT_EQ(b.ctx.state.summary.find("Battle Map Snapshot"), std::string::npos);
    // Without a snapshot, the last log line is followed by two empty lines, a rule of 116
    // underscores and "End of Battle sequence".
    EXPECT_NE(b.ctx.state.summary.find("has been destroyed!\r\n\r\n\r\n" + std::string(116, '_') +
                                       "\r\nEnd of Battle sequence\r\n"),
              std::string::npos);
}

// The lines of a summary from the one after `heading` and its rule up to
// the next empty line or rule.
std::vector<std::string> block_lines(const std::string& summary, size_t heading) {
    std::vector<std::string> lines;
    // The inner find reaches the end of the heading line and the outer find the end of the rule.
    // Each +2 skips a CRLF, so `line` starts at the first block line.
    size_t line = summary.find("\r\n", summary.find("\r\n", heading) + 2) + 2;  // past the rule
    for (;;) {
        size_t end = summary.find("\r\n", line);
        // The block ends at the end of the text, at an empty line (end equals line) or at a line
        // opening with "_".
        if (end == std::string::npos || end == line || summary[line] == '_') break;
        lines.push_back(summary.substr(line, end - line));
        line = end + 2;
    }
    return lines;
}

// The number after `label` in `line`.
int64_t number_after(const std::string& line, const std::string& label) {
    size_t at = line.find(label);
    // A missing label gives INT64_MIN, so the test fails on the comparison instead of stoll
    // throwing. stoll skips leading blanks and reads a minus sign, so "Score: -40" gives -40.
    return at == std::string::npos ? INT64_MIN : std::stoll(line.substr(at + label.size()));
}

// A run of three battles as the setup screen starts it: the totals at the
// top add up each unit's scores of the three battles below them.
TEST(BattleSummary, ThreeBattleRunWithTotals) {
    const std::string folder = test::make_supplied_folder();
    test::TestBattle b;
    BattleContext& ctx = b.ctx;
    test::load_startup(ctx, folder);
    ctx.random.setFixedSeed(7);
    ctx.settings.viewMode = ViewMode::TextMode;
    ctx.settings.battleCount = 3;
    ctx.settings.clickLimit = 400;
    ctx.settings.mapFile = "open.map";
    const char* programs[] = {"hunter.ai", "wanderer.ai", "turret.ai"};
    // The three programs fill the battle list, and unitCount 3 makes each a unit in all three
    // battles.
    for (int k = 0; k < 3; ++k) ctx.state.battleList[k] = programs[k];
    ctx.state.unitCount = 3;

    start_battle(ctx);

    const std::string& summary = ctx.state.summary;
    const size_t totalsAt = summary.find("\r\nMutiple Battle Total:\r\n");
    ASSERT_NE(totalsAt, std::string::npos);
    // The totals block must come before battle 1, and no fourth battle may follow the three
    // requested.
    EXPECT_LT(totalsAt, summary.find("Battle number: 1\r\n"));
    EXPECT_EQ(summary.find("Battle number: 4\r\n"), std::string::npos);
    // Names by their first 13 characters, as the results lines show them.
    std::map<std::string, int64_t> totals, sums;
    std::map<std::string, int> battles;
    // totalsAt points at the CRLF before the heading, so +2 makes it point at the heading line
    // itself.
    for (const std::string& line : block_lines(summary, totalsAt + 2)) {
        size_t at = line.find("Zibbit: ");
        ASSERT_NE(at, std::string::npos) << line;
        totals[std::string(trim_blanks(line.substr(at + 8, 13)))] = number_after(line, "Total score:");
    }
    for (int n = 1; n <= 3; ++n) {
        size_t heading = summary.find("Battle number: " + std::to_string(n) + "\r\n");
        ASSERT_NE(heading, std::string::npos) << n;
        for (const std::string& line : block_lines(summary, summary.find("Battle Results:\r\n", heading))) {
            // Results lines hold the name at column 15, 13 characters wide, matching the
            // 13-character cut used for the totals.
            std::string name(trim_blanks(line.substr(15, 13)));
            sums[name] += number_after(line, "Score:");
            ++battles[name];
        }
    }
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals, sums);
    for (const auto& [name, count] : battles) EXPECT_EQ(count, 3) << name;
    // Each unit's kept battleTotal must equal the total printed for its 13-character name.
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(ctx.units[s].battleTotal, totals[std::string(trim_blanks(ctx.units[s].name.substr(0, 13)))])
            << ctx.units[s].name;
    test::expect_golden("three_battle_run.txt", summary);
}

TEST(BattleSummary, TotalsListOnlyTheBattleUnitsWithNegativeLast) {
    TestBattle b;
    b.ctx.state.unitCount = 2;
    b.ctx.units[1].name = "Low";
    b.ctx.units[1].battleTotal = -250;
    b.ctx.units[2].name = "High";
    b.ctx.units[2].battleTotal = 75;
    // Slot 5 lies beyond unitCount 2, so its total must not appear.
    b.ctx.units[5].battleTotal = 9000;   // not in the battle
    // Each slot's code ends with s % 10, which separates slots 1 and 2, so each Team figure equals
    // that unit's own total.
    for (int s = 1; s <= kMaxUnits; ++s) b.ctx.units[s].iffCode = "4109" + std::to_string(s % 10);
    std::string totals = multiple_battle_totals(b.ctx);
    // Name in 14, "   Total score: ", total in 11 with its sign blank, "    Team: ".
    size_t high = totals.find("1st  place   Zibbit: High" + std::string(10 + 3, ' ') + "Total score:  75" +
                              std::string(8 + 4, ' ') + "Team: 75\r\n");
    size_t low = totals.find("2nd  place   Zibbit: Low" + std::string(11 + 3, ' ') + "Total score: -250" +
                             std::string(7 + 4, ' ') + "Team: -250\r\n");
    EXPECT_NE(high, std::string::npos);
    EXPECT_NE(low, std::string::npos);
    EXPECT_LT(high, low);
    EXPECT_EQ(totals.find("9000"), std::string::npos);
}

TEST(EndOfBattle, LastBattleInTextModeShowsTheSummaryAtOnce) {
    struct Case {
        ViewMode view;
        int battlesLeft;
        int screens;   // summary screens shown
        int buttons;   // summary buttons shown
    };
    // Only the last battle in text mode shows the summary screen. The last battle in bird's-eye
    // view shows just the button, and a battle with more left shows neither.
    const Case cases[] = {
        {ViewMode::TextMode, 1, 1, 1},
        {ViewMode::BirdsEye, 1, 0, 1},
        {ViewMode::TextMode, 2, 0, 0},
    };
    for (const Case& c : cases) {
        test::LabelLogFrontEnd fe;
        TestBattle b;
        b.ctx.frontEnd = &fe;
        b.ctx.settings.viewMode = c.view;
        b.useSlots(2);
        b.ctx.state.battlesLeft = static_cast<int16_t>(c.battlesLeft);
        // multipleBattles is -1 only when more battles are left.
        b.ctx.state.multipleBattles = c.battlesLeft > 1 ? -1 : 0;
        end_battle(b.ctx);
        EXPECT_EQ(fe.summaryScreenShown, c.screens) << c.battlesLeft;
        EXPECT_EQ(fe.summaryButtonShown, c.buttons) << c.battlesLeft;
        // Every case sets the summary button label, even when the button stays hidden.
        EXPECT_EQ(fe.labelsOf(LabelId::SummaryButton).back(), "Battle complete, click here to see summary");
        if (c.screens) {
            EXPECT_EQ(fe.labelsOf(LabelId::WindowCaption).back(), "Mandibax");
            // Showing the screen resets the window caption and clears multipleBattles.
            EXPECT_EQ(b.ctx.state.multipleBattles, 0);
        }
    }
}

TEST(EndOfBattle, FollowCamReportsTheCompleteBattle) {
    test::LabelLogFrontEnd fe;
    TestBattle b;
    b.ctx.frontEnd = &fe;
    b.useSlots(2);
    // Setting followCamView to -1 has end_battle write the completion status and the "Close"
    // caption to the follow-cam labels.
    b.ctx.state.followCamView = -1;
    end_battle(b.ctx);
    EXPECT_EQ(fe.labelsOf(LabelId::FollowCamStatus).back(), "Battle Complete.");
    EXPECT_EQ(fe.labelsOf(LabelId::FollowCamViewButton).back(), "Close");
}

// ctx.path is set to a temporary folder, so contest.txt lands there. fight stores battleNumber -
// 1, and the summary then names the battle battleNumber, as the hand-over test checks. Unit 1 is
// given winnerDamage and unit 2 a damage of 9.
struct TournamentFixture {
    test::LabelLogFrontEnd fe;
    TestBattle b;
    std::string folder = test::make_temp_folder();
    TournamentFixture() {
        b.ctx.frontEnd = &fe;
        b.ctx.path = folder;
        b.ctx.settings.useTournamentBattleSettings = false;
        b.ctx.settings.viewMode = ViewMode::TextMode;
        b.ctx.state.tournamentMode = true;
        b.ctx.state.tournamentSettings = 1;
    }
    void fight(int battleNumber, int winnerDamage) {
        b.ctx.state.battleNumber = static_cast<int16_t>(battleNumber - 1);
        b.useSlots(2);
        b.ctx.units[1].damage = static_cast<int16_t>(winnerDamage);
        b.ctx.units[2].damage = 9;
        end_battle(b.ctx);
    }
};

TEST(TournamentHandOver, NewestBattleFirstAndFullSummariesInTheFile) {
    TournamentFixture t;
    t.fight(1, 0);
    std::string first = t.b.ctx.state.summary;
    t.fight(2, 1);
    const BattleState& st = t.b.ctx.state;
    // After a tournament battle, the working summary holds no "Battle number:" heading.
    EXPECT_EQ(st.summary.find("Battle number:"), std::string::npos);
    std::string results2 = "\r\nBattle Results:\r\n" + std::string(116, '_') + "\r\n";
    // The newest battle's entry opens tournamentSummary, and battle 1's entry follows it after a
    // CRLF.
    ASSERT_EQ(st.tournamentSummary.rfind("Tournament Battle:  2" + results2, 0), 0u) << st.tournamentSummary;
    size_t older = st.tournamentSummary.find("\r\nTournament Battle:  1" + results2);
    EXPECT_NE(older, std::string::npos);
    // "Tournament Battle:  2" is 21 characters, so substr(21) drops the heading. The cut at older
    // + 2 keeps the CRLF that ends the newer entry, which must be resultsBlock plus CRLF.
    EXPECT_EQ(t.b.ctx.resultsBlock + "\r\n", st.tournamentSummary.substr(0, older + 2).substr(21));
    // contest.txt gets each battle's full summary in the order fought, each followed by CRLF.
    EXPECT_EQ(test::read_file(t.folder + "/contest.txt"), first + "\r\n" + st.summary + "\r\n");
    // Between tournament battles the summary screen stays hidden.
    EXPECT_EQ(t.fe.summaryScreenShown, 0);
    EXPECT_EQ(t.fe.summaryButtonShown, 0);
    EXPECT_GE(t.fe.audioStopped, 2);
}

TEST(TournamentHandOver, CancelledBattleAndSummariesOffLeaveTheFileAlone) {
    {
        TournamentFixture t;
        // With summaries off, contest.txt is never written, but the battle is still added to
        // tournamentSummary.
        t.b.ctx.settings.saveSummaries = false;
        t.fight(1, 0);
        EXPECT_FALSE(std::filesystem::exists(t.folder + "/contest.txt"));
        EXPECT_NE(t.b.ctx.state.tournamentSummary.find("Tournament Battle:  1"), std::string::npos);
    }
    {
        TournamentFixture t;
        // tournamentSettings 0 leaves tournamentSummary empty, writes no file and shows the
        // summary screen once.
        t.b.ctx.state.tournamentSettings = 0;   // the battle was cancelled
        t.fight(1, 0);
        EXPECT_FALSE(std::filesystem::exists(t.folder + "/contest.txt"));
        EXPECT_EQ(t.b.ctx.state.tournamentSummary, "");
        EXPECT_EQ(t.fe.summaryScreenShown, 1);
    }
}

TEST(SaveSummary, SecondSaveReplacesTheFirst) {
    TestBattle b;
    b.ctx.path = test::make_temp_folder();
    b.ctx.state.summary = "first summary, longer than the second\r\n";
    ASSERT_TRUE(save_summary(b.ctx));
    b.ctx.state.summary = "second";
    ASSERT_TRUE(save_summary(b.ctx));
    // save_summary appends CRLF. The longer first contents are fully replaced, and no message is
    // raised.
    EXPECT_EQ(test::read_file(b.ctx.path + "/summary.txt"), "second\r\n");
    EXPECT_TRUE(b.frontEnd.messages.empty());
    // No temporary file is left behind.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(b.ctx.path)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// An absolute summaryFile is written as given instead of under ctx.path.
TEST(SaveSummary, FullPathIsUsedAsGiven) {
    TestBattle b;
    b.ctx.path = test::make_temp_folder();
    std::string elsewhere = test::make_temp_folder() + "/result.txt";
    b.ctx.settings.summaryFile = elsewhere;
    b.ctx.state.summary = "text";
    ASSERT_TRUE(save_summary(b.ctx));
    EXPECT_EQ(test::read_file(elsewhere), "text\r\n");
}

TEST(SaveSummary, FailureNamesTheFileAndKeepsTheOldOne) {
    TestBattle b;
    b.ctx.path = test::make_temp_folder();
    test::write_file(b.ctx.path + "/summary.txt", "old\r\n");
    // A relative summaryFile is joined to ctx.path. The folder does not exist, so the write fails,
    // and the single message must name the joined path and the system error text.
    b.ctx.settings.summaryFile = "missing-folder/summary.txt";
    b.ctx.state.summary = "new";
    EXPECT_FALSE(save_summary(b.ctx));
    ASSERT_EQ(b.frontEnd.messages.size(), 1u);
    EXPECT_NE(b.frontEnd.messages[0].find(b.ctx.path + "/missing-folder/summary.txt"), std::string::npos);
    EXPECT_NE(b.frontEnd.messages[0].find("No such file or directory"), std::string::npos);
    // The old summary.txt must stay as it was.
    EXPECT_EQ(test::read_file(b.ctx.path + "/summary.txt"), "old\r\n");
}

// TZ is set to UTC so the fixed clock formats the same on every machine. The header uses MM/DD/YY
// HH:MM:SS.
TEST(SummaryPrintout, HeaderWithDateAndTimeThenTheLines) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    TestBattle b;
    b.ctx.path = test::make_temp_folder();
    b.ctx.clock = [] { return std::time_t{1797125920}; };   // 13 Dec 2026 01:38:40 UTC
    b.ctx.state.summary = "\r\nBattle play by play:\r\nline two\r\n";
    auto printout = summary_printout(b.ctx);
    ASSERT_TRUE(printout.has_value());
    EXPECT_EQ(printout->header, "Battle Summary Printout 12/13/26 01:38:40");
    // The summary is split on CRLF: the leading CRLF gives an empty first line, and the trailing
    // CRLF adds no empty last line.
    EXPECT_EQ(printout->lines, (std::vector<std::string>{"", "Battle play by play:", "line two"}));
    // print.txt holds the summary unchanged.
    EXPECT_EQ(test::read_file(b.ctx.path + "/print.txt"), b.ctx.state.summary);
}

TEST(SummaryPrintout, NothingWhenTheScratchFileCannotBeWritten) {
    TestBattle b;
    // The folder does not exist, so the print file cannot be written and summary_printout returns
    // no value.
    b.ctx.path = test::make_temp_folder() + "/no-such-folder";
    b.ctx.state.summary = "x";
    EXPECT_FALSE(summary_printout(b.ctx).has_value());
}

}  // namespace
}  // namespace mandibax
