#include "maps/background_catalogue.h"

#include <fstream>

#include "base/game_folder.h"
#include "base/text_format.h"

namespace mandibax {
namespace {

constexpr size_t kTitleWidth = 25;
constexpr size_t kPictureWidth = 15;
// Start of each window size's picture column (0-based); the first overlaps
// the title's last, always blank, column.
constexpr size_t kPictureColumn[3] = {24, 39, 54};
const char* const kDefaultPictures[3] = {"\\sml_1.bmp", "\\med_1.bmp", "\\lrg_1.bmp"};

int sizeIndex(int windowSize) { return windowSize >= 2 && windowSize <= 3 ? windowSize - 1 : 0; }

std::string field(std::string_view line, size_t from, size_t width) {
    if (from >= line.size()) return {};
    return std::string(trimBlanks(line.substr(from, width)));
}

}  // namespace

std::vector<std::string> readBackgroundCatalogue(const std::string& folder) {
    std::vector<std::string> lines;
    std::ifstream in(findInFolder(folder, kBackgroundCatalogueName), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> backgroundTitles(const std::vector<std::string>& lines) {
    std::vector<std::string> titles;
    for (const std::string& line : lines) {
        std::string title = field(line, 0, kTitleWidth);
        if (!title.empty()) titles.push_back(title);
    }
    return titles;
}

std::string backgroundPictureField(std::string_view line, int windowSize) {
    return field(line, kPictureColumn[sizeIndex(windowSize)], kPictureWidth);
}

BackgroundChoice chooseBackground(const std::vector<std::string>& lines, const std::string& title,
                                  int windowSize) {
    BackgroundChoice choice{title, {}};
    for (const std::string& line : lines) {
        if (choice.title.empty()) {
            choice.title = kDefaultBackgroundTitle;
            choice.picture = kDefaultPictures[sizeIndex(windowSize)];
        } else if (lowerCase(line).find(lowerCase(choice.title)) != std::string::npos) {
            choice.picture = backgroundPictureField(line, windowSize);
        }
    }
    return choice;
}

std::string backgroundPicturePath(const std::string& folder, const std::string& picture) {
    size_t first = picture.find_first_not_of("\\/");
    if (first == std::string::npos) return {};
    return findInFolder(folder, picture.substr(first));
}

}  // namespace mandibax
