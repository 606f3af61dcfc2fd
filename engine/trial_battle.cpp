#include "engine/trial_battle.h"

#include <filesystem>
#include <random>

#include "base/game_folder.h"
#include "base/headless_front_end.h"
#include "editor/program_file.h"
#include "engine/start_sequence.h"

namespace mandibax {
namespace {

namespace fs = std::filesystem;

// A folder only this trial uses, removed with it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device entropy;
        std::error_code ec;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            fs::path candidate = fs::temp_directory_path(ec) / ("mandibax-trial-" + std::to_string(entropy()));
            if (fs::create_directory(candidate, ec)) path_ = candidate;
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A name of the game folder as a relative path ("\\" read as "/").
fs::path relative_name(const std::string& name) {
    std::string n = name;
    for (char& c : n)
        if (c == '\\') c = '/';
    return fs::path(n);
}

// A file name without any folder part, never empty.
std::string plain_name(const std::string& name) {
    std::string leaf = relative_name(name).filename().string();
    return leaf.empty() || leaf == "." || leaf == ".." ? std::string("program.ai") : leaf;
}

// The battle's settings: the player's, with the options that would write
// files, ask questions or fill the summary with the settings grid turned off.
void trial_settings(BattleContext& trial, const BattleContext& setup) {
    BattleSettings& s = trial.settings;
    s = setup.settings;
    s.viewMode = ViewMode::TextMode;
    s.battleCount = 1;
    s.recordBattle = false;
    s.debugMarked = false;
    s.settingsInSummary = false;
    s.markedUnit = 1;
    if (s.clickLimit <= 0 || s.clickLimit > kTrialClickLimit) s.clickLimit = kTrialClickLimit;
}

// The arena goes into the trial's folder under the name the settings give
// it, so the summary names it as the player does; an arena outside the game
// folder is read where it lies.
void place_arena(BattleContext& trial, const BattleContext& setup, const fs::path& folder) {
    const std::string& name = setup.settings.mapFile;
    std::error_code ec;
    const std::string from = find_in_folder(setup.path, name);
    if (name.empty() || !fs::is_regular_file(from, ec)) return;
    const fs::path relative = relative_name(name);
    const fs::path to = (folder / relative).lexically_normal();
    const bool inside = !relative.is_absolute() && to.string().rfind(folder.string() + "/", 0) == 0;
    if (inside) {
        fs::create_directories(to.parent_path(), ec);
        if (fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) return;
    }
    trial.settings.mapFile = fs::absolute(from, ec).string();
}

}  // namespace

TrialBattle run_trial_battle(const BattleContext& setup, std::string_view programText,
                             const std::string& programName, const std::string& opponentFile) {
    TrialBattle result;
    ScratchFolder folder;
    if (folder.path().empty()) {
        result.messages.push_back("No temporary folder could be made for the trial battle.");
        return result;
    }
    std::error_code ec;
    // The arena falls back on default.dat and reads its backgrounds' list
    // from the battle's folder.
    for (const char* shared : {"default.dat", "bfield.dat"}) {
        std::string from = find_in_folder(setup.path, shared);
        if (fs::is_regular_file(from, ec)) fs::copy_file(from, folder.path() / shared, ec);
    }
    // In a folder of its own: no name of the arena's files can clash with it.
    fs::create_directory(folder.path() / "program", ec);
    const fs::path program = folder.path() / "program" / plain_name(programName);
    std::string error;
    if (!write_program_file(program.string(), programText, error)) {
        result.messages.push_back(error);
        return result;
    }
    std::string opponent = find_in_folder(setup.path, opponentFile);
    opponent = fs::absolute(opponent, ec).string();

    HeadlessFrontEnd frontEnd;
    frontEnd.labelsShown = false;
    frontEnd.inputAnswer.reset();
    BattleContext trial;
    trial.frontEnd = &frontEnd;
    trial.path = folder.path().string();
    trial.clock = setup.clock;
    trial.masterPassword = setup.masterPassword;
    trial.random.setFixedSeed(kTrialSeed);
    trial_settings(trial, setup);
    place_arena(trial, setup, folder.path());
    trial.state.maxLines = kMaxLines;
    trial.state.battleList[0] = program.string();
    trial.state.battleList[1] = opponent;
    trial.state.unitCount = 2;
    trial.redo = -1;
    start_battle(trial);

    result.results = trial.resultsBlock;
    result.summary = trial.state.summary;
    result.messages = frontEnd.messages;
    result.clicks = trial.state.clicks;
    return result;
}

}  // namespace mandibax
