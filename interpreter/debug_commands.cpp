#include "interpreter/debug_commands.h"

#include <string>

#include "engine/text_format.h"
#include "interpreter/debug_recorder.h"

namespace mandibax {

bool wants_record(const BattleContext& ctx) {
    const int slot = ctx.state.currentUnit;
    return slot == ctx.settings.markedUnit && ctx.units[slot].debugOn == 1;
}

void write_record(BattleContext& ctx, std::string_view head, std::string_view tail) {
    if (!wants_record(ctx)) return;
    std::string& line = ctx.state.debugLine;
    line.assign(head);
    line.append(tail);
    recordit(ctx);
}

bool password_guard(BattleContext& ctx) {
    BattleState& st = ctx.state;
    st.lineRecognized = 1;
    if (!ctx.settings.debugMarked || st.currentUnit != ctx.settings.markedUnit) return true;
    std::string_view line = trimBlanks(st.currentLine);
    std::string_view expected = line.size() > 9 ? trimBlanks(line.substr(9)) : std::string_view();
    // The answer is never shown: the question box masks what is typed.
    std::string answer =
        ctx.fe()
            .inputBox("This Zibbit is password protected.. Enter Password to continue:", "Password", true)
            .value_or(std::string());
    if (answer == expected) return true;
    ctx.fe().messageBox(
        "Debug on: Password Required! Security and file passwords do not match. Battle "
        "Terminating.");
    st.running = 0;
    return false;
}

void update_debug_overlay(BattleContext& ctx) {
    const BattleState& st = ctx.state;
    // The overlay exists only in debug mode; elsewhere there is nothing to update.
    if (!ctx.settings.debugMarked || st.currentUnit != ctx.settings.markedUnit) return;
    const Unit& u = ctx.units[st.currentUnit];
    FrontEnd& fe = ctx.fe();
    fe.setLabel(LabelId::DebugCommand, st.currentLine);
    if (st.currentLine.find(':') != std::string::npos) fe.setLabel(LabelId::DebugRoutine, st.currentLine);
    fe.setLabel(LabelId::DebugRandom, std::to_string(u.randomValue));
    fe.setLabel(LabelId::DebugShield, u.shield == 1 ? "on" : "off");
    fe.setLabel(LabelId::DebugScan, u.lastScan);
}

void debug_on(BattleContext& ctx) {
    ctx.state.lineRecognized = 1;
    write_record(ctx, "Debug mode on for ", ctx.current().name);
    ctx.current().debugOn = 1;
}

void debug_off(BattleContext& ctx) {
    ctx.state.lineRecognized = 1;
    ctx.current().debugOn = 0;
}

}  // namespace mandibax
