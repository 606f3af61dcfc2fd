/*
 * Reads program files in both forms, writes them in the enciphered form, and opens them for the
 * editor together with their passwords. read_program splits a file into lines and finds the first
 * marker line. It then either deciphers the lines after that marker or decodes them from the
 * numeric form. read_program_file passes the result on; read_program_for_editor also refuses
 * cipher text that does not decipher and extracts the password. getaifile joins reading and
 * password checking for the editor's open.
 */
#include "editor/program_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "editor/cipher.h"
#include "base/file_io.h"
#include "base/file_limits.h"
#include "base/game_folder.h"
#include "base/text_format.h"

namespace mandibax {
namespace {

namespace fs = std::filesystem;

constexpr size_t kLegacyGroupWidth = 4;
constexpr char kCr = '\r';
constexpr char kLf = '\n';

std::optional<std::string> read_program_bytes(const std::string& path, std::string* reason) {
    // A blank path returns nothing and leaves `reason` untouched.
    if (trim_blanks(path).empty()) return std::nullopt;
    std::string real = find_in_folder("", path);
    std::string why;
    std::optional<std::string> bytes = read_whole_file(real, &why, kMaxProgramFileBytes);
    // A missing file needs no reason beyond the game's own message.
    if (!bytes && reason && why != error_text(ENOENT)) *reason = why;
    return bytes;
}

// Lines of a file; CR LF, LF and a lone CR all end a line.
std::vector<std::string_view> file_lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != kCr && bytes[i] != kLf) continue;
        lines.push_back(bytes.substr(start, i - start));
        // CR LF counts as one line end; "a\r\r\nb" gives "a", "" and "b".
        if (bytes[i] == kCr && i + 1 < bytes.size() && bytes[i + 1] == kLf) ++i;
        start = i + 1;
    }
    // Unlike program_lines, this keeps text after the last line end as a line.
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

bool is_marker(std::string_view line, std::string_view marker) {
    // The markers are lower-case, so a marker line matches in any case and with blanks around it.
    return lower_case(trim_blanks(line)) == marker;
}

// A whole number, blanks around it allowed.
std::optional<long> whole_number(std::string_view text) {
    text = trim_blanks(text);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // At most nine digits after the sign, so the value stays below a billion and fits even a
    // 32-bit long; an empty or sign-only text is no number.
    if (i == text.size() || text.size() - i > 9) return std::nullopt;
    long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// The numeric form: an offset line, then groups of four columns, each the
// offset minus a character code; a blank group is code 0.
std::optional<std::string> decode_legacy(const std::vector<std::string_view>& lines, size_t first) {
    if (first >= lines.size()) return std::nullopt;
    std::optional<long> offsetLine = whole_number(lines[first]);
    if (!offsetLine) return std::nullopt;
    // Example: an offset line of 2818 gives offset 100, a group "  35" then gives code 65, and a
    // blank group gives code 0.
    long offset = *offsetLine - kLegacyOffsetBase;
    std::string text;
    for (size_t k = first + 1; k < lines.size(); ++k) {
        std::string_view line = lines[k];
        // A group starts every four columns; a shorter last group still counts, and one code
        // outside 0 to 255 rejects the whole text.
        for (size_t g = 0; g < line.size(); g += kLegacyGroupWidth) {
            std::string_view group = line.substr(g, kLegacyGroupWidth);
            long code = 0;
            if (!trim_blanks(group).empty()) {
                std::optional<long> n = whole_number(group);
                if (!n) return std::nullopt;
                code = offset - *n;
            }
            if (code < 0 || code > 255) return std::nullopt;
            text += static_cast<char>(code);
        }
    }
    return text;
}

// Joins the lines with nothing between them, so the 75-character cipher lines become one cipher
// text again.
std::string joined(const std::vector<std::string_view>& lines, size_t first) {
    size_t size = 0;
    for (size_t k = first; k < lines.size(); ++k) size += lines[k].size();
    std::string text;
    text.reserve(size);
    for (size_t k = first; k < lines.size(); ++k) text += lines[k];
    return text;
}

// The password of an enciphered program: after the first "password"
// anywhere in the text, up to the next CR.
std::string password_in_text(const std::string& text) {
    std::string lowered = lower_case(text);
    size_t at = password_mention(lowered);
    // The password starts nine characters past the mention, after "password" and one separator:
    // "password: abc" yields "abc". Because the text was lower-cased first, the password comes
    // back lower-case, which the case-blind check ignores. With no CR after it, the rest of the
    // text is taken.
    if (at == std::string::npos || at + 9 > lowered.size()) return {};
    size_t end = lowered.find(kCr, at + 9);
    return std::string(trim_blanks(std::string_view(lowered).substr(at + 9, end - (at + 9))));
}

// The password of a numeric-form program: the last line that begins with
// "password", from its tenth character on.
std::string password_in_lines(const std::vector<std::string>& lines) {
    std::string password;
    for (const std::string& line : lines) {
        std::string_view trimmed = trim_blanks(line);
        // Each matching line overwrites the one before, so the last one wins; a line of nine
        // characters or fewer gives an empty password.
        if (lower_case(trimmed).rfind("password", 0) != 0) continue;
        password = trimmed.size() > 9 ? std::string(trimmed.substr(9)) : std::string();
    }
    return password;
}

struct ReadProgram {
    std::optional<ProgramText> program;
    bool cipherRefused = false;   // the cipher text did not decipher
};

ReadProgram read_program(const std::string& path, std::string* reason) {
    std::optional<std::string> bytes = read_program_bytes(path, reason);
    if (!bytes) return {};
    std::vector<std::string_view> lines = file_lines(*bytes);
    // The first marker line decides the form; lines before it are ignored.
    for (size_t k = 0; k < lines.size(); ++k) {
        if (is_marker(lines[k], kProgramMarker)) {
            std::string cipher = joined(lines, k + 1);
            std::optional<std::string> plain = try_decipher(cipher);
            // A refused cipher comes back as the cipher text with the flag set; read_program_file
            // drops the flag, while read_program_for_editor refuses the file.
            const bool refused = !plain;
            return {ProgramText{ProgramForm::Enciphered, plain ? std::move(*plain) : std::move(cipher)}, refused};
        }
        if (is_marker(lines[k], kLegacyMarker)) {
            std::optional<std::string> text = decode_legacy(lines, k + 1);
            // A numeric form with any bad group yields no program at all, not a partial text.
            if (!text) return {};
            return {ProgramText{ProgramForm::Legacy, std::move(*text)}, false};
        }
    }
    return {};
}

}  // namespace

