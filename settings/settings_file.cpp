/*
 * Stores the setup screen's options as a string of 24 '0'/'1' digits, plus two file names.
 * kCheckBoxes maps digit positions to boolean flags, and kOptionButtons maps positions to choices
 * within the view, music and window groups. option_digits builds the string from the settings and
 * apply_option_digits reads it back. loadsettings and savesettings move that string and the two
 * names through the options file, one per line.
 */
#include "settings/settings_file.h"

#include <vector>

#include "base/game_folder.h"
#include "base/text_format.h"
#include "base/file_io.h"
#include "base/told_read.h"

namespace mandibax {
namespace {

// Check boxes by position (1-based) in the digits.
struct CheckBox {
    // Positions 12, 13 and 17 to 23 belong to option buttons, so the two tables together cover all
    // 24 digits.
    int position;
    bool BattleSettings::*flag;
};

constexpr CheckBox kCheckBoxes[] = {
    {1, &BattleSettings::soundEffects},       {2, &BattleSettings::debugMarked},
    {3, &BattleSettings::showNames},          {4, &BattleSettings::saveSummaries},
    {5, &BattleSettings::mapSnapshot},        {6, &BattleSettings::iffDisabled},
    {7, &BattleSettings::nodeDisabled},       {8, &BattleSettings::lastAliveBonus},
    {9, &BattleSettings::bloodMode},          {10, &BattleSettings::queenDeathEnds},
    {11, &BattleSettings::positionNode},      {14, &BattleSettings::oneCommandPerClick},
    {15, &BattleSettings::shieldOverheatDisabled}, {16, &BattleSettings::settingsInSummary},
    {24, &BattleSettings::endIfNotRoaming},
};

// Option buttons in the order they are applied when read.
enum class Group { View, Music, Window };
struct OptionButton {
    int position;
    Group group;
    int choice;   // ViewMode, MusicSource or window size 1..3
};

// Order matters when reading: a later '1' in the same group overrides an earlier one, so window
// button 13 (size 3) wins over 20 and 21.
constexpr OptionButton kOptionButtons[] = {
    {12, Group::View, static_cast<int>(ViewMode::TextMode)},
    {17, Group::Music, static_cast<int>(MusicSource::Midi)},
    {18, Group::Music, static_cast<int>(MusicSource::Cd)},
    {19, Group::Music, static_cast<int>(MusicSource::None)},
    {20, Group::Window, 1},
    {21, Group::Window, 2},
    {13, Group::Window, 3},
    {22, Group::View, static_cast<int>(ViewMode::FollowCam)},
    {23, Group::View, static_cast<int>(ViewMode::BirdsEye)},
};

bool selected(const BattleSettings& s, const OptionButton& b) {
    switch (b.group) {
        case Group::View: return static_cast<int>(s.viewMode) == b.choice;
        case Group::Music: return static_cast<int>(s.musicSource) == b.choice;
        case Group::Window: return s.windowSize == b.choice;
    }
    // Not reached for any of the three groups; it gives every path a return value.
    return false;
}

void select(BattleSettings& s, const OptionButton& b) {
    switch (b.group) {
        case Group::View: s.viewMode = static_cast<ViewMode>(b.choice); break;
        case Group::Music: s.musicSource = static_cast<MusicSource>(b.choice); break;
        case Group::Window: s.windowSize = b.choice; break;
    }
}

char digit_at(const std::string& digits, int position) {
    // Positions are 1-based and must be at least 1; a position past the string's end reads as a
    // blank, which leaves a check box unchanged.
    return static_cast<size_t>(position) <= digits.size() ? digits[position - 1] : ' ';
}

std::string options_path(const std::string& folder) { return find_in_folder(folder, kOptionsFile); }

}  // namespace

std::string option_digits(const BattleSettings& s) {
    // Starting from all '0' keeps unselected buttons at '0'; with Follow Cam, CD music and window
    // size 2, positions 22, 18 and 21 become '1'.
    std::string digits(kOptionDigits, '0');
    for (const CheckBox& c : kCheckBoxes)
        if (s.*c.flag) digits[c.position - 1] = '1';
    for (const OptionButton& b : kOptionButtons)
        if (selected(s, b)) digits[b.position - 1] = '1';
    return digits;
}

void apply_option_digits(BattleSettings& s, const std::string& digits) {
    for (const CheckBox& c : kCheckBoxes) {
        char d = digit_at(digits, c.position);
        // Any character other than '0' or '1' leaves the flag as it was.
        if (d == '0' || d == '1') s.*c.flag = d == '1';
    }
    for (const OptionButton& b : kOptionButtons)
        if (digit_at(digits, b.position) == '1') select(s, b);
}

void loadsettings(BattleContext& ctx) {
    BattleSettings& s = ctx.settings;
    std::optional<std::string> text = read_file_or_tell(ctx.fe(), options_path(ctx.path), kMaxSmallSettingsBytes);
    std::vector<std::string> lines = text ? split_lines(*text) : std::vector<std::string>();
    if (!lines.empty()) {
        // Padding to three lines lets a file holding only the digit line leave both names empty,
        // which the defaults below then fill.
        lines.resize(3);
        s.contestFile = std::string(trim_blanks(lines[2]));
        s.summaryFile = std::string(trim_blanks(lines[1]));
        apply_option_digits(s, lines[0]);
    }
    // These defaults also apply when the file is missing, for names that were empty beforehand.
    if (s.summaryFile.empty()) s.summaryFile = "summary.txt";
    if (s.contestFile.empty()) s.contestFile = "contest.txt";
}

bool savesettings(BattleContext& ctx) {
    const BattleSettings& s = ctx.settings;
    std::string text = option_digits(s) + "\r\n" + s.summaryFile + "\r\n" + s.contestFile + "\r\n";
    std::string error;
    // On failure the text from write_file_atomically is shown to the player before false is
    // returned.
    if (write_file_atomically(options_path(ctx.path), text, error)) return true;
    ctx.fe().messageBox(error);
    return false;
}

}  // namespace mandibax
