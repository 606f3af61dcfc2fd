#include <gtest/gtest.h>

#include <algorithm>

#include "base/file_io.h"
#include "editor/program_file.h"
#include "engine/click_loop.h"
#include "engine/tournament_run.h"
#include "engine/tournament_standings.h"
#include "settings/tournament.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

TEST(Tournament, BattleSizeIsTheLargestDivisorUpToTen) {
    const struct { int n, k; } cases[] = {{12, 6}, {9, 9}, {11, 0}, {0, 10}, {20, 10}, {14, 7},
                                          {2, 2}, {1, 0}, {13, 0}, {1998, 9}};
    for (const auto& c : cases) EXPECT_EQ(tournament_battle_size(c.n), c.k) << c.n;
}

TEST(Tournament, RefusalsAndQuestion) {
    EXPECT_EQ(tournament_refusal(11, false),
              " 11 Please add at least one more Zibbit to even out the tournament");
    EXPECT_EQ(tournament_refusal(12, false), "");
    EXPECT_NE(tournament_refusal(2000, false), "");
    EXPECT_EQ(tournament_refusal(498, true), "");
    EXPECT_NE(tournament_refusal(500, true), "");
    EXPECT_EQ(tournament_question(12, 6),
              "There are  12 Zibbits going in. In order to be fair  6 Zibbits per battle will be "
              "required. Do you wish to add more Zibbits to lower the ammount of battles required?");
}

TEST(Tournament, ShuffledOrderListsEveryEntrantOnce) {
    test::TestBattle b;
    std::vector<int> order = shuffled_order(b.ctx, 499);
    ASSERT_EQ(order.size(), 499u);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 499; ++i) EXPECT_EQ(sorted[i], i + 1);
    EXPECT_NE(order, sorted);
}

TEST(Tournament, EntrantFileEndsWithEmptyLine) {
    test::TestBattle b;
    b.ctx.path = test::make_temp_folder();
    ASSERT_EQ(write_tournament_entrants(b.ctx, {"a.ai", "b.ai", "c.ai", "d.ai"}, false), "");
    EXPECT_EQ(test::read_file(b.ctx.path + "/tbattle.dat"), "a.ai\r\nb.ai\r\nc.ai\r\nd.ai\r\n\r\n");
    EXPECT_EQ(b.ctx.tbattlecount, 4);
    EXPECT_NE(write_tournament_entrants(b.ctx, {"a.ai", "b.ai", "c.ai", "d.ai", "e.ai", "f.ai",
                                                "g.ai", "h.ai", "i.ai", "j.ai", "k.ai"},
                                        false),
              "");
}

// At the limits the entrants are written whole; past them the player is told
// the limit and nothing is written.
TEST(Tournament, EntrantsAtAndPastTheLimits) {
    const struct {
        int entrants;
        bool randomize;
        const char* refusal;   // part of the message, or null when accepted
    } cases[] = {
        {1998, false, nullptr},
        {498, true, nullptr},
        {2000, false, "at most 1999 Zibbits; please remove 1."},
        {4000, false, "at most 1999 Zibbits; please remove 2001."},
        {500, true, "At most 499 Zibbits can be randomized"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entrants);
        test::TestBattle b;
        b.ctx.path = test::make_temp_folder();
        std::vector<std::string> entrants;
        for (int k = 1; k <= c.entrants; ++k) entrants.push_back("z" + std::to_string(k) + ".ai");
        std::string result = write_tournament_entrants(b.ctx, entrants, c.randomize);
        std::string file = test::read_file(b.ctx.path + "/tbattle.dat");
        if (c.refusal) {
            EXPECT_NE(result.find(c.refusal), std::string::npos) << result;
            EXPECT_EQ(file, "");
            continue;
        }
        EXPECT_EQ(result, "");
        std::vector<std::string> lines = split_lines(file);
        ASSERT_EQ(lines.size(), entrants.size() + 1);
        EXPECT_EQ(lines.back(), "");
        lines.pop_back();
        std::sort(lines.begin(), lines.end());
        std::sort(entrants.begin(), entrants.end());
        EXPECT_EQ(lines, entrants);
    }
}

TEST(Tournament, NoEntrantsEndsAtOnce) {
    test::TestBattle b;
    b.ctx.path = test::make_temp_folder();
    ASSERT_EQ(write_tournament_entrants(b.ctx, {}, false), "");
    EXPECT_EQ(b.ctx.tbattlecount, 10);
    run_tournament(b.ctx);
    EXPECT_EQ(b.ctx.state.battleNumber, 0);
    ASSERT_FALSE(b.frontEnd.messages.empty());
    EXPECT_EQ(b.frontEnd.messages.back(), "Tournament is Complete");
    EXPECT_FALSE(b.ctx.state.tournamentMode);
    EXPECT_EQ(b.ctx.state.tournamentSettings, 1);
}

}  // namespace
}  // namespace mandibax

