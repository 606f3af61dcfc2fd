/*
 * Tests end-of-battle scoring. final_scores turns each unit's damage, burn rate, fuel and running
 * score into its final score, and team_totals sums values by IFF code. dense_ranking and
 * competition_ranking order the listed slots, and end_battle passes the results on to the
 * tournament list and the summary button captions. TestBattle::useSlots sets how many unit slots
 * take part in each test.
 */
#include <gtest/gtest.h>

#include "engine/battle_end.h"
#include "engine/scoring.h"
#include "tests/label_log_front_end.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::TestBattle;

// One parameterised case: the unit's inputs, the two options, and the expected final score. The
// expected values fit score + (maxDamage − damage) × 50 − burnRate, e.g. 0 + (10 − 3) × 50 − 1 =
// 349. Blood mode drops the damage term (200 − 7 = 193), and the last-alive bonus adds fuel only
// while damage stays below maxDamage (349 + 900 = 1249).
struct FinalScoreCase {
    const char* name;
    int damage, burnRate, fuel, scoreBefore;
    bool bloodMode, lastAliveBonus;
    int expected;
};

class FinalScore : public ::testing::TestWithParam<FinalScoreCase> {};

TEST_P(FinalScore, OfOneUnitWithMaximumDamageTen) {
    const FinalScoreCase& c = GetParam();
    TestBattle b;
    b.useSlots(2);
    // The expected scores rest on the default maximum damage of 10.
    ASSERT_EQ(b.ctx.settings.maxDamage, 10);
    Unit& u = b.ctx.units[1];
    u.damage = static_cast<int16_t>(c.damage);
    u.burnRate = static_cast<int16_t>(c.burnRate);
    u.fuel = static_cast<int16_t>(c.fuel);
    u.score = c.scoreBefore;
    b.ctx.settings.bloodMode = c.bloodMode;
    b.ctx.settings.lastAliveBonus = c.lastAliveBonus;
    final_scores(b.ctx);
    EXPECT_EQ(u.score, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinalScore,
    ::testing::Values(
        FinalScoreCase{"SurvivorDamage3", 3, 1, 900, 0, false, false, 349},
        FinalScoreCase{"DestroyedWithDamage12", 12, 1, 900, 0, false, false, -101},
        FinalScoreCase{"PointsWonAreKept", 0, 4, 900, 250, false, false, 746},
        FinalScoreCase{"BloodModeSubtractsOnlyBurn", 3, 7, 900, 200, true, false, 193},
        FinalScoreCase{"LastAliveAddsFuel", 3, 1, 900, 0, false, true, 1249},
        FinalScoreCase{"LastAliveNotForTheDestroyed", 10, 1, 900, 0, false, true, -1},
        FinalScoreCase{"BloodModeWithLastAlive", 2, 3, 50, 100, true, true, 147}),
    [](const auto& info) { return std::string(info.param.name); });

// Every survivor gets its fuel, not just one. Slot 1 gets 299 + 700 and slot 2 gets 49 + 1200,
// while slot 3, with damage 11 past the maximum, gets only (10 − 11) × 50 − 1 = −51.
TEST(FinalScore, LastAliveBonusGivesEverySurvivorItsFuel) {
    TestBattle b;
    b.useSlots(3);
    b.ctx.settings.lastAliveBonus = true;
    int16_t fuel[] = {0, 700, 1200, 300};
    int16_t damage[] = {0, 4, 9, 11};
    for (int s = 1; s <= 3; ++s) {
        b.ctx.units[s].fuel = fuel[s];
        b.ctx.units[s].damage = damage[s];
    }
    final_scores(b.ctx);
    EXPECT_EQ(b.ctx.units[1].score, 299 + 700);
    EXPECT_EQ(b.ctx.units[2].score, 49 + 1200);
    EXPECT_EQ(b.ctx.units[3].score, -51);
}

TEST(TeamTotals, SameCodeAddsUpAndOthersStandAlone) {
    TestBattle b;
    b.useSlots(4);
    // Slots 1 and 3 now share an IFF code, so each of them gets 200 + 150 = 350, while slots 2 and
    // 4 keep their own values.
    b.ctx.units[3].iffCode = b.ctx.units[1].iffCode;
    SlotValues v{};
    v[1] = 200; v[2] = 40; v[3] = 150; v[4] = -30;
    SlotValues t = team_totals(b.ctx, v);
    EXPECT_EQ(t[1], 350);
    EXPECT_EQ(t[3], 350);
    EXPECT_EQ(t[2], 40);
    EXPECT_EQ(t[4], -30);
}

// Slots are listed from highest value to lowest, with ties in slot order. Dense places rise by one
// per distinct value, while competition places skip past tied slots. For example, values 500, 300,
// 500 list slots 1, 3, 2 with dense places 1, 1, 2 and competition places 1, 1, 3.
struct RankingCase {
    const char* name;
    std::vector<int64_t> values;        // slots 1..n
    std::vector<int> denseOrder;        // slots, in listing order
    std::vector<int> densePlaces;
    std::vector<int> competitionPlaces; // same listing order
};

class Ranking : public ::testing::TestWithParam<RankingCase> {};

TEST_P(Ranking, DenseAndCompetitionPlaces) {
    const RankingCase& c = GetParam();
    SlotValues v{};
    SlotMask listed{};
    // Case value i goes into slot i + 1, since slot 0 is not used here, and every filled slot is
    // marked as listed.
    for (size_t i = 0; i < c.values.size(); ++i) {
        v[i + 1] = c.values[i];
        listed[i + 1] = true;
    }
    auto dense = dense_ranking(v, listed);
    auto comp = competition_ranking(v, listed);
    ASSERT_EQ(dense.size(), c.denseOrder.size());
    ASSERT_EQ(comp.size(), c.denseOrder.size());
    for (size_t i = 0; i < dense.size(); ++i) {
        EXPECT_EQ(dense[i].slot, c.denseOrder[i]) << i;
        EXPECT_EQ(dense[i].place, c.densePlaces[i]) << i;
        EXPECT_EQ(comp[i].slot, c.denseOrder[i]) << i;
        EXPECT_EQ(comp[i].place, c.competitionPlaces[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ranking,
    ::testing::Values(
        RankingCase{"TieAtTop", {500, 300, 500}, {1, 3, 2}, {1, 1, 2}, {1, 1, 3}},
        RankingCase{"NegativeListedLast", {-40, 10, 0}, {2, 3, 1}, {1, 2, 3}, {1, 2, 3}},
        RankingCase{"AllEqualZero", {0, 0}, {1, 2}, {1, 1}, {1, 1}},
        RankingCase{"HugeSpreadNeedsNoLongWalk", {2000000000, -2000000000, 7}, {1, 3, 2}, {1, 2, 3}, {1, 2, 3}},
        RankingCase{"TieInTheMiddle", {9, 5, 5, 1}, {1, 2, 3, 4}, {1, 2, 2, 3}, {1, 2, 2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ranking, SlotsNotInUseAreNotListed) {
    SlotValues v{};
    SlotMask listed{};
    v[1] = 10; v[2] = 499; v[3] = 5;
    // Slot 2 has the highest value but is not marked, so it is left out and slot 3 takes second
    // place.
    listed[1] = listed[3] = true;
    auto dense = dense_ranking(v, listed);
    ASSERT_EQ(dense.size(), 2u);
    EXPECT_EQ(dense[0].slot, 1);
    EXPECT_EQ(dense[0].place, 1);
    EXPECT_EQ(dense[1].slot, 3);
    EXPECT_EQ(dense[1].place, 2);
}

// The scores reach the tournament list only in a tournament battle.
TEST(EndOfBattle, TiedWinnersGoToTheTournamentListOnlyInATournament) {
    for (bool tournament : {true, false}) {
        TestBattle b;
        b.useSlots(3);
        b.ctx.settings.useTournamentBattleSettings = !tournament;
        b.ctx.state.tournamentSettings = 1;
        b.ctx.state.tournamentMode = tournament;
        b.ctx.state.tournamentNext = 5;
        b.ctx.settings.saveSummaries = false;
        b.ctx.units[1].score = 100;
        b.ctx.units[2].score = 100;
        b.ctx.units[3].score = 0;
        // In a tournament the two tied winners take the next free places, 5 and 6, and
        // tournamentNext moves past them to 7. Otherwise the list is untouched and tournamentNext
        // ends at 1.
        end_battle(b.ctx);
        if (tournament) {
            EXPECT_EQ(b.ctx.state.tournamentList[5], "unit1.ai");
            EXPECT_EQ(b.ctx.state.tournamentList[6], "unit2.ai");
            EXPECT_EQ(b.ctx.state.tournamentList[7], "");
            EXPECT_EQ(b.ctx.state.tournamentNext, 7);
        } else {
            EXPECT_EQ(b.ctx.state.tournamentList[5], "");
            EXPECT_EQ(b.ctx.state.tournamentNext, 1);
        }
    }
}

TEST(EndOfBattle, FullTournamentListTakesNoMoreWinners) {
    TestBattle b;
    b.useSlots(2);
    b.ctx.settings.useTournamentBattleSettings = false;
    b.ctx.settings.saveSummaries = false;
    b.ctx.state.tournamentSettings = 1;
    // With tournamentNext at kTournamentListSize there is room for one more name. Only unit1.ai is
    // added, its tie partner is dropped, and the list does not grow past kTournamentListSize + 1
    // entries.
    b.ctx.state.tournamentNext = kTournamentListSize;
    end_battle(b.ctx);   // both units tie for first
    EXPECT_EQ(b.ctx.state.tournamentList[kTournamentListSize], "unit1.ai");
    EXPECT_EQ(b.ctx.state.tournamentNext, kTournamentListSize + 1);
    EXPECT_EQ(b.ctx.state.tournamentList.size(), static_cast<size_t>(kTournamentListSize + 1));
}

TEST(EndOfBattle, CountdownRunsFromTenOnlyWithAPositiveScore) {
    {
        test::LabelLogFrontEnd fe;
        TestBattle b;
        b.ctx.frontEnd = &fe;
        b.useSlots(2);
        b.ctx.units[1].damage = 5;    // 249; the unused slots get 499
        b.ctx.units[2].damage = 20;   // -501
        end_battle(b.ctx);
        // Only the first three captions and the last are checked; the countdown from 10 appears
        // because a slot ends with a positive score.
        auto captions = fe.labelsOf(LabelId::SummaryButton);
        ASSERT_GE(captions.size(), 3u);
        EXPECT_EQ(captions.front(), "Terminating Battle... Please Wait  10");
        EXPECT_EQ(captions[1], "Terminating Battle... Please Wait  5");
        EXPECT_EQ(captions[2], "Terminating Battle... Please Wait -10");
        EXPECT_EQ(captions.back(), "Battle complete, click here to see summary");
    }
    {
        test::LabelLogFrontEnd fe;
        TestBattle b;
        b.ctx.frontEnd = &fe;
        b.useSlots(2);
        b.ctx.settings.maxDamage = 0;   // every slot ends at -1
        end_battle(b.ctx);
        auto captions = fe.labelsOf(LabelId::SummaryButton);
        // With no positive score, no countdown caption appears, only the final one.
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0], "Battle complete, click here to see summary");
    }
}

}  // namespace
}  // namespace mandibax
