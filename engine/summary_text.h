// The fixed layouts of the summary: result lines, the map snapshot, the
// end-sequence lines and the lines of the multiple-battle totals.
#pragma once

#include <cstdint>
#include <string>

#include "base/battle_context.h"

namespace mandibax {

constexpr int kRuleWidth = 116;

// 116 underscores and CR LF.
std::string rule_line();

// The head of the results block; without the battle number in a tournament.
std::string results_header(const BattleContext& ctx);
std::string result_line(int place, const Unit& u, int64_t teamTotal);

// The arena as text, with its legend.
std::string mapSnapshot(const BattleContext& ctx);
char snapshot_character(const BattleContext& ctx, int row, int column);

std::string end_sequence_lines();

std::string totals_header();
std::string total_line(int place, const Unit& u, int64_t teamTotal);
std::string totals_footer();

}  // namespace mandibax
