// Program files: the enciphered form the editor writes, the older numeric
// form that is still read, and what the editor needs to open either.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_limits.h"

namespace mandibax {

inline constexpr std::string_view kProgramMarker = "<v4ai>";
inline constexpr std::string_view kLegacyMarker = "<start>";
constexpr size_t kCipherLineLength = 75;
// The numeric form's offset line holds the decoding offset plus this number.
constexpr int kLegacyOffsetBase = 2718;

inline constexpr std::string_view kAccessDenied = "Access denied...";
inline constexpr std::string_view kErrorLoading = "Error loading file...";

enum class ProgramForm { Enciphered, Legacy };

// A program file's content after the marker, deciphered or decoded: every
// character, line ends included.
struct ProgramText {
    ProgramForm form = ProgramForm::Enciphered;
    std::string text;
};

// Reads the program file at `path` ("\" separators and case-blind names
// allowed). Nothing when it cannot be read (`reason` then says why, when the
// file itself could not be read: missing, not a regular file, larger than
// kMaxProgramFileBytes), holds no marker, or a group of the numeric form does
// not decode. A cipher text that does not decipher comes back as it is, like
// every other use of the cipher.
std::optional<ProgramText> read_program_file(const std::string& path, std::string* reason = nullptr);

// The program lines of a file's text. Enciphered form: CR LF, LF or a lone
// CR ends a line. Numeric form: LF is dropped and CR ends a line. Text after the
// last line end is not a line.
std::vector<std::string> program_lines(const ProgramText& program);

// The file content for a program text: the marker line, then the cipher of
// the text followed by CR LF, in lines of 75 characters, all ended by CR LF.
std::string program_file_content(std::string_view programText);
// Writes that content over `path` by way of a temporary file and a rename,
// so a failed write never leaves half a file. False on failure, with the
// reason in `error`.
bool write_program_file(const std::string& path, std::string_view programText, std::string& error);

// The master password that opens every protected program, unless the
// player's settings change or clear it.
inline constexpr std::string_view kDefaultMasterPassword = "swarm";

// A file as the editor opens it: its text and the password protecting it
// (empty when none).
struct EditorProgram {
    std::string text;
    std::string password;
};
// The largest file the editor opens: the bound of every program file reader.
constexpr size_t kMaxEditorFileBytes = kMaxProgramFileBytes;
// Stricter than the loader: nothing for a cipher text that does not decipher
// (a truncated or damaged file; `reason` then says so), so the editor never
// shows cipher text as if it were the program.
std::optional<EditorProgram> read_program_for_editor(const std::string& path, std::string* reason = nullptr);

// The names of the program files (".ai", any case) of a folder, lower-cased
// and sorted, as the setup screen lists them.
std::vector<std::string> program_file_names(const std::string& folder);

// Where the editor finds a program's password: the first "password"
// anywhere in the text, in any case, even inside a comment. npos when none.
size_t password_mention(std::string_view programText);

// Whether an answer opens a program protected by `password`: both trimmed of
// blanks and compared case-blind.
// It also opens when it is the master password (the "Master_Password=" setting
// of loadlist.dat; an empty setting turns the master password off).
bool password_accepted(std::string_view password, std::string_view answer,
                       std::string_view masterPassword = kDefaultMasterPassword);

// The editor's open: the program text, kAccessDenied when the password asked
// for by `getpassword` is refused, kErrorLoading when the file cannot be read,
// empty text for a blank name. `getpassword` is asked only for a protected file.
std::string getaifile(const std::string& aifile, const std::function<std::string()>& getpassword,
                      std::string_view masterPassword = kDefaultMasterPassword);

}  // namespace mandibax
