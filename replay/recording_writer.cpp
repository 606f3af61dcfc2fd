#include "replay/recording_writer.h"

#include <cstdio>

#include "base/file_io.h"
#include "base/game_folder.h"
#include "base/text_format.h"

namespace mandibax {

namespace {

const char* const kCrLf = "\r\n";

void line(std::string& out, const std::string& value) {
    out += value;
    out += kCrLf;
}

void slot_lines(std::string& out, const BattleContext& ctx, const Unit& u) {
    const int w = ctx.state.cellWidth;
    const int h = ctx.state.cellHeight;
    line(out, std::to_string(u.dead));
    line(out, std::to_string(u.heading));
    line(out, cell_position_text(u.x, w));
    line(out, cell_position_text(u.y, h));
    line(out, std::to_string(u.missileInFlight));
    line(out, std::to_string(u.missileHeading));
    line(out, cell_position_text(u.missileX, w));
    line(out, cell_position_text(u.missileY, h));
    line(out, std::to_string(u.grenadeInFlight));
    line(out, std::to_string(u.grenadeHeading));
    line(out, cell_position_text(u.grenadeX, w));
    line(out, cell_position_text(u.grenadeY, h));
    line(out, std::to_string(recorded_action_code(u)));
    line(out, u.name);
    line(out, std::to_string(u.ammo));
    line(out, std::to_string(u.damage));
    line(out, std::to_string(u.fuel));
    line(out, std::to_string(u.heat));
    line(out, std::to_string(u.score));
    line(out, std::to_string(u.burnRate));
    line(out, std::to_string(ctx.state.battleNumber));
}

}  // namespace

std::string cell_position_text(int pixels, int cellSize) {
    if (cellSize == 0) return "0";
    if (pixels % cellSize == 0) return std::to_string(pixels / cellSize);
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", static_cast<double>(pixels) / cellSize);
    return text;
}

int recorded_action_code(const Unit& u) {
    int code = 0;
    if (u.lineNumber >= 1 && static_cast<size_t>(u.lineNumber) < u.programLines.size()) {
        std::string text = lower_case(u.programLines[u.lineNumber]);
        if (text.find("discharge energy") != std::string::npos) code = 1;
        if (text.find("fire weapon") != std::string::npos) code = 2;
    }
    if (u.layingMines == 1) code = 3;
    return code;
}

std::string recording_header(const BattleContext& ctx) {
    std::string out;
    line(out, ctx.settings.mapFile);
    line(out, sign_blank(ctx.state.nodeX) + " ");
    line(out, sign_blank(ctx.state.nodeY) + " ");
    for (int s = 1; s <= kMaxUnits; ++s) line(out, ctx.units[s].programPath);
    line(out, "");
    return out;
}

std::string recording_snapshot(const BattleContext& ctx) {
    std::string out;
    out.reserve(2048);
    for (int s = 1; s <= kMaxUnits; ++s) slot_lines(out, ctx, ctx.units[s]);
    return out;
}

std::string recording_file_path(const BattleContext& ctx) {
    return find_in_folder(ctx.path, ctx.settings.recordFile);
}

void savemovie(BattleContext& ctx, int16_t click) {
    std::string snapshot = recording_snapshot(ctx) + kCrLf;
    std::string path = recording_file_path(ctx);
    if (click == 1 && ctx.state.battleNumber == 1) {
        // A new run replaces the old recording as a whole.
        // A recording that cannot be written is skipped without a word.
        std::string ignored;
        write_file_atomically(path, recording_header(ctx) + snapshot, ignored);
        return;
    }
    // Later clicks append; rewriting a growing recording every click would
    // cost far more than the battle. A crash can at most cut the last snapshot,
    // which readers treat as the end of the recording.
    if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
        std::fwrite(snapshot.data(), 1, snapshot.size(), f);
        std::fclose(f);
    }
}

std::string checked_recording_file_name(FrontEnd& fe, const std::string& name) {
    if (lower_case(name).find(".rec") != std::string::npos) return name;
    fe.messageBox("Recording files must end with the '.rec' extension.");
    return name + ".rec";
}

}  // namespace mandibax
