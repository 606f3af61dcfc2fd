// A small battle for the dispatcher's tests: unit 1 alone on an open arena,
// the built-in settings table's values, and a front end that remembers what
// it was asked to draw, play and ask.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/battle_context.h"
#include "base/headless_front_end.h"
#include "interpreter/dispatch.h"

namespace mandibax::test {

// Records each paint, draw, sound, death sound, camera button, beep and name label call as one
// text entry in `calls`, in call order, so tests can compare the exact sequence. Labels and
// overlay fields keep only the most recent values.
class DispatchFrontEnd : public HeadlessFrontEnd {
public:
    // The two trailing size arguments are dropped, so an entry reads like "paint 94 143,120".
    void paintit(int role, int x, int y, int, int) override {
        calls.push_back("paint " + std::to_string(role) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void drawit(int x, int y, int, int) override {
        calls.push_back("draw " + std::to_string(x) + "," + std::to_string(y));
    }
    void sounds(SoundCue cue) override { calls.push_back("sound " + std::to_string(static_cast<int>(cue))); }
    void useDeathSound() override { calls.push_back("death sound"); }
    void followCamButton(int slot, bool enabled) override {
        calls.push_back("button " + std::to_string(slot) + (enabled ? " on" : " off"));
    }
    void beep() override { calls.push_back("beep"); }
    void nameLabel(int slot, const std::string& text, int x, int y, bool visible) override {
        calls.push_back("name " + std::to_string(slot) + " " + text + " " + std::to_string(x) + "," +
                        std::to_string(y) + (visible ? "" : " hidden"));
    }
    void setLabel(LabelId id, const std::string& text) override { labels[id] = text; }
    // Counts every overlay shown. The routine is only overwritten when non-empty, so a label
    // line's routine (e.g. "hunt:") is still shown while later plain lines run.
    void debugOverlay(const DebugOverlay& v) override {
        ++overlays;
        command = v.command;
        if (!v.routine.empty()) routine = v.routine;
        random = v.random;
        shield = v.shield;
        scan = v.scan;
    }
    int overlays = 0;
    std::string command, routine, shield, scan;
    int random = 0;
    // Notes the prompt and whether it was masked, then returns whatever the HeadlessFrontEnd base
    // answers. Tests set that answer through its inputAnswer field.
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        bool masked) override {
        questions.push_back(prompt);
        maskedQuestions += masked ? 1 : 0;
        return HeadlessFrontEnd::inputBox(prompt, title, masked);
    }
    std::vector<std::string> calls;
    std::map<LabelId, std::string> labels;
    std::vector<std::string> questions;
    int maskedQuestions = 0;
};

// The fixed seed 4242 makes every random draw repeatable. The repair test replays the same seed in
// a separate BattleRandom to predict the outcomes.
struct DispatchBattle {
    DispatchBattle() {
        // fe is declared before ctx, so it is constructed first and destroyed after ctx. The
        // pointer stored here stays valid for the whole life of ctx.
        ctx.frontEnd = &fe;
        ctx.random.setFixedSeed(4242);
        BattleSettings& s = ctx.settings;
        s.maxDamage = 10;
        s.startFuel = 2500;
        s.deadQueenPenalty = 1000;
        // With these costs a missile takes ammo 30 to 20 and fuel 2500 to 2200, and a grenade
        // takes them to 25 and 2300. These are the numbers kLaunchCases expects.
        s.ammoCost[1] = 10;  // missile
        s.fuelCost[1] = 300;
        s.ammoCost[6] = 5;  // grenade
        s.fuelCost[6] = 200;
        s.ammoCost[2] = 2;  // mine
        s.ammoCost[5] = 2;  // cloak per click
        s.fuelCost[5] = 10;
        // With maxDamage 10, a shield-up missile does 0.9 × 10 = 9 self-damage and a grenade does
        // 0.7 × 10 = 7. burnSet then raises the burn rate from 1 to 10 or to 19.
        s.damageSet[2] = 0.9f;   // missile direct, shield down
        s.damageSet[22] = 0.7f;  // grenade direct, shield down
        s.burnSet[2] = 9;
        s.burnSet[23] = 18;
        // Each fuel-system mishap during repairs adds 6 to the burn rate, so the repair test
        // expects 1 + 6 × burns.
        s.burnSet[21] = 6;  // failed repair
        s.markedUnit = 1;
        ctx.state.unitCount = 2;
        ctx.state.running = 1;
        // Summary log lines begin with this label followed by the unit name, as in "Click:  7
        // #01 Alpha ...".
        ctx.state.clickLabel = "Click:  7     ";
        // Slot 1 stands at x = 13 × 11 = 143, y = 120, and slot 2 at x = 156. The tests treat
        // grid[10][11] as unit 1's own cell and grid[9][11] as the cell north of it.
        for (int slot = 1; slot <= 2; ++slot) {
            Unit& u = ctx.units[slot];
            u.dead = 0;
            u.name = slot == 1 ? "#01 Alpha     " : "#02 Bravo     ";
            u.x = static_cast<int16_t>(13 * (10 + slot));
            u.y = 12 * 10;
            u.heading = kNorth;
            u.fuel = 2500;
            u.ammo = 30;
            u.burnRate = 1;
            u.lineNumber = 1;
            // Default codes are "41091" and "41092". Tests expect "41091" to remain when an iff
            // code line is ignored or stopped by the password guard.
            u.iffCode = "4109" + std::to_string(slot);
        }
        ctx.state.currentUnit = 1;
    }

    Unit& unit() { return ctx.units[1]; }

    // Runs one prepared line as the line fetch would hand it over.
    void run(const std::string& line, int slot = 1) {
        // Each call starts with lineRecognized and turnEnded cleared, so no recognition or turn
        // state leaks from the previous line. Tests that need a preset flag call do_action
        // directly instead.
        ctx.state.currentUnit = static_cast<int16_t>(slot);
        ctx.state.currentLine = line;
        ctx.state.lineRecognized = 0;
        ctx.state.turnEnded = 0;
        do_action(ctx);
    }

    // Stores program lines from line 1 on.
    void program(const std::vector<std::string>& lines, int slot = 1) {
        // Lines are stored from index 1, matching unit line numbers that start at 1; index 0 is
        // left untouched.
        for (size_t i = 0; i < lines.size(); ++i) ctx.units[slot].programLines[i + 1] = lines[i];
    }

    // Debug mode with tracing on for unit 1.
    void trace() {
        // Both flags are needed: a recognition test shows that debugMarked alone, or debugOn on
        // another unit, records nothing.
        ctx.settings.debugMarked = true;
        unit().debugOn = 1;
    }

    DispatchFrontEnd fe;
    BattleContext ctx;
};

}  // namespace mandibax::test
