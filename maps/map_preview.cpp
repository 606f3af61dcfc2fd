#include "maps/map_preview.h"

#include "maps/map_codes.h"

namespace mandibax {

std::vector<PreviewBox> previewBoxes(std::string_view cells) {
    std::vector<PreviewBox> boxes;
    for (int row = 0; row < kMapHeight; ++row) {
        for (int column = 0; column < kMapWidth; ++column) {
            char code = mapCode(cells, row, column);
            if (auto colour = previewColour(code))
                boxes.push_back({kPreviewCellWidth * column, kPreviewCellHeight * row, code, *colour});
        }
    }
    return boxes;
}

}  // namespace mandibax
