#include "engine/summary_text.h"

#include "engine/scoring.h"
#include "base/text_format.h"

namespace mandibax {

std::string ruleLine() { return std::string(kRuleWidth, '_') + "\r\n"; }

std::string resultsHeader(const BattleContext& ctx) {
    std::string out;
    if (!ctx.state.tournamentMode) out += "\r\nBattle number: " + std::to_string(ctx.state.battleNumber) + "\r\n";
    return out + "\r\nBattle Results:\r\n" + ruleLine();
}

std::string resultLine(int place, const Unit& u, int64_t teamTotal) {
    return std::string(resultPlaceLabel(place)) + fitField(u.name, 13) + " Damage:" + numberField(u.damage, 4) +
           " Fuel:" + numberField(u.fuel, 8) + " Score: " + numberField(u.score, 8) + " " + " Team: " +
           numberField(teamTotal, 8) + " " + fitField(u.author, 31) + "\r\n";
}

char snapshotCharacter(const BattleContext& ctx, int row, int column) {
    int16_t code = ctx.state.grid[row][column];
    if (code >= 1 && code <= 9) return static_cast<char>('0' + code);
    switch (code) {
        case 10: return 'X';
        case kCellBarrier: return '@';
        case kCellFlag: return 'F';
        case kCellMine: return 'M';
        case kCellEmpty:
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
        ruleLine();
    for (int row = 0; row < kMapRows; ++row) {
        for (int column = 0; column < kMapCols; ++column) out += snapshotCharacter(ctx, row, column);
        out += "\r\n";
    }
    return out;
}

std::string endSequenceLines() { return "\r\n\r\n" + ruleLine() + "End of Battle sequence\r\n" + ruleLine() + "\r\n"; }

std::string totalsHeader() { return "\r\nMutiple Battle Total:\r\n" + ruleLine(); }

std::string totalLine(int place, const Unit& u, int64_t teamTotal) {
    return std::string(totalPlaceLabel(place)) + "place   Zibbit: " + fitField(u.name, 14) +
           "   Total score: " + numberField(u.battleTotal, 11) + "    Team: " + std::to_string(teamTotal) +
           "\r\n";
}

std::string totalsFooter() { return ruleLine() + "\r\n"; }

}  // namespace mandibax
