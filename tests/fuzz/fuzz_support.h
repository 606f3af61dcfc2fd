// Shared by the fuzz targets: a scratch game folder for the process and a
// battle context set up the way the command-line tool sets up its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/battle_context.h"
#include "base/headless_front_end.h"

namespace mandibax::fuzz {

// A folder of its own for this process, made on first use.
const std::string& scratch_folder();

// Writes `bytes` to `name` in the scratch folder; returns the full path.
std::string put_file(const std::string& name, std::string_view bytes);

// A context with the headless front end, a fixed seed and the settings a
// fresh game folder gives (built-in table, text mode, no summary files).
struct FuzzBattle {
    FuzzBattle();
    HeadlessFrontEnd frontEnd;
    BattleContext ctx;
};

// Writes an enciphered program that only waits, and one of the supplied
// sample programs; returns their full paths (the battle list takes
// paths as the player gave them, relative to the working folder).
std::string idle_program();
std::string sample_program();

inline std::string_view as_text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace mandibax::fuzz
