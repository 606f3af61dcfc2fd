// mandibax-cli encipher / decipher: program files to and from plain text.
// Both take their paths as given and never touch the game folder.
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/cli.h"
#include "editor/program_file.h"
#include "base/windows1252.h"
#include "base/file_io.h"
#include "base/text_format.h"

namespace mandibax::cli {
namespace {

// A plain text as a program text: UTF-8 when it is valid UTF-8 (a leading
// byte order mark dropped), otherwise Windows-1252 already. Line ends become
// CR LF; the final line break is the one the program file adds itself.
bool program_text_from(std::string bytes, std::string& text, std::string& error) {
    std::string converted;
    if (is_valid_utf8(bytes)) {
        if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
        char32_t bad = 0;
        size_t offset = 0;
        if (!utf8_to_windows1252(bytes, converted, bad, offset)) {
            size_t line = 1;
            for (size_t i = 0; i < offset; ++i)
                if (bytes[i] == '\n') ++line;
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(bad));
            error = "line " + std::to_string(line) + ": the character " + code +
                    " cannot be stored in a program file (Windows-1252)";
            return false;
        }
    } else {
        converted = bytes;
    }
    text.clear();
    text.reserve(converted.size() + converted.size() / 16);
    for (size_t i = 0; i < converted.size(); ++i) {
        if (converted[i] == '\n' && (i == 0 || converted[i - 1] != '\r')) text += '\r';
        text += converted[i];
    }
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    return true;
}

int run_encipher(Options& options) {
    const std::vector<std::string>& args = options.args;
    for (const std::string& a : args)
        if (a.rfind("--", 0) == 0) return usage_error("unknown option '" + a + "'");
    if (args.size() != 2) return usage_error("encipher needs a plain text file and an output file");
    std::optional<std::string> bytes = read_whole_file(args[0]);
    if (!bytes) {
        std::cerr << "Cannot read " << args[0] << "\n";
        return kFailed;
    }
    std::string text, error;
    if (!program_text_from(*bytes, text, error)) {
        std::cerr << args[0] << ": " << error << "; nothing written.\n";
        return kFailed;
    }
    if (!write_program_file(args[1], text, error)) {
        std::cerr << error << "\n";
        return kFailed;
    }
    return kOk;
}

int run_decipher(Options& options) {
    std::string file;
    std::optional<std::string> answer;
    const std::vector<std::string>& args = options.args;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--password") {
            if (i + 1 >= args.size()) return usage_error("--password needs a password");
            answer = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            return usage_error("unknown option '" + args[i] + "'");
        } else if (file.empty()) {
            file = args[i];
        } else {
            return usage_error("decipher takes one program file");
        }
    }
    if (file.empty()) return usage_error("decipher needs a program file");

    std::optional<EditorProgram> program = read_program_for_editor(file);
    if (!program) {
        std::cerr << kErrorLoading << "\n";
        return kFailed;
    }
    if (!trim_blanks(program->password).empty()) {
        std::string typed = answer.value_or("");
        std::string typed1252;
        char32_t bad = 0;
        size_t offset = 0;
        if (!is_valid_utf8(typed) || !utf8_to_windows1252(typed, typed1252, bad, offset)) typed1252 = typed;
        if (!password_accepted(program->password, typed1252)) {
            std::cerr << kAccessDenied << "\n";
            return kFailed;
        }
    }
    std::cout << windows1252_to_utf8(program->text);
    return std::cout.good() ? kOk : kFailed;
}

CommandRegistration encipher_command("encipher",
                                    "encipher PLAIN OUT      write a program file from a plain text "
                                    "(UTF-8 or Windows-1252)",
                                    run_encipher);
CommandRegistration decipher_command("decipher",
                                    "decipher FILE [--password P]  print a program file's text (UTF-8)",
                                    run_decipher);

}  // namespace
}  // namespace mandibax::cli
