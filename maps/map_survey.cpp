/*
 * Counts the start cells, flags, mines and open border cells of a map in one pass over all 1440
 * cells. From those counts it works out how many of a battle's units can start on the map, and a
 * compact list of the units that have numbered starts.
 */
#include "maps/map_survey.h"

#include "maps/map_codes.h"

namespace mandibax {

MapSurvey survey_map(std::string_view cells) {
    MapSurvey s;
    for (int row = 0; row < kMapHeight; ++row)
        for (int column = 0; column < kMapWidth; ++column) {
            char code = map_code(cells, row, column);
            // A numbered start is counted under its unit: 'K' adds to numberedStarts[3].
            if (int unit = start_cell_unit(code)) ++s.numberedStarts[unit];
            if (code == 'Z') ++s.plainStarts;
            if (code == 'F') ++s.flags;
            if (code == '9') ++s.mines;
            if (!is_border_cell(row, column) || is_barrier_object(code)) continue;
            ++s.openBorderCells;
            if (code == 'F' || code == '9') ++s.borderFlagsAndMines;
        }
    return s;
}

int usable_starts(const MapSurvey& survey, int units) {
    int usable = survey.plainStarts;
    for (int unit = 1; unit <= 10 && unit <= units; ++unit)
        if (survey.numberedStarts[unit] > 0) ++usable;
    // For example, 2 plain starts, a 4-unit battle and numbered starts for units 1 and 6 give
    // usable 2 + 1 = 3, because unit 6 lies beyond the battle.
    return usable < units ? usable : units;
}

std::string numbered_units_text(const MapSurvey& survey) {
    std::string text;
    for (int unit = 1; unit <= 10; ++unit) {
        if (survey.numberedStarts[unit] == 0) continue;
        int last = unit;
        while (last < 10 && survey.numberedStarts[last + 1] > 0) ++last;
        if (!text.empty()) text += ", ";
        text += std::to_string(unit);
        if (last > unit) text += "-" + std::to_string(last);
        unit = last;
    }
    return text;
}

}  // namespace mandibax
