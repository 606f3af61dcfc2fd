/*
 * Sets up what the fuzz targets share: one scratch folder per process, made on first call and
 * removed at exit; the settings a fresh folder yields, loaded once; and program files written into
 * that folder. FuzzBattle copies those settings and fixes the view mode, output files, line cap
 * and random seed, so a given input replays the same battle. The helpers keep their paths in
 * function-local statics, so each file is written once per process.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/program_file.h"
#include "settings/startup_settings.h"

namespace mandibax::fuzz {

const std::string& scratch_folder() {
    // Kept on the heap so it outlives every static destructor and can still be
    // removed at exit.
    static const std::string* folder = [] {
        namespace fs = std::filesystem;
        // The process id keeps parallel fuzzer processes apart. remove_all clears anything a
        // former process with the same id left behind.
        fs::path p = fs::temp_directory_path() / ("mandibax-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(p);
        fs::create_directories(p);
        auto* kept = new std::string(p.string());
        // The captureless handler reads the static pointer directly; it is set long before exit
        // handlers run.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return kept;
    }();
    return *folder;
}

std::string put_file(const std::string& name, std::string_view bytes) {
    std::string path = scratch_folder() + "/" + name;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

namespace {

// The settings of a fresh game folder, read once: every target starts from them.
const BattleSettings& fresh_settings() {
    // Loaded in a throwaway context aimed at the scratch folder; only its settings are kept.
    static const BattleSettings settings = [] {
        HeadlessFrontEnd fe;
        BattleContext ctx;
        ctx.frontEnd = &fe;
        ctx.path = scratch_folder();
        load_startup_settings(ctx);
        return ctx.settings;
    }();
    return settings;
}

std::string put_program(const std::string& name, std::string_view text) {
    std::string path = scratch_folder() + "/" + name;
    std::string error;
    // Aborting stops a run that would otherwise fight with a missing program.
    if (!write_program_file(path, text, error)) std::abort();
    return path;
}

}  // namespace

FuzzBattle::FuzzBattle() {
    ctx.frontEnd = &frontEnd;
    ctx.path = scratch_folder();
    ctx.settings = fresh_settings();
    ctx.settings.viewMode = ViewMode::TextMode;
    ctx.settings.saveSummaries = false;
    ctx.settings.recordBattle = false;
    ctx.state.maxLines = kMaxLines;
    ctx.redo = -1;
    ctx.random.setFixedSeed(7);
}

std::string idle_program() {
    static const std::string name = put_program("idle.ai", "name Idle\r\nwait:\r\ngoto wait\r\n");
    return name;
}

std::string sample_program() {
    static const std::string name = [] {
        // An empty read, such as a missing file, aborts rather than fuzzing against no opponent.
        std::ifstream in(MANDIBAX_SOURCE_DIR "/content/sources/hunter.zai", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        if (s.str().empty()) std::abort();
        return put_program("sample.ai", s.str());
    }();
    return name;
}

}  // namespace mandibax::fuzz
