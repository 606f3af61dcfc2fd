// What each character of a map stands for: grid size, start cells, the
// pictures that draw it and its colour in the map preview.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mandibax {

constexpr int kMapWidth = 45;
constexpr int kMapHeight = 32;
constexpr int kMapCellCount = kMapWidth * kMapHeight;   // 1440

// Picture numbers of the 640x480 set; the larger sets add 100 and 200.
constexpr int kPictureBorder = 26;
constexpr int kPictureShadow = 40;
constexpr int kPictureSpawn = 21;
constexpr int kPictureFlag = 16;
constexpr int kPictureMine = 22;
constexpr int kPictureNode = 93;
constexpr int kPictureBlankFloor = 87;

// The code of cell (row, column); cells beyond a short text read as "0".
char map_code(std::string_view cells, int row, int column);

bool is_border_cell(int row, int column);
// "H", "V" and "1".."8": the codes drawn as barrier objects.
bool is_barrier_object(char code);
// "Z" and "I".."R": cells where units are placed.
bool is_start_cell(char code);
// The unit a numbered start cell belongs to ("I" 1 .. "R" 10), 0 for others.
int start_cell_unit(char code);
// The picture a code is drawn with (640x480 set), or 0 when it has none.
int map_picture(char code);

// A preview colour as 0xRRGGBB, or nothing where the background shows.
std::optional<uint32_t> preview_colour(char code);

}  // namespace mandibax
