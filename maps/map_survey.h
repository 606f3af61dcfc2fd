// What a battle on a map will meet: its start cells, flags, mines and how
// much of its border the map itself closes. The map editor shows it while
// the map is painted.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mandibax {

struct MapSurvey {
    std::array<int, 11> numberedStarts{};   // cells per unit 1..10 ("I".."R"); index 0 unused
    int plainStarts = 0;                    // "Z"
    int flags = 0;
    int mines = 0;
    int openBorderCells = 0;                // border cells that hold no barrier object
    int borderFlagsAndMines = 0;            // of those, the ones a battle keeps open: flags and mines
};

MapSurvey survey_map(std::string_view cells);

// How many units of a battle of `units` units the map's start cells can
// take: the plain starts and the units among them that have a numbered
// start. Units beyond it keep their built-in start places.
int usable_starts(const MapSurvey& survey, int units);

// "1-3, 5, 7-10": the units that have a numbered start; empty for none.
std::string numbered_units_text(const MapSurvey& survey);

}  // namespace mandibax