namespace mandibax {
namespace {

// A tournament of sample programs in a supplied game folder, short battles.
struct SampleTournament {
    explicit SampleTournament(int entrants) {
        static const char* const programs[] = {"wanderer.ai", "hunter.ai",   "sniper.ai",
                                               "grenadier.ai", "turret.ai",  "minelayer.ai"};
        folder = test::make_supplied_folder();
        test::load_startup(b.ctx, folder);
        b.ctx.settings.viewMode = ViewMode::TextMode;
        b.ctx.settings.mapFile = "open.map";
        b.ctx.settings.clickLimit = 300;
        for (int i = 0; i < entrants; ++i) list.push_back(programs[i % 6]);
    }
    std::string folder;
    test::TestBattle b;
    std::vector<std::string> list;
};

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(TournamentRun, TwelveEntrantsFightThreeBattles) {
    SampleTournament t(12);
    ASSERT_EQ(write_tournament_entrants(t.b.ctx, t.list, false), "");
    EXPECT_EQ(t.b.ctx.tbattlecount, 6);
    run_tournament(t.b.ctx);
    const std::string& summary = t.b.ctx.state.tournamentSummary;
    EXPECT_EQ(t.b.ctx.state.battleNumber, 3);
    EXPECT_EQ(count(summary, "Tournament Battle: "), 3);
    // Newest battle first.
    EXPECT_LT(summary.find("Tournament Battle:  3"), summary.find("Tournament Battle:  1"));
    EXPECT_EQ(t.b.frontEnd.messages.back(), "Tournament is Complete");
    EXPECT_FALSE(t.b.ctx.state.tournamentMode);
    std::string contest = test::read_file(t.folder + "/contest.txt");
    EXPECT_EQ(count(contest, "Battle play by play:"), 3);
}

TEST(TournamentRun, NineEntrantsFightOneBattle) {
    SampleTournament t(9);
    ASSERT_EQ(write_tournament_entrants(t.b.ctx, t.list, true), "");
    run_tournament(t.b.ctx);
    EXPECT_EQ(t.b.ctx.state.battleNumber, 1);
}

TEST(TournamentRun, AllTiedLastGroupEndsTheTournament) {
    // Two programs that never act tie for first place every time.
    SampleTournament t(2);
    for (const char* name : {"idle1.ai", "idle2.ai"}) {
        // A file of the enciphered form holding an empty program.
        test::write_file(t.folder + "/" + name, "<v4ai>\r\n\r\n");
    }
    ASSERT_EQ(write_tournament_entrants(t.b.ctx, {"idle1.ai", "idle2.ai"}, false), "");
    run_tournament(t.b.ctx);
    EXPECT_EQ(t.b.ctx.state.battleNumber, 1);
    EXPECT_EQ(t.b.ctx.state.tournamentList[3], "idle1.ai");
    EXPECT_EQ(t.b.ctx.state.tournamentList[4], "idle2.ai");
}

// A tournament fights from the list it was started with, even when another
// tournament in the same folder rewrites tbattle.dat meanwhile.
TEST(TournamentRun, FightsFromItsOwnListWhatEverTbattleDatSays) {
    SampleTournament t(2);
    std::vector<std::string> lines;
    ASSERT_EQ(write_tournament_entrants(t.b.ctx, {"hunter.ai", "turret.ai"}, false, &lines), "");
    EXPECT_EQ(lines, (std::vector<std::string>{"hunter.ai", "turret.ai", ""}));
    EXPECT_EQ(split_lines(test::read_file(t.folder + "/tbattle.dat")), lines);
    test::write_file(t.folder + "/tbattle.dat", "sniper.ai\r\nwanderer.ai\r\n\r\n");   // the other one's
    run_tournament(t.b.ctx, &lines);
    const std::string& summary = t.b.ctx.state.tournamentSummary;
    EXPECT_NE(summary.find("Hunter"), std::string::npos) << summary;
    for (const char* other : {"Sniper", "sniper", "Wanderer", "wanderer"})
        EXPECT_EQ(summary.find(other), std::string::npos) << other;
}

// The watch of a tournament sees the groups as the runner forms them and
// knows which entrant each winner was.
TEST(TournamentRun, WatchFollowsEntrantsThroughTheRounds) {
    SampleTournament t(12);
    ASSERT_EQ(write_tournament_entrants(t.b.ctx, t.list, false), "");
    std::vector<std::string> entrants;
    std::vector<TournamentGroup> groups;
    std::vector<TournamentBattle> battles;
    TournamentWatch watch;
    watch.tournamentStarting = [&](const std::vector<std::string>& e) { entrants = e; };
    watch.battleStarting = [&](const TournamentGroup& g) { groups.push_back(g); };
    watch.battleEnded = [&](const TournamentBattle& b) { battles.push_back(b); };
    run_watched_tournament(t.b.ctx, watch);

    EXPECT_EQ(entrants, t.list);
    ASSERT_EQ(groups.size(), 3u);
    ASSERT_EQ(battles.size(), 3u);
    EXPECT_EQ(groups[0].entrants, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(groups[1].entrants, (std::vector<int>{7, 8, 9, 10, 11, 12}));
    const int left[] = {12, 7, 2};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(groups[k].battle, k + 1);
        EXPECT_EQ(battles[k].battle, k + 1);
        EXPECT_EQ(groups[k].perBattle, 6);
        EXPECT_EQ(groups[k].entrantCount, 12);
        EXPECT_EQ(groups[k].entrantsLeft, left[k]) << k;
        ASSERT_EQ(battles[k].seats.size(), groups[k].entrants.size());
        for (size_t s = 0; s < battles[k].seats.size(); ++s) {
            EXPECT_EQ(battles[k].seats[s].entrant, groups[k].entrants[s]);
            EXPECT_EQ(battles[k].seats[s].program, t.list[groups[k].entrants[s] - 1]);
        }
    }
    // Battle 3 is fought by the winners of battles 1 and 2, one from each.
    auto winner = [](const TournamentBattle& b) {
        for (const TournamentSeat& s : b.seats)
            if (s.place == 1) return s.entrant;
        return 0;
    };
    EXPECT_EQ(groups[2].entrants, (std::vector<int>{winner(battles[0]), winner(battles[1])}));
    EXPECT_EQ(t.b.ctx.state.tournamentList[13], t.list[winner(battles[0]) - 1]);

    std::vector<EntrantStanding> standings = entrant_standings(entrants);
    for (const TournamentBattle& b : battles) add_battle_to_standings(standings, b);
    ASSERT_EQ(standings.size(), 12u);
    int fought = 0;
    for (const EntrantStanding& s : standings) {
        fought += s.battles;
        EXPECT_GE(s.battles, 1);
        EXPECT_GE(s.bestPlace, 1);
        EXPECT_FALSE(s.name.empty());
    }
    EXPECT_EQ(fought, 14);
    EXPECT_EQ(standings[winner(battles[2]) - 1].battles, 2);
    EXPECT_EQ(standings[winner(battles[2]) - 1].bestPlace, 1);
}

TEST(TournamentStandings, TiesShareTheBestPlaceAndEachEntrantCountsApart) {
    // The same program twice is two entrants; a blank line is none.
    std::vector<EntrantStanding> standings = entrant_standings({"a.ai", "a.ai", "", "b.ai"});
    ASSERT_EQ(standings.size(), 3u);
    EXPECT_EQ(standings[2].entrant, 4);
    TournamentBattle first{
        1, {{1, "a.ai", "#01 Alpha", 500, 1}, {2, "a.ai", "#02 Alpha", 500, 1}, {4, "b.ai", "#03 Beta", 90, 2}}};
    TournamentBattle second{2, {{2, "a.ai", "#01 Alpha", -40, 2}, {1, "a.ai", "AI #02", 300, 1}}};
    add_battle_to_standings(standings, first);
    add_battle_to_standings(standings, second);
    EXPECT_EQ(standings[0].battles, 2);
    EXPECT_EQ(standings[0].bestPlace, 1);
    EXPECT_EQ(standings[0].totalScore, 800);
    EXPECT_EQ(standings[1].bestPlace, 1);
    EXPECT_EQ(standings[1].totalScore, 460);
    EXPECT_EQ(standings[2].battles, 1);
    EXPECT_EQ(standings[2].bestPlace, 2);
    EXPECT_EQ(standings[2].name, "Beta");
    EXPECT_EQ(standings[1].name, "Alpha");
    EXPECT_EQ(standings[0].name, "AI #02");   // a program without a name line
}

TEST(TournamentRun, CancelledBattleIsNotToldAsFought) {
    SampleTournament t(4);
    ASSERT_EQ(write_tournament_entrants(t.b.ctx, t.list, false), "");
    int ended = 0;
    TournamentWatch watch;
    watch.battleEnded = [&](const TournamentBattle&) { ++ended; };
    // "&Cancel battle" in the first click of the first battle.
    struct CancellingFrontEnd : HeadlessFrontEnd {
        BattleContext* ctx = nullptr;
        void yield() override {
            if (ctx->state.running == 1 && ctx->state.clicks >= 1) cancel_battle(*ctx);
        }
    } cancelling;
    cancelling.ctx = &t.b.ctx;
    t.b.ctx.frontEnd = &cancelling;
    run_watched_tournament(t.b.ctx, watch);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(t.b.ctx.state.battleNumber, 1);
    EXPECT_EQ(t.b.ctx.state.tournamentSummary, "");
}

struct TournamentOutcome {
    std::string summary, contest, winners;
    std::vector<std::string> messages;
    std::vector<int> battleNumbers;
    uint64_t lines = 0, clicks = 0;
};

// A tournament of `t`'s entrants with a fixed seed; jobs 0 fights in place as
// the desktop program does, jobs >= 1 in copies.
TournamentOutcome tournament_outcome(SampleTournament& t, int jobs, bool randomize) {
    t.b.ctx.random.setFixedSeed(77);
    EXPECT_EQ(write_tournament_entrants(t.b.ctx, t.list, randomize), "");
    TournamentOutcome out;
    TournamentWatch watch;
    watch.battleEnded = [&](const TournamentBattle& b) { out.battleNumbers.push_back(b.battle); };
    if (jobs == 0) run_watched_tournament(t.b.ctx, watch);
    else run_parallel_tournament(t.b.ctx, jobs, watch);
    const BattleState& st = t.b.ctx.state;
    out.summary = st.tournamentSummary;
    std::string contest = test::read_file(t.folder + "/contest.txt");
    out.contest = contest.substr(contest.find("\r\n\r\n"));   // past the date and time
    for (int i = static_cast<int>(t.list.size()) + 1; i < st.tournamentNext; ++i) out.winners += st.tournamentList[i] + " ";
    out.messages = t.b.frontEnd.messages;
    out.lines = t.b.ctx.linesDispatched;
    out.clicks = t.b.ctx.clicksRun;
    return out;
}

TournamentOutcome shuffled_tournament(int jobs) {
    SampleTournament t(24);
    return tournament_outcome(t, jobs, true);
}

void expect_same_tournament(const TournamentOutcome& copied, const TournamentOutcome& inPlace, int jobs) {
    EXPECT_EQ(copied.summary, inPlace.summary) << jobs;
    EXPECT_EQ(copied.contest, inPlace.contest) << jobs;
    EXPECT_EQ(copied.winners, inPlace.winners) << jobs;
    EXPECT_EQ(copied.messages, inPlace.messages) << jobs;
    EXPECT_EQ(copied.battleNumbers, inPlace.battleNumbers) << jobs;
    EXPECT_EQ(copied.lines, inPlace.lines) << jobs;
    EXPECT_EQ(copied.clicks, inPlace.clicks) << jobs;
}

// Fighting the battles in copies, one or several at once, leaves the
// tournament exactly as fighting them in place does.
TEST(TournamentRun, BattlesInCopiesMatchBattlesInPlace) {
    const TournamentOutcome inPlace = shuffled_tournament(0);
    ASSERT_EQ(count(inPlace.summary, "Tournament Battle: "), 4);   // three groups of eight, then the final
    EXPECT_EQ(inPlace.battleNumbers, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(count(inPlace.contest, "Battle play by play:"), 4);
    for (int jobs : {1, 3}) expect_same_tournament(shuffled_tournament(jobs), inPlace, jobs);
}

// A unit keeps its last random number from one battle to the next. In a
// tournament the next battle's unit in that slot is another program: it must
// not see the number, whether the battles are fought in place or in copies.
TEST(TournamentRun, NoBattleSeesWhatTheOneBeforeLeft) {
    const auto leftovers = [](int jobs) {
        SampleTournament t(14);
        // Groups of units that never fight all tie and go on together until
        // the list is full: short battles keep those many battles quick.
        t.b.ctx.settings.clickLimit = 12;
        const std::string roller = "loop:\r\ngenerate random\r\ngoto loop\r\n";
        // Walks only when it finds a random number it never drew.
        const std::string reader =
            "if random is 1 then goto walk\r\nif random is 2 then goto walk\r\nif random is 3 then goto walk\r\n"
            "if random is 4 then goto walk\r\nidle:\r\ngoto idle\r\nwalk:\r\nmove forward\r\ngoto walk\r\n";
        std::string error;
        EXPECT_TRUE(write_program_file(t.folder + "/roller.ai", roller, error)) << error;
        EXPECT_TRUE(write_program_file(t.folder + "/reader.ai", reader, error)) << error;
        // Battle 1: seven rollers; battle 2: seven readers in the same slots.
        t.list.assign(7, "roller.ai");
        t.list.insert(t.list.end(), 7, "reader.ai");
        return tournament_outcome(t, jobs, false);
    };
    const TournamentOutcome inPlace = leftovers(0);
    ASSERT_GE(count(inPlace.summary, "Tournament Battle: "), 2);
    for (int jobs : {1, 3}) expect_same_tournament(leftovers(jobs), inPlace, jobs);
}

}  // namespace
}  // namespace mandibax
