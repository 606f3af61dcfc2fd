#include "interpreter/debug_commands.h"

#include <string>

#include "base/text_format.h"
#include "base/debug_trace.h"

namespace mandibax {

void write_record(BattleContext& ctx, std::string_view head, std::string_view tail) {
    if (!debug_wanted(ctx)) return;
    std::string& line = ctx.state.debugLine;
    line.assign(head);
    line.append(tail);
    recordit(ctx);
}

bool password_guard(BattleContext& ctx) {
    BattleState& st = ctx.state;
    st.lineRecognized = 1;
    if (!marked_unit_running(ctx)) return true;
    std::string_view line = trim_blanks(st.currentLine);
    std::string_view expected = line.size() > 9 ? trim_blanks(line.substr(9)) : std::string_view();
    // The answer is never shown: the question box masks what is typed.
    std::string answer =
        ctx.fe()
            .inputBox("This Zibbit is password protected.. Enter Password to continue:", "Password", true)
            .value_or(std::string());
    if (answer == expected) {
        ctx.debugPasswordGiven = true;
        return true;
    }
    ctx.fe().messageBox(
        "Debug on: Password Required! Security and file passwords do not match. Battle "
        "Terminating.");
    st.running = 0;
    return false;
}

void debug_on(BattleContext& ctx) {
    ctx.state.lineRecognized = 1;
    // Recorded before tracing starts, so only kept when it was already on.
    record_debug(ctx, "Debug mode on for " + ctx.current().name);
    ctx.current().debugOn = 1;
}

void debug_off(BattleContext& ctx) {
    ctx.state.lineRecognized = 1;
    ctx.current().debugOn = 0;
}

void show_marked_line(BattleContext& ctx) {
    // do_action has already moved on: the line being run is the one before.
    ctx.fe().markedUnitLine(ctx.current().lineNumber - 1);
}

void show_debug_overlay(BattleContext& ctx) {
    const Unit& u = ctx.current();
    const std::string& line = ctx.state.currentLine;
    DebugOverlay values;
    values.command = line;
    if (line.find(':') != std::string::npos) values.routine = line;
    values.random = u.randomValue;
    values.shield = u.shield == 1 ? "on" : "off";
    values.scan = u.lastScan;
    ctx.fe().debugOverlay(values);
}

}  // namespace mandibax
