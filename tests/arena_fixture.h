// A small open arena for the weapon, projectile and data link tests: units
// placed on chosen cells, the built-in tuning values and an empty log.
#pragma once

#include <string>
#include <vector>

#include "base/battle_context.h"
#include "tests/builtin_settings_values.h"
#include "tests/test_support.h"

namespace mandibax::test {

// A front end that writes down what it was asked to draw and play.
class RecordingFrontEnd : public FrontEnd {
public:
    void paintit(int role, int x, int y, int width, int height) override {
        calls.push_back("paint " + std::to_string(role) + " " + at(x, y, width, height));
    }
    void drawit(int x, int y, int width, int height) override {
        calls.push_back("erase " + at(x, y, width, height));
    }
    void saveScratch(int x, int y, int width, int height) override {
        calls.push_back("save " + at(x, y, width, height));
    }
    void restoreScratch(int x, int y, int width, int height) override {
        calls.push_back("restore " + at(x, y, width, height));
    }
    void sounds(SoundCue cue) override { calls.push_back("sound " + std::to_string(static_cast<int>(cue))); }
    std::vector<std::string> calls;

private:
    static std::string at(int x, int y, int width, int height) {
        return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
               std::to_string(height);
    }
};

struct Arena : TestBattle {
    explicit Arena(int units = 4) {
        useSlots(units);
        set_built_in_tuning(ctx.settings);
        for (auto& row : ctx.state.grid) row.fill(kCellEmpty);
        ctx.state.summary.clear();
    }

    Unit& place(int slot, int row, int col, int heading) {
        Unit& u = ctx.units[slot];
        u.x = static_cast<int16_t>(col * ctx.state.cellWidth);
        u.y = static_cast<int16_t>(row * ctx.state.cellHeight);
        u.heading = static_cast<int16_t>(heading);
        ctx.state.grid[row][col] = static_cast<int16_t>(slot);
        return u;
    }
    void set(int row, int col, int16_t code) { ctx.state.grid[row][col] = code; }
    int16_t code(int row, int col) const { return ctx.state.grid[row][col]; }
    int row(int y) const { return y / ctx.state.cellHeight; }
    int col(int x) const { return x / ctx.state.cellWidth; }

    // Makes `slot` the unit whose turn it is, running `line`.
    void turn(int slot, const std::string& line = "") {
        ctx.state.currentUnit = static_cast<int16_t>(slot);
        ctx.state.currentLine = line;
        ctx.state.turnEnded = ctx.state.lineRecognized = ctx.state.redrawRequest = 0;
    }

    // The in-flight fields as a launch leaves them.
    void launchMissile(int slot) {
        Unit& u = ctx.units[slot];
        u.missileInFlight = 1;
        u.missileX = u.x;
        u.missileY = u.y;
        u.missileHeading = u.heading;
    }
    void launchGrenade(int slot) {
        Unit& u = ctx.units[slot];
        u.grenadeInFlight = 1;
        u.grenadeX = u.x;
        u.grenadeY = u.y;
        u.grenadeHeading = u.heading;
        u.grenadeSteps = 0;
        if (u.grenadeFuse < 2) u.grenadeFuse = 2;
    }

    // The play-by-play lines written so far, without their click label.
    std::vector<std::string> log() const {
        std::vector<std::string> lines;
        const std::string& s = ctx.state.summary;
        const std::string label = ctx.state.clickLabel + " ";
        for (size_t from = 0; from < s.size();) {
            size_t end = s.find("\r\n", from);
            if (end == std::string::npos) end = s.size();
            std::string line = s.substr(from, end - from);
            lines.push_back(line.rfind(label, 0) == 0 ? line.substr(label.size()) : "?" + line);
            from = end + 2;
        }
        return lines;
    }
};

}  // namespace mandibax::test
