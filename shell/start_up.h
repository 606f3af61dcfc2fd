// Start-up: the game folder, the settings files, the screens filled, the
// splash and intro pictures, and the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "settings/command_line.h"

namespace mandibax {

class MainWindow;

struct StartUpOptions {
    std::string folder;              // the prepared game folder
    std::optional<uint64_t> seed;    // a reproducible run
    CommandLine commandLine;
    bool showPictures = true;        // the splash and the intro picture
};

// Everything start-up does before the main window is shown.
void start_up(MainWindow& window, const StartUpOptions& options);

}  // namespace mandibax
