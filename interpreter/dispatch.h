// The dispatcher: runs one prepared line of the current unit.
#pragma once

#include "base/battle_context.h"
#include "interpreter/line_patterns.h"

namespace mandibax {

void do_action(BattleContext& ctx);
// The same for a line whose patterns are known already (line_patterns of
// BattleState.currentLine, trimmed), as the prepared-line cache keeps them.
void do_action(BattleContext& ctx, PatternSet patterns);

// Runs a compiled "if value" line (value_test.h) whose comparison, read
// where the full preparation reads its variables, came out as `holds`: the
// same as do_action on its joined text. BattleState.currentLine is written
// only when the command runs.
struct ValueTest;
void do_value_test(BattleContext& ctx, const ValueTest& test, bool holds);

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
