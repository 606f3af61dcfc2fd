// bfield.dat, the catalogue of map backgrounds: one background per line in
// fixed columns (title 1-25, then the pictures for 640x480, 800x600 and
// 1024x768 in columns 25-39, 40-54 and 55-69).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mandibax {

constexpr const char* kBackgroundCatalogueName = "bfield.dat";
constexpr const char* kDefaultBackgroundTitle = "Blue Coblestone";

// The lines of bfield.dat in the game folder; empty when it cannot be read.
std::vector<std::string> read_background_catalogue(const std::string& folder);

// The titles of the background list: each line's first 25 characters,
// trimmed (blank lines left out).
std::vector<std::string> background_titles(const std::vector<std::string>& lines);

// The picture file a catalogue line gives for a window size (1..3), trimmed.
std::string background_picture_field(std::string_view line, int windowSize);

struct BackgroundChoice {
    std::string title;     // the title in force ("Blue Coblestone" when none was chosen)
    std::string picture;   // picture file as the catalogue names it; empty when none matched
};

// The search of the catalogue for a title: with no title chosen the default
// background is taken; otherwise every line containing the title (any letter
// case) gives its picture for the window size, the last such line winning.
BackgroundChoice choose_background(const std::vector<std::string>& lines, const std::string& title,
                                  int windowSize);

// Where a catalogue picture lives in the game folder; empty for no picture.
std::string background_picture_path(const std::string& folder, const std::string& picture);

}  // namespace mandibax
