// The supplied content as a new player finds it: the sample programs really
// play, and every supplied scenario runs.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/start_sequence.h"
#include "settings/scenario.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

const char* const kSamplePrograms[] = {"wanderer.ai",   "turret.ai",     "hunter.ai",
                                       "sniper.ai",     "grenadier.ai",  "minelayer.ai",
                                       "nodeholder.ai", "pack_leader.ai", "raider.ai",
                                       "queen.ai"};

// Slots that dealt damage according to the play-by-play: the unit a damage
// line opens with when it hits, zaps, discharges or self destructs, and the
// unit named after " by " when the line names the victim first.
std::set<int> damage_dealers(const std::string& summary) {
    std::set<int> dealers;
    static const std::regex actorFirst(R"(^Click: +\d+ +#(\d\d) [^\r\n]*( hits | zaps | discharged energy| self destructs))");
    static const std::regex actorAfterBy(R"( by #(\d\d) [^\r\n]*'s )");
    for (const std::string& line : [&] {
             std::vector<std::string> lines;
             size_t start = 0, nl;
             while ((nl = summary.find('\n', start)) != std::string::npos) {
                 lines.push_back(summary.substr(start, nl - start));
                 start = nl + 1;
             }
             return lines;
         }()) {
        std::smatch m;
        if (std::regex_search(line, m, actorFirst)) dealers.insert(std::stoi(m[1]));
        if (std::regex_search(line, m, actorAfterBy)) dealers.insert(std::stoi(m[1]));
    }
    return dealers;
}

TEST(SuppliedContent, SampleProgramsReallyPlay) {
    std::string folder = test::make_supplied_folder();
    for (uint64_t seed : {1u, 2u, 3u}) {
        test::TestBattle b;
        b.ctx.random.setFixedSeed(seed);
        test::load_startup(b.ctx, folder);
        b.ctx.settings.viewMode = ViewMode::TextMode;
        b.ctx.settings.mapFile = "open.map";
        for (int k = 0; k < 10; ++k) b.ctx.state.battleList[k] = kSamplePrograms[k];
        start_battle(b.ctx);
        ASSERT_EQ(b.ctx.state.battleNumber, 1) << "seed " << seed;
        ASSERT_TRUE(b.frontEnd.messages.empty()) << b.frontEnd.messages.front();

        std::set<int> dealers = damage_dealers(b.ctx.state.summary);
        EXPECT_GT(dealers.size(), 5u) << "seed " << seed << "\n" << b.ctx.state.summary;
        // Nobody idles: every unit moved, turned or spent ammunition beyond the
        // fuel that the ten-click charge alone takes, or died trying.
        const int passiveFuel = b.ctx.settings.startFuel -
                                b.ctx.settings.fuelCost[2] * (b.ctx.state.clicks / 10);
        for (int s = 1; s <= 10; ++s) {
            const Unit& u = b.ctx.units[s];
            bool active = u.dead == 1 || u.fuel < passiveFuel || u.ammo < b.ctx.settings.startAmmo;
            EXPECT_TRUE(active) << u.name << " spent the battle doing nothing (seed " << seed << ")";
        }
    }
}

TEST(SuppliedContent, EveryScenarioRunsItsBattle) {
    std::string folder = test::make_supplied_folder();
    std::vector<ScenarioEntry> scenarios = list_scenarios(folder);
    ASSERT_GE(scenarios.size(), 4u);
    for (const ScenarioEntry& entry : scenarios) {
        test::TestBattle b;
        test::load_startup(b.ctx, folder);
        b.ctx.settings.viewMode = ViewMode::TextMode;
        ASSERT_TRUE(load_scenario(b.ctx, entry.fileName)) << entry.fileName;
        EXPECT_GE(b.ctx.state.unitCount, 2) << entry.fileName;
        start_battle(b.ctx);
        EXPECT_EQ(b.ctx.state.battleNumber, 1) << entry.fileName;
        EXPECT_TRUE(b.frontEnd.messages.empty()) << entry.fileName << ": " << b.frontEnd.messages.front();
        EXPECT_NE(b.ctx.state.summary.find("1st Place"), std::string::npos) << entry.fileName;
    }
}

}  // namespace
}  // namespace mandibax
