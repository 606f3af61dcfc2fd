// What the map preview of the setup screen draws: one filled box per coloured
// cell over the background picture. The drawing itself belongs to the desktop.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace mandibax {

// Geometry in twips.
constexpr int kPreviewWidth = 2775;
constexpr int kPreviewHeight = 2055;
constexpr int kPreviewCellWidth = 60;
constexpr int kPreviewCellHeight = 62;

struct PreviewBox {
    int left, top;      // twips; kPreviewCellWidth x kPreviewCellHeight in size
    char code;
    uint32_t colour;    // 0xRRGGBB
};

// The boxes of a map's cells in row-major order; cells without a preview
// colour (blank floor, unknown codes, missing cells) draw nothing.
std::vector<PreviewBox> preview_boxes(std::string_view cells);

}  // namespace mandibax
