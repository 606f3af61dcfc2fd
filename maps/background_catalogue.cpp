/*
 * Reads the background catalogue as lines and reads them by fixed columns: titles from the first
 * 25 characters, and picture names from one of three 15-character columns chosen by window size.
 * choose_background walks the lines to find the picture for a title, and background_picture_path
 * turns that picture name into a file in the game folder.
 */
#include "maps/background_catalogue.h"

#include <optional>

#include "base/file_io.h"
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

// Window sizes 2 and 3 pick entries 1 and 2; any other value, including 1, 0 or anything out of
// range, picks entry 0, so the index stays within 0..2.
int size_index(int windowSize) { return windowSize >= 2 && windowSize <= 3 ? windowSize - 1 : 0; }

std::string field(std::string_view line, size_t from, size_t width) {
    // A line that ends before `from` gives an empty field. substr clips a width that reaches past
    // the end, so a 30-character line read from column 24 gives its columns 24..29, trimmed.
    if (from >= line.size()) return {};
    return std::string(trim_blanks(line.substr(from, width)));
}

}  // namespace

std::vector<std::string> read_background_catalogue(const std::string& folder) {
    std::optional<std::string> text =
        read_whole_file(find_in_folder(folder, kBackgroundCatalogueName), nullptr, kMaxCatalogueBytes);
    return text ? split_lines(*text) : std::vector<std::string>();
}

std::vector<std::string> background_titles(const std::vector<std::string>& lines) {
    std::vector<std::string> titles;
    for (const std::string& line : lines) {
        std::string title = field(line, 0, kTitleWidth);
        if (!title.empty()) titles.push_back(title);
    }
    return titles;
}

std::string background_picture_field(std::string_view line, int windowSize) {
    return field(line, kPictureColumn[size_index(windowSize)], kPictureWidth);
}

BackgroundChoice choose_background(const std::vector<std::string>& lines, const std::string& title,
                                  int windowSize) {
    BackgroundChoice choice{title, {}};
    for (const std::string& line : lines) {
        // The title is tested on each line. With no title, the first line sets the default title
        // and picture, and later lines containing the default title replace its picture. With no
        // lines the loop does not run, and the title stays as passed and the picture stays empty.
        if (choice.title.empty()) {
            choice.title = kDefaultBackgroundTitle;
            choice.picture = kDefaultPictures[size_index(windowSize)];
        } else if (lower_case(line).find(lower_case(choice.title)) != std::string::npos) {
            choice.picture = background_picture_field(line, windowSize);
        }
    }
    return choice;
}

std::string background_picture_path(const std::string& folder, const std::string& picture) {
    // Leading slashes and backslashes are dropped, so "\sml_1.bmp" is looked up as "sml_1.bmp". A
    // name that is empty or made only of separators gives no path.
    size_t first = picture.find_first_not_of("\\/");
    if (first == std::string::npos) return {};
    return find_in_folder(folder, picture.substr(first));
}

}  // namespace mandibax
