// The replay viewer mid-battle: a recording of the supplied free-for-all made
// in the game folder, played by the viewer's own timer to click 150, then a
// jump on the timeline into the second half.
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <filesystem>

#include "base/headless_front_end.h"
#include "engine/start_sequence.h"
#include "replay/gui/replay_arena_window.h"
#include "replay/gui/replay_control_window.h"
#include "settings/scenario.h"
#include "settings/startup_settings.h"
#include "shell/main_window.h"
#include "shell/replay_opening.h"
#include "tools/screenshots/shots.h"

namespace mandibax {
namespace {

constexpr const char* kRecording = "shots-freeforall.rec";

bool make_recording(const std::string& folder) {
    if (std::filesystem::exists(folder + "/" + kRecording)) return true;
    auto ctx = std::make_unique<BattleContext>();
    HeadlessFrontEnd headless;
    ctx->frontEnd = &headless;
    ctx->path = folder;
    load_startup_settings(*ctx);
    ctx->random.setFixedSeed(1);
    if (!load_scenario(*ctx, folder + "/freeforall.scn")) return false;
    ctx->settings.viewMode = ViewMode::TextMode;
    ctx->settings.recordBattle = true;
    ctx->settings.recordFile = kRecording;
    start_battle(*ctx);
    return std::filesystem::exists(folder + "/" + kRecording);
}

bool wait_for(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

MANDIBAX_SHOT_SET("replay viewer", [](ShotContext& shots) {
    if (!make_recording(shots.window.context().path)) {
        std::printf("FAILED to record the free-for-all\n");
        shots.ok = false;
        return;
    }
    ReplayControlWindow& viewer = play_recording_file(shots.window, kRecording);
    ReplayPlayback& playback = viewer.playback();
    viewer.row(3)->click();
    if (!wait_for([&] { return playback.scene().clicksDone >= 150; }, 60000)) {
        std::printf("FAILED: the playback did not reach click 150\n");
        shots.ok = false;
    }
    playback.pause();
    // The arena opens where the window system puts it, over the control window here.
    viewer.raise();
    settle();
    shoot(shots, viewer, "replay-control");
    viewer.arena()->raise();
    settle();
    shoot(shots, *viewer.arena(), "replay-arena");
    viewer.arena()->timeline()->slider()->setValue(playback.clickCount() * 2 / 3);
    settle();
    shoot(shots, *viewer.arena(), "replay-arena-jump");
    // Sized by hand: the sprites stretched to the cells that fit, the grid's proportions kept.
    QSize before = viewer.arena()->size();
    viewer.arena()->resize(1100, 560);
    settle();
    shoot(shots, *viewer.arena(), "replay-arena-resized");
    viewer.arena()->resize(before);
    viewer.arena()->hide();
    viewer.hide();
});

}  // namespace
}  // namespace mandibax
