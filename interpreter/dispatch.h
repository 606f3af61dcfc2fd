// The dispatcher: runs one prepared line of the current unit.
#pragma once

#include <string>

#include "base/battle_context.h"
#include "interpreter/line_patterns.h"

namespace mandibax {

void do_action(BattleContext& ctx);
// The same for a line whose patterns are known already (line_patterns of
// BattleState.currentLine, trimmed), as the prepared-line cache keeps them.
void do_action(BattleContext& ctx, PatternSet patterns);

// The line a first pass leaves for the next (a met condition's command),
// remembered with its patterns: for a line without variables it is the same
// every time the line runs.
struct PatternMemo {
    std::string text;
    PatternSet patterns = 0;
    bool known = false;
};
// do_action for a kept line, whose second pass's patterns are looked up in
// `next` and kept there.
void do_action(BattleContext& ctx, PatternSet patterns, PatternMemo& next);

// Runs a compiled "if value" line (value_test.h) whose comparison, read
// where the full preparation reads its variables, came out as `holds`, and
// whose command reads `command`: the same as do_action on its joined text.
// BattleState.currentLine is written only when the command runs.
struct ValueTest;
void do_value_test(BattleContext& ctx, const ValueTest& test, bool holds, const std::string& command);

// How the dispatcher judges the line it has just run (BattleState.currentLine,
// BattleState.lineRecognized and the stored line Unit.lineNumber now names),
// as debug mode reports it.
enum class LineRecognition {
    Unrecognized,    // "??? Unrecognized command ???"
    Recognized,
    IfMissingThen,   // "??? IF statement missing THEN ???"
    IfMissingValue,  // "??? Advanced IF statement missing variables without VALUE keyword ..."
};
LineRecognition line_recognition(const BattleContext& ctx);

}  // namespace mandibax