size_t password_mention(std::string_view programText) {
    return lower_case(programText).find("password");
}

std::vector<std::string> program_file_names(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // Any error, whether opening the folder or stepping through it, ends the listing with the
    // names found so far.
    for (auto it = fs::directory_iterator(folder.empty() ? "." : folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string name = lower_case(it->path().filename().string());
        // The length check leaves out a file named only ".ai".
        if (name.size() > 3 && name.ends_with(".ai") && it->is_regular_file(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<ProgramText> read_program_file(const std::string& path, std::string* reason) {
    return read_program(path, reason).program;
}

std::vector<std::string> program_lines(const ProgramText& program) {
    std::vector<std::string> lines;
    std::string current;
    const std::string& text = program.text;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        bool ends = false;
        if (program.form == ProgramForm::Legacy) {
            // In the numeric form every LF is dropped, so only CR ends a line.
            if (c == kLf) continue;
            ends = c == kCr;
        } else if (c == kCr) {
            // CR LF, LF or a lone CR: a text is read the same whichever it uses.
            if (i + 1 < text.size() && text[i + 1] == kLf) continue;
            ends = true;
        } else {
            ends = c == kLf;
        }
        if (ends) {
            lines.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    return lines;
}

std::string program_file_content(std::string_view programText) {
    std::string plain(programText);
    // The extra CR LF ends the last line, so program_lines, which drops text after the last line
    // end, keeps that line.
    plain += "\r\n";
    std::string cipher = encipher(plain);
    std::string content(kProgramMarker);
    content += "\r\n";
    // Reserves room for the marker line, the cipher, a CR LF per full line and one more for a
    // short last line; 160 cipher characters become lines of 75, 75 and 10.
    content.reserve(content.size() + cipher.size() + cipher.size() / kCipherLineLength * 2 + 2);
    for (size_t i = 0; i < cipher.size(); i += kCipherLineLength) {
        content.append(cipher, i, kCipherLineLength);
        content += "\r\n";
    }
    return content;
}

bool write_program_file(const std::string& path, std::string_view programText, std::string& error) {
    return write_file_atomically(path, program_file_content(programText), error);
}

std::optional<EditorProgram> read_program_for_editor(const std::string& path, std::string* reason) {
    ReadProgram read = read_program(path, reason);
    // The damaged-file reason replaces any reason set while reading.
    if (read.cipherRefused && reason) *reason = "the program text does not decipher; the file is damaged";
    if (!read.program || read.cipherRefused) return std::nullopt;
    std::optional<ProgramText>& program = read.program;
    EditorProgram result;
    // Each form keeps its password in a different place: in the enciphered text as a whole, or on
    // a line of the numeric form.
    result.password = program->form == ProgramForm::Enciphered ? password_in_text(program->text)
                                                               : password_in_lines(program_lines(*program));
    result.text = std::move(program->text);
    return result;
}

bool password_accepted(std::string_view password, std::string_view answer,
                       std::string_view masterPassword) {
    const std::string given = lower_case(trim_blanks(answer));
    if (given == lower_case(trim_blanks(password))) return true;
    const std::string master = lower_case(trim_blanks(masterPassword));
    // An empty master password never matches, not even an empty answer.
    return !master.empty() && given == master;
}

std::string getaifile(const std::string& aifile, const std::function<std::string()>& getpassword,
                      std::string_view masterPassword) {
    // Outcomes in order: a blank name gives empty text, an unreadable or undecipherable file gives
    // kErrorLoading, and a refused password gives kAccessDenied.
    if (trim_blanks(aifile).empty()) return {};
    std::optional<EditorProgram> program = read_program_for_editor(aifile);
    if (!program) return std::string(kErrorLoading);
    // The short-circuit means getpassword is called only when the password is not blank.
    if (!trim_blanks(program->password).empty() && !password_accepted(program->password, getpassword(), masterPassword))
        return std::string(kAccessDenied);
    return std::move(program->text);
}

}  // namespace mandibax
