/*
 * Builds the fixed-width text blocks of a battle summary, each line ending in CR LF and the blocks
 * framed by rule_line.
 */
#include "engine/summary_text.h"

#include "engine/scoring.h"
#include "base/text_format.h"

namespace mandibax {

std::string rule_line() { return std::string(kRuleWidth, '_') + "\r\n"; }

std::string results_header(const BattleContext& ctx) {
    std::string out;
    if (!ctx.state.tournamentMode) out += "\r\nBattle number: " + std::to_string(ctx.state.battleNumber) + "\r\n";
    return out + "\r\nBattle Results:\r\n" + rule_line();
}

std::string result_line(int place, const Unit& u, int64_t teamTotal) {
    // Field widths: name 13, damage 4, fuel 8, score 8, team 8, author 31; the two blanks before
    // Team: come from the separate " " and " Team: ".
    return std::string(result_place_label(place)) + fit_field(u.name, 13) + " Damage:" + number_field(u.damage, 4) +
           " Fuel:" + number_field(u.fuel, 8) + " Score: " + number_field(u.score, 8) + " " + " Team: " +
           number_field(teamTotal, 8) + " " + fit_field(u.author, 31) + "\r\n";
}

char snapshot_character(const BattleContext& ctx, int row, int column) {
    int16_t code = ctx.state.grid[row][column];
    // Codes 1..9 print as their digit and 10 as X, matching the legend's unit numbers; any code
    // not listed prints as a blank.
    if (code >= 1 && code <= 9) return static_cast<char>('0' + code);
    switch (code) {
        case 10: return 'X';
        case kCellBarrier: return '@';
        case kCellFlag: return 'F';
        case kCellMine: return 'M';
        case kCellEmpty:
            // Only an empty cell directly left or right of the node in its row becomes a bracket,
            // so the node's own cell shows between ( and ).
            if (row == ctx.state.nodeY && column == ctx.state.nodeX - 1) return '(';
            if (row == ctx.state.nodeY && column == ctx.state.nodeX + 1) return ')';
            return ' ';
        default: return ' ';
    }
}

std::string mapSnapshot(const BattleContext& ctx) {
    std::string out =
        "\r\n\r\nBattle Map Snapshot at end of round:\r\n"
        "F  = Flag \r\n"
        "M  = Mine \r\n"
        "( )= Strategy Node\r\n"
        "#  = Unit AI Number assigned in battle 1 thru 9 and X = 10 \r\n" +
        rule_line();
    // Row-major: kMapRows lines of kMapCols characters each.
    for (int row = 0; row < kMapRows; ++row) {
        for (int column = 0; column < kMapCols; ++column) out += snapshot_character(ctx, row, column);
        out += "\r\n";
    }
    return out;
}

std::string end_sequence_lines() { return "\r\n\r\n" + rule_line() + "End of Battle sequence\r\n" + rule_line() + "\r\n"; }

std::string totals_header() { return "\r\nMutiple Battle Total:\r\n" + rule_line(); }

std::string total_line(int place, const Unit& u, int64_t teamTotal) {
    return std::string(total_place_label(place)) + "place   Zibbit: " + fit_field(u.name, 14) +
           "   Total score: " + number_field(u.battleTotal, 11) + "    Team: " + std::to_string(teamTotal) +
           "\r\n";
}

std::string totals_footer() { return rule_line() + "\r\n"; }

}  // namespace mandibax
