/*
 * Both entry points get the viewer through viewer_of, which reuses the ReplayControlWindow that is
 * a direct child of the main window or makes one parented to it, so every opening shares one
 * viewer.
 */
#include "shell/replay_opening.h"

#include "replay/gui/replay_control_window.h"
#include "shell/main_window.h"

namespace mandibax {
namespace {

ReplayControlWindow& viewer_of(MainWindow& window) {
    // Only direct children count, so a viewer parented deeper down is never reused.
    auto* viewer = window.findChild<ReplayControlWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (viewer == nullptr) viewer = new ReplayControlWindow(window.context(), &window);
    return *viewer;
}

}  // namespace

ReplayControlWindow& show_replay_viewer(MainWindow& window) {
    ReplayControlWindow& viewer = viewer_of(window);
    viewer.open();
    return viewer;
}

ReplayControlWindow& play_recording_file(MainWindow& window, const std::string& recordingFile) {
    ReplayControlWindow& viewer = viewer_of(window);
    viewer.playRecording(recordingFile);
    return viewer;
}

}  // namespace mandibax
