/*
 * Walks all 32 × 45 cells and makes a box for each code that has a preview colour, at 60 twips per
 * column and 62 per row. For example, row 31, column 44 lands at left 2640, top 1922, inside the
 * preview.
 */
#include "maps/map_preview.h"

#include "maps/map_codes.h"

namespace mandibax {

std::vector<PreviewBox> preview_boxes(std::string_view cells) {
    std::vector<PreviewBox> boxes;
    for (int row = 0; row < kMapHeight; ++row) {
        for (int column = 0; column < kMapWidth; ++column) {
            char code = map_code(cells, row, column);
            if (auto colour = preview_colour(code))
                boxes.push_back({kPreviewCellWidth * column, kPreviewCellHeight * row, code, *colour});
        }
    }
    return boxes;
}

}  // namespace mandibax
