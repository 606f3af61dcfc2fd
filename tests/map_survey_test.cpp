// The map survey: what a battle on a map will meet.
#include <gtest/gtest.h>

#include "maps/map_codes.h"
#include "maps/map_file.h"
#include "maps/map_survey.h"

namespace mandibax {
namespace {

// Takes (column, row, code) triples, the reverse of the row-then-column order of the map file
// tests, and writes each code at row * kMapWidth + column.
std::string with_cells(std::string cells, std::initializer_list<std::tuple<int, int, char>> changes) {
    for (auto [column, row, code] : changes) cells[static_cast<size_t>(row * kMapWidth + column)] = code;
    return cells;
}

// Turns every border cell into a wall code, '1' on the top row and 'V' elsewhere, so the tests can
// check that both codes close the border.
std::string walled() {
    std::string cells = blank_map_cells();
    for (int row = 0; row < kMapHeight; ++row)
        for (int column = 0; column < kMapWidth; ++column)
            if (is_border_cell(row, column)) cells[row * kMapWidth + column] = row == 0 ? '1' : 'V';
    return cells;
}

TEST(MapSurvey, CountsStartsFlagsMinesAndTheOpenBorder) {
    MapSurvey blank = survey_map(blank_map_cells());
    // On a blank map every border cell is open: both full rows plus the two side cells of each row
    // between them.
    EXPECT_EQ(blank.openBorderCells, 2 * kMapWidth + 2 * (kMapHeight - 2));
    EXPECT_EQ(blank.plainStarts + blank.flags + blank.mines, 0);

    // (0, 5) puts a flag and (44, 9) a 'Z' start into the wall, and the bottom row gets a floor
    // and a mine. The mines are the two '9's on row 3 and the one on row 31.
    std::string cells = with_cells(walled(), {{3, 3, 'I'}, {4, 3, 'I'}, {5, 3, 'R'}, {6, 3, 'Z'}, {7, 3, 'S'},
                                              {8, 3, 'F'}, {9, 3, '9'}, {10, 3, '9'}, {0, 5, 'F'}, {44, 9, 'Z'},
                                              {20, 31, '0'}, {21, 31, '9'}});
    MapSurvey s = survey_map(cells);
    EXPECT_EQ(s.numberedStarts[1], 2);
    EXPECT_EQ(s.numberedStarts[10], 1);
    EXPECT_EQ(s.numberedStarts[2], 0);
    EXPECT_EQ(s.plainStarts, 2);   // "S" is no start the battle uses
    EXPECT_EQ(s.flags, 2);
    EXPECT_EQ(s.mines, 3);
    EXPECT_EQ(s.openBorderCells, 4);   // the flag, the start, the floor and the mine on the wall
    EXPECT_EQ(s.borderFlagsAndMines, 2);
    EXPECT_EQ(survey_map(walled()).openBorderCells, 0);
}

TEST(MapSurvey, UsableStartsCountPlainStartsAndNumberedStartsOfUnitsInTheBattle) {
    // The two 'I' cells count once, for unit 1. 'N' adds unit 6 once six units fight, the plain
    // 'Z' adds one, and the total is capped at the number of units.
    MapSurvey s = survey_map(with_cells(blank_map_cells(), {{1, 1, 'I'}, {2, 1, 'I'}, {3, 1, 'N'}, {4, 1, 'Z'}}));
    const struct {
        int units, usable;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 2}, {6, 3}, {10, 3}};
    for (const auto& c : cases) EXPECT_EQ(usable_starts(s, c.units), c.usable) << c.units << " units";
}

TEST(MapSurvey, NumberedUnitsAreListedAsRanges) {
    const struct {
        std::string codes;
        const char* text;
    } cases[] = {{"", ""}, {"I", "1"}, {"IJK", "1-3"}, {"IJLNOPR", "1-2, 4, 6-8, 10"}, {"RQ", "9-10"},
                 {"IJKLMNOPQR", "1-10"}};
    for (const auto& c : cases) {
        std::string cells = blank_map_cells();
        // Codes are written from index 100 in the given order, and the ranges come out sorted by
        // unit, so "RQ" gives "9-10".
        for (size_t k = 0; k < c.codes.size(); ++k) cells[100 + k] = c.codes[k];
        EXPECT_EQ(numbered_units_text(survey_map(cells)), c.text) << c.codes;
    }
}

}  // namespace
}  // namespace mandibax
