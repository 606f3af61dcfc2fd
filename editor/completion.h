// The command box's word completion: the word list of syntax.dat and the
// field reader it is walked with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mandibax {

// The delimiter that ends every entry of a completion list.
constexpr char kCompletionDelimiter = '*';
// syntax.dat larger than this is no word list; it is left unread.
constexpr size_t kMaxWordListBytes = 1024 * 1024;

// Field `ArgNum` (from 1) of `srchstr`, fields separated by `Delim`: the whole
// text when it holds no delimiter, empty past the last field, and the last
// field runs to the end of the text.
std::string ExtractArgument(int ArgNum, std::string_view srchstr, std::string_view Delim);

// The completion list of the folder's syntax.dat: every line trimmed of
// blanks and followed by "*", in file order. Empty when the file is missing,
// unreadable or too large.
std::string read_search_list(const std::string& folder);

// The entry that completes what the command box holds: the first whose first
// character is the box's first character and which holds the box's text
// somewhere (case-sensitive). Nothing for an empty box or when none does.
std::optional<std::string> completion_entry(std::string_view boxText, std::string_view searchList,
                                            char delimiter = kCompletionDelimiter);

}  // namespace mandibax
