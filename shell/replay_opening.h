// Opening the replay viewer over the main window.
#pragma once

#include <string>

namespace mandibax {

class MainWindow;
class ReplayControlWindow;

// "&View recorded battles": the viewer (made at its first opening and kept
// while the main window lives) shown with the game folder's recordings.
ReplayControlWindow& show_replay_viewer(MainWindow& window);

// The viewer on one recording file (a path, or a name in the game folder),
// selected and played as "&Start" plays it.
ReplayControlWindow& play_recording_file(MainWindow& window, const std::string& recordingFile);

}  // namespace mandibax
