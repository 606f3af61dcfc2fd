// The fixed layouts of the summary: result lines, the map snapshot, the
// end-sequence lines and the lines of the multiple-battle totals.
#pragma once

#include <cstdint>
#include <string>

#include "base/battle_context.h"

namespace mandibax {

constexpr int kRuleWidth = 116;

// 116 underscores and CR LF.
std::string ruleLine();

// The head of the results block; without the battle number in a tournament.
std::string resultsHeader(const BattleContext& ctx);
std::string resultLine(int place, const Unit& u, int64_t teamTotal);

// The arena as text, with its legend.
std::string mapSnapshot(const BattleContext& ctx);
char snapshotCharacter(const BattleContext& ctx, int row, int column);

std::string endSequenceLines();

std::string totalsHeader();
std::string totalLine(int place, const Unit& u, int64_t teamTotal);
std::string totalsFooter();

}  // namespace mandibax
