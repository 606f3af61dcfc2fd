// mandibax-cli encipher / decipher: program files to and from plain text.
// Both take their paths as given; decipher only reads the game folder's
// loadlist.dat for the master password, and never makes or fills the folder.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "cli/cli.h"
#include "editor/program_file.h"
#include "base/windows1252.h"
#include "base/file_io.h"
#include "base/text_format.h"
#include "base/battle_context.h"
#include "base/game_folder.h"
#include "base/headless_front_end.h"
#include "settings/load_list.h"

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
    // LF or a lone CR ends a line as CR LF does.
    for (size_t i = 0; i < converted.size(); ++i) {
        const char c = converted[i];
        if (c == '\n' && (i == 0 || converted[i - 1] != '\r')) text += '\r';
        text += c;
        if (c == '\r' && (i + 1 == converted.size() || converted[i + 1] != '\n')) text += '\n';
    }
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    return true;
}

int run_encipher(Options& options) {
    const std::vector<std::string>& args = options.args;
    for (const std::string& a : args)
        if (a.rfind("--", 0) == 0) return usage_error("unknown option '" + a + "'");
    if (args.size() != 2) return usage_error("encipher needs a plain text file and an output file");
    std::string reason;
    std::optional<std::string> bytes = read_whole_file(args[0], &reason, kMaxPlainProgramBytes);
    if (!bytes) {
        std::cerr << "Cannot read " << args[0] << ": " << reason << "\n";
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

// The master password in force for the game folder: its loadlist.dat's
// "Master_Password=" (an empty value turns it off), the game's default when
// the folder has none. The folder is only read, never made or filled.
std::string folder_master_password(const Options& options) {
    HeadlessFrontEnd quiet;
    BattleContext ctx;
    ctx.frontEnd = &quiet;
    ctx.path = options.folder.empty() ? default_game_folder() : options.folder;
    read_load_list(ctx);
    for (const std::string& m : quiet.messages) std::cerr << windows1252_to_utf8(m) << "\n";
    return ctx.masterPassword;
}

// One line of standard input, its line end dropped.
std::string password_line(std::istream& in) {
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Asks on the terminal without showing what is typed; nothing when there is
// no terminal to ask on.
std::optional<std::string> masked_prompt() {
    int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return std::nullopt;
    struct termios saved {};
    if (::tcgetattr(tty, &saved) != 0) {
        ::close(tty);
        return std::nullopt;
    }
    struct termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    quiet.c_lflag |= ICANON;
    const char prompt[] = "Password: ";
    ssize_t ignored = ::write(tty, prompt, sizeof prompt - 1);
    ::tcsetattr(tty, TCSAFLUSH, &quiet);
    std::string answer;
    char c = 0;
    while (::read(tty, &c, 1) == 1 && c != '\n') answer += c;
    ::tcsetattr(tty, TCSAFLUSH, &saved);
    ignored = ::write(tty, "\n", 1);
    (void)ignored;
    ::close(tty);
    return answer;
}

int run_decipher(Options& options) {
    std::string file;
    std::optional<std::string> answer;
    bool fromStdin = false;
    const std::vector<std::string>& args = options.args;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--password") {
            if (i + 1 >= args.size()) return usage_error("--password needs a password");
            answer = args[++i];
        } else if (args[i] == "--password-stdin") {
            fromStdin = true;
        } else if (args[i].rfind("--", 0) == 0) {
            return usage_error("unknown option '" + args[i] + "'");
        } else if (file.empty()) {
            file = args[i];
        } else {
            return usage_error("decipher takes one program file");
        }
    }
    if (file.empty()) return usage_error("decipher needs a program file");
    if (fromStdin && answer) return usage_error("give --password or --password-stdin, not both");

    std::string reason;
    std::optional<EditorProgram> program = read_program_for_editor(file, &reason);
    if (!program) {
        std::cerr << kErrorLoading << "\n";
        if (!reason.empty()) std::cerr << file << ": " << reason << "\n";
        return kFailed;
    }
    if (!trim_blanks(program->password).empty()) {
        if (fromStdin) answer = password_line(std::cin);
        else if (!answer && ::isatty(STDIN_FILENO)) answer = masked_prompt();
        std::string typed = answer.value_or("");
        std::string typed1252;
        char32_t bad = 0;
        size_t offset = 0;
        if (!is_valid_utf8(typed) || !utf8_to_windows1252(typed, typed1252, bad, offset)) typed1252 = typed;
        if (!password_accepted(program->password, typed1252, folder_master_password(options))) {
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
                                    "decipher FILE [--password P | --password-stdin]  print a program "
                                    "file's text (UTF-8)",
                                    run_decipher);

}  // namespace
}  // namespace mandibax::cli
