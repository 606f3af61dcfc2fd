/*
 * Saves, lists and loads scenario files, which are text files of key=value lines holding a whole
 * battle setup. scenario_text writes the current settings and battle list in a fixed order with CR
 * LF endings. write_scenario stores that text in the game folder under the name from
 * scenario_file_name. load_scenario lower-cases each line and hands it to apply_line, which
 * matches keys as substrings through key_value and the two key tables. list_scenarios scans a
 * folder's .scn files for their title lines.
 */
#include "settings/scenario.h"

#include <algorithm>
#include <filesystem>

#include "base/file_io.h"
#include "base/game_folder.h"
#include "base/text_format.h"
#include "settings/setup_fields.h"

namespace mandibax {
namespace {

// Titles are padded or cut to this width before the file name is appended, so the sort in
// list_scenarios orders by title first and by file name among equal titles.
constexpr size_t kTitleField = 200;

std::string number(int value) { return std::to_string(value); }

// A one-way or two-way option line.
void option_line(std::string& out, bool on, const char* onLine, const char* offLine) {
    // A null text for the current state writes nothing. This lets scenario_text put each option's
    // yes line in one block and its no line in a later one.
    const char* line = on ? onLine : offLine;
    if (line) out += std::string(line) + "\r\n";
}

// Keys whose value goes into a numeric setup field, with that field.
struct FieldKey {
    const char* key;
    SetupField field;
};
// Each key is looked for anywhere in the line, and the text after it goes to set_setup_field for
// that field; for example "fuel=2500" passes "2500" to StartFuel.
const FieldKey kFieldKeys[] = {
    {"ammo=", SetupField::StartAmmo},       {"damage=", SetupField::MaxDamage},
    {"fuel=", SetupField::StartFuel},       {"clicklimit=", SetupField::ClickLimit},
    {"overheat=", SetupField::OverheatLimit},    {"flagguns=", SetupField::FlagAmmo},
    {"flagfill=", SetupField::FlagFuel},    {"nodebonus=", SetupField::NodePoints},
    {"nodefill=", SetupField::NodeFuel},    {"nodeguns=", SetupField::NodeAmmo},
};

// An option applies its fixed value when its whole text, value included, occurs in the line.
struct OptionKey {
    const char* key;
    bool BattleSettings::*option;
    bool value;
};
// "clickcommand=no" and "shieldoverheat=no" switch their flags on, matching what scenario_text
// writes. The last three entries have one line each, so loading can set those flags but never
// clear them; a scenario without the line leaves the flag as the previous setup had it.
const OptionKey kOptionKeys[] = {
    {"iffoff=yes", &BattleSettings::iffDisabled, true},
    {"iffoff=no", &BattleSettings::iffDisabled, false},
    {"lastalivebonus=yes", &BattleSettings::lastAliveBonus, true},
    {"lastalivebonus=no", &BattleSettings::lastAliveBonus, false},
    {"bloodmode=yes", &BattleSettings::bloodMode, true},
    {"bloodmode=no", &BattleSettings::bloodMode, false},
    {"disablestrategynode=yes", &BattleSettings::nodeDisabled, true},
    {"disablestrategynode=no", &BattleSettings::nodeDisabled, false},
    {"clickcommand=no", &BattleSettings::oneCommandPerClick, true},
    {"shieldoverheat=no", &BattleSettings::shieldOverheatDisabled, true},
    {"deadqueen=yes", &BattleSettings::queenDeathEnds, true},
};

// The value of `key` in `line` when the line contains it anywhere: the text
// after the key's length, counted from the start of the line, trimmed.
bool key_value(const std::string& line, std::string_view key, std::string& value) {
    if (line.find(key) == std::string::npos) return false;
    // A line exactly as long as the key still counts as a match with an empty value, so "map="
    // alone sets an empty map file.
    value = line.size() > key.size() ? std::string(trim_blanks(std::string_view(line).substr(key.size())))
                                     : std::string();
    return true;
}

// Called once per lower-cased line, so keys match in any case but every value arrives lower-cased
// too. Each key is checked independently, so one line may feed several settings. `units` counts
// unit lines across the whole file.
void apply_line(BattleContext& ctx, const std::string& line, int& units) {
    BattleSettings& set = ctx.settings;
    std::string value;
    if (key_value(line, "map=", value)) set.mapFile = value;
    // Unit lines past kMaxUnits are dropped without advancing the counter.
    if (key_value(line, "unit=", value) && units < kMaxUnits) ctx.state.battleList[units++] = value;
    for (const FieldKey& f : kFieldKeys)
        if (key_value(line, f.key, value)) set_setup_field(ctx, f.field, value);
    if (key_value(line, "music=", value))
        ctx.state.musicFile = line.size() > 30 ? std::string(trim_blanks(std::string_view(line).substr(30)))
                                               : std::string();
    for (const OptionKey& o : kOptionKeys)
        if (line.find(o.key) != std::string::npos) set.*o.option = o.value;
    // Either coordinate line alone is enough to turn positionNode on.
    if (key_value(line, "positionstrategynodex=", value)) {
        set_setup_field(ctx, SetupField::PositionNodeX, value);
        set.positionNode = true;
    }
    if (key_value(line, "positionstrategynodey=", value)) {
        set_setup_field(ctx, SetupField::PositionNodeY, value);
        set.positionNode = true;
    }
    if (key_value(line, "mapbackbmp=", value)) set.backgroundTitle = value;
}

}  // namespace

// Option lines come in two blocks. Yes lines of the options that are on come before the area line,
// and no lines of the options that are off come after it. With iffDisabled false, for example,
// only "iffoff=no" appears, after the area line.
std::string scenario_text(const BattleContext& ctx, const std::string& title,
                          const std::string& musicEntry) {
    const BattleSettings& set = ctx.settings;
    auto trimmed = [](const std::string& s) { return std::string(trim_blanks(s)); };
    std::string out;
    out += "title=" + trimmed(title) + "\r\n";
    out += "map=" + trimmed(set.mapFile) + "\r\n";
    out += "damage=" + number(set.maxDamage) + "\r\n";
    out += "fuel=" + number(set.startFuel) + "\r\n";
    // Blank battle-list slots are skipped, but a non-blank unit name is written untrimmed.
    for (const std::string& unit : ctx.state.battleList)
        if (!trim_blanks(unit).empty()) out += "unit=" + unit + "\r\n";
    out += "ammo=" + number(set.startAmmo) + "\r\n";
    out += "music=" + musicEntry + "\r\n";
    option_line(out, set.iffDisabled, "iffoff=yes", nullptr);
    option_line(out, set.lastAliveBonus, "lastalivebonus=yes", nullptr);
    option_line(out, set.bloodMode, "bloodmode=yes", nullptr);
    option_line(out, set.nodeDisabled, "disablestrategynode=yes", nullptr);
    // The node position is written only when positionNode is on; reading either line back turns it
    // on again.
    if (set.positionNode) {
        out += "positionstrategynodex=" + number(set.positionNodeX) + "\r\n";
        out += "positionstrategynodey=" + number(set.positionNodeY) + "\r\n";
    }
    option_line(out, set.oneCommandPerClick, "clickcommand=no", nullptr);
    option_line(out, set.shieldOverheatDisabled, "shieldoverheat=no", nullptr);
    option_line(out, set.queenDeathEnds, "deadqueen=yes", nullptr);
    // Window size 3, or any value other than 1 or 2, writes no area line.
    if (set.windowSize == 1) out += "area=deepspace\r\n";
    if (set.windowSize == 2) out += "area=planetside\r\n";
    option_line(out, set.iffDisabled, nullptr, "iffoff=no");
    option_line(out, set.lastAliveBonus, nullptr, "lastalivebonus=no");
    option_line(out, set.bloodMode, nullptr, "bloodmode=no");
    option_line(out, set.nodeDisabled, nullptr, "disablestrategynode=no");
    out += "clicklimit=" + number(set.clickLimit) + "\r\n";
    out += "overheat=" + number(set.overheatLimit) + "\r\n";
    out += "flagguns=" + number(set.flagAmmo) + "\r\n";
    out += "flagfill=" + number(set.flagFuel) + "\r\n";
    out += "nodebonus=" + number(set.nodePoints) + "\r\n";
    out += "nodefill=" + number(set.nodeFuel) + "\r\n";
    out += "nodeguns=" + number(set.nodeAmmo) + "\r\n";
    out += "mapbackbmp=" + set.backgroundTitle + "\r\n";
    return out;
}

std::string scenario_file_name(const std::string& typed) {
    std::string name(trim_blanks(typed));
    // ".scn" found anywhere counts: "Fight.SCN" and "old.scn.bak" stay as typed, while "battle"
    // becomes "battle.scn".
    if (lower_case(name).find(".scn") == std::string::npos) name += ".scn";
    return name;
}

std::string write_scenario(const BattleContext& ctx, const std::string& title,
                           const std::string& typedFileName, const std::string& musicEntry) {
    // With a blank title or a blank file name nothing is written and the empty text is returned.
    if (trim_blanks(title).empty() || trim_blanks(typedFileName).empty()) return {};
    std::string name = scenario_file_name(typedFileName);
    // An empty game folder path means the current directory.
    std::string path = (std::filesystem::path(ctx.path.empty() ? "." : ctx.path) / name).string();
    std::string error;
    write_file_atomically(path, scenario_text(ctx, title, musicEntry), error);
    return error;
}

std::vector<ScenarioEntry> list_scenarios(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, ScenarioEntry>> sorted;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; the first error
    // ends the scan with whatever was gathered so far.
    for (auto it = fs::directory_iterator(folder.empty() ? "." : folder, ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The extension test ignores case; names shorter than four characters cannot hold it.
        if (name.size() < 4 || lower_case(name.substr(name.size() - 4)) != ".scn") continue;
        auto text = read_whole_file(it->path().string(), nullptr, kMaxScenarioFileBytes);
        if (!text) continue;
        for (const std::string& line : split_lines(*text)) {
            // Every line containing "title=" in any case adds an entry, so a file with two title
            // lines is listed twice. The title is the text after the line's first six characters,
            // kept untrimmed.
            if (lower_case(line).find("title=") == std::string::npos) continue;
            ScenarioEntry e{line.size() > 6 ? line.substr(6) : std::string(), name};
            sorted.emplace_back(fit_field(e.title, kTitleField) + name, e);
        }
    }
    // Sorting on the padded key rather than the entry orders by the title's first 200 characters,
    // then by file name.
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ScenarioEntry> out;
    for (auto& [key, entry] : sorted) out.push_back(std::move(entry));
    return out;
}

bool load_scenario(BattleContext& ctx, const std::string& path, std::string* reason) {
    ctx.redo = -1;
    // The battle list is emptied before the file is read, so it stays empty when reading fails.
    // The other settings are not reset and keep their values for any key the file lacks.
    ctx.state.battleList.fill(std::string());
    auto text = read_whole_file(find_in_folder(ctx.path, path), reason, kMaxScenarioFileBytes);
    if (!text) return false;
    int units = 0;
    for (const std::string& line : split_lines(*text)) apply_line(ctx, lower_case(line), units);
    // unitCount is the number of unit lines stored, at most kMaxUnits.
    ctx.state.unitCount = static_cast<int16_t>(units);
    return true;
}

}  // namespace mandibax
