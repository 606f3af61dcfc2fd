// Long runs: a battle to the largest click limit and a large tournament must
// finish with sane results. Slow, so ctest runs them only on request
// (label "soak").
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "editor/program_file.h"
#include "engine/start_sequence.h"
#include "engine/summary_file.h"
#include "settings/startup_settings.h"
#include "engine/tournament_run.h"
#include "settings/tournament.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

const char* const kSamples[] = {"grenadier", "guard",  "hunter",  "minelayer", "nodeholder",
                                "pack_leader", "pack_scout", "raider", "sniper", "wanderer"};

// Enciphers a supplied sample program into `folder`; returns its path.
std::string put_sample(const std::string& folder, const std::string& name, const std::string& as) {
    std::ifstream in(std::string(MANDIBAX_SOURCE_DIR) + "/content/sources/" + name + ".zai",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    std::string path = folder + "/" + as;
    std::string error;
    EXPECT_TRUE(write_program_file(path, text.str(), error)) << error;
    return path;
}

struct Placing {
    int place;
    int slot;
    long long score;
};

// The "Battle Results:" block's lines: place, slot and score.
std::vector<Placing> results(const std::string& summary) {
    std::vector<Placing> out;
    size_t at = summary.rfind("Battle Results:");
    if (at == std::string::npos) return out;
    static const std::regex line(R"((\d+)(?:st|nd|rd|th) Place\s+#(\d+) .*Score:\s*(-?\d+))");
    std::istringstream in(summary.substr(at));
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_search(l, m, line))
            out.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoll(m[3])});
    }
    return out;
}

// A fresh game folder's settings, as the game starts with them.
void start_like_the_game(test::TestBattle& b) {
    b.ctx.path = test::make_temp_folder();
    load_startup_settings(b.ctx);
    b.ctx.settings.viewMode = ViewMode::TextMode;
}

TEST(Soak, TenUnitsFightToTheLargestClickLimit) {
    test::TestBattle b;
    start_like_the_game(b);
    BattleSettings& s = b.ctx.settings;
    s.clickLimit = 32767;
    // Enough fuel and toughness that every unit lasts the whole battle.
    s.startFuel = 30000;
    s.maxDamage = 30000;
    for (int k = 0; k < 10; ++k) b.ctx.state.battleList[k] = put_sample(b.ctx.path, kSamples[k], std::string(kSamples[k]) + ".ai");
    start_battle(b.ctx);

    EXPECT_TRUE(b.frontEnd.messages.empty()) << b.frontEnd.messages.front();
    EXPECT_EQ(b.ctx.state.clicks, 32767);
    const std::string& summary = b.ctx.state.summary;
    EXPECT_NE(summary.find("End of Battle sequence"), std::string::npos);
    std::vector<Placing> placings = results(summary);
    ASSERT_EQ(placings.size(), 10u) << summary.substr(summary.size() > 3000 ? summary.size() - 3000 : 0);
    std::set<int> slots;
    for (size_t k = 0; k < placings.size(); ++k) {
        EXPECT_EQ(placings[k].place, static_cast<int>(k) + 1);
        slots.insert(placings[k].slot);
        if (k > 0) {
            EXPECT_LE(placings[k].score, placings[k - 1].score);
        }
        // Health points, fuel left and what a battle can earn: far from the
        // 32-bit ends, where an overflow would have left it.
        EXPECT_LT(std::abs(placings[k].score), 100'000'000LL) << placings[k].slot;
        EXPECT_EQ(placings[k].score, b.ctx.units[placings[k].slot].score);
    }
    EXPECT_EQ(slots.size(), 10u);
    // The whole summary, however long, is saved.
    ASSERT_TRUE(save_summary(b.ctx));
    EXPECT_EQ(test::read_file(b.ctx.path + "/" + s.summaryFile), summary + "\r\n");
}

TEST(Soak, HundredEntrantTournamentCrownsOneWinner) {
    test::TestBattle b;
    start_like_the_game(b);
    b.ctx.settings.clickLimit = 2000;
    std::vector<std::string> entrants;
    for (int k = 0; k < 100; ++k)
        entrants.push_back(put_sample(b.ctx.path, kSamples[k % 10], "entrant" + std::to_string(k + 1) + ".ai"));
    ASSERT_EQ(write_tournament_entrants(b.ctx, entrants, true), "");
    EXPECT_EQ(b.ctx.tbattlecount, 10);
    run_tournament(b.ctx);

    ASSERT_FALSE(b.frontEnd.messages.empty());
    EXPECT_EQ(b.frontEnd.messages.back(), "Tournament is Complete");
    EXPECT_FALSE(b.ctx.state.tournamentMode);
    // Ten battles of ten, then the ten winners: eleven battles in all.
    const std::string& all = b.ctx.state.tournamentSummary;
    size_t battles = 0;
    for (size_t at = all.find("Tournament Battle:"); at != std::string::npos; at = all.find("Tournament Battle:", at + 1))
        ++battles;
    EXPECT_EQ(battles, 11u) << all.substr(0, 2000);
    std::string contest = test::read_file(b.ctx.path + "/" + b.ctx.settings.contestFile);
    size_t results = 0;
    for (size_t at = contest.find("Battle Results:"); at != std::string::npos; at = contest.find("Battle Results:", at + 1))
        ++results;
    EXPECT_EQ(results, 11u);
}

}  // namespace
}  // namespace mandibax
