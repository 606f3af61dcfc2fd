/*
 * Joins the arguments into one line, quoting the value of any switch argument that holds blanks.
 * It then walks from switch to switch outside quotes, each value running to the next switch. "/?"
 * anywhere sets help.
 */
#include "settings/command_line.h"

#include "base/text_format.h"

namespace mandibax {

const char* const kCommandLineHelp[8] = {
    "MANDIBAX.EXE",          "",
    "Command line switches:", "/S: scenario file",
    "/B: battle summary file", "/M: movie recording file",
    "/E: file to open in editor", "/?  this help dialog",
};

namespace {

// Position of the next switch ("/x:" with x one of E, S, B, M) at or after
// `from`, outside quotes; npos when there is none.
size_t next_switch(const std::string& line, size_t from) {
    bool quoted = false;
    // The loop stops two characters before the end, so line[i + 2] is always in range. A quote
    // toggles the state before the test, so switches inside quotes are skipped.
    for (size_t i = from; i + 2 < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (quoted || line[i] != '/' || line[i + 2] != ':') continue;
        char c = lower_char(line[i + 1]);
        if (c == 'e' || c == 's' || c == 'b' || c == 'm') return i;
    }
    return std::string::npos;
}

std::string unquote(std::string_view text) {
    std::string_view t = trim_blanks(text);
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    return std::string(t);
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) {
        line += ' ';
        // Arguments that held blanks were quoted on the shell's command line.
        bool needsQuotes = a.find(' ') != std::string::npos && a.find('"') == std::string::npos;
        size_t colon = a.find(':');
        // A colon at index 2 and more than three characters mean a switch with a value, e.g. /S:my
        // file.scn becomes /S:"my file.scn".
        if (needsQuotes && a.size() > 3 && a[0] == '/' && colon == 2)
            line += a.substr(0, 3) + '"' + a.substr(3) + '"';
        else
            line += a;
    }
    CommandLine out;
    // This also matches a "/?" inside a file name.
    out.help = line.find("/?") != std::string::npos;
    for (size_t at = next_switch(line, 0); at != std::string::npos;) {
        // The search starts after "/x:" so the same switch is not found again.
        size_t next = next_switch(line, at + 3);
        std::string value = unquote(std::string_view(line).substr(at + 3, next == std::string::npos
                                                                             ? std::string::npos
                                                                             : next - at - 3));
        size_t help = value.find("/?");
        // A "/?" inside the value cuts it there, e.g. /M:run.rec /? gives run.rec.
        if (help != std::string::npos) value = std::string(trim_blanks(value.substr(0, help)));
        // A switch given twice keeps the value of the later one.
        switch (lower_char(line[at + 1])) {
            case 'e': out.openeditfile = value; break;
            case 's': out.scenariofile = value; break;
            case 'b': out.battlerecord = value; break;
            case 'm': out.movierecord = value; break;
        }
        at = next;
    }
    return out;
}

}  // namespace mandibax
