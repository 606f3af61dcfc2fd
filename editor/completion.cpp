/*
 * Provides the command box's word completion. read_search_list joins the trimmed lines of
 * syntax.dat into one string with '*' after each line, and completion_entry walks its fields with
 * ExtractArgument to find the first match.
 */
#include "editor/completion.h"

#include <algorithm>
#include <filesystem>

#include "base/file_io.h"
#include "base/game_folder.h"
#include "base/text_format.h"

namespace mandibax {

std::string ExtractArgument(int ArgNum, std::string_view srchstr, std::string_view Delim) {
    if (ArgNum < 1) return {};
    if (Delim.empty()) return ArgNum == 1 ? std::string(srchstr) : std::string();
    size_t start = 0;
    for (int field = 1; field < ArgNum; ++field) {
        size_t at = srchstr.find(Delim, start);
        // A field number beyond the last field gives an empty string.
        if (at == std::string_view::npos) return {};
        start = at + Delim.size();
    }
    size_t end = srchstr.find(Delim, start);
    return std::string(srchstr.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string read_search_list(const std::string& folder) {
    std::string path = find_in_folder(folder, "syntax.dat");
    std::error_code ec;
    // A missing or non-regular file, one over the size limit, or any filesystem error gives an
    // empty list.
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxWordListBytes || ec)
        return {};
    std::optional<std::string> bytes = read_whole_file(path);
    if (!bytes) return {};
    std::string list;
    for (const std::string& line : split_lines(*bytes)) {
        list += trim_blanks(line);
        // Every line, blank ones included, is followed by a delimiter, so the list always ends
        // with one.
        list += kCompletionDelimiter;
    }
    return list;
}

std::optional<std::string> completion_entry(std::string_view boxText, std::string_view searchList,
                                            char delimiter) {
    if (boxText.empty()) return std::nullopt;
    const std::string_view delim(&delimiter, 1);
    // Fields are the delimiter count plus one. For example, "MOVE*FIRE*" gives 3 fields, and the
    // third, empty one is skipped by the empty-entry test.
    const int n = static_cast<int>(std::count(searchList.begin(), searchList.end(), delimiter)) + 1;
    for (int i = 1; i <= n; ++i) {
        std::string entry = ExtractArgument(i, searchList, delim);
        // A box holding "FI" matches "FIRE", but "IR" does not, because the first characters
        // differ.
        if (!entry.empty() && entry[0] == boxText[0] && entry.find(boxText) != std::string::npos) return entry;
    }
    return std::nullopt;
}

}  // namespace mandibax
