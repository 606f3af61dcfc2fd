// Runs a supplied scenario in the battle view and saves screenshots of the
// battle frame, the FollowCam window and the Statistics window at chosen
// clicks; then stops the battle. For looking at the pictures, not a test.
//
// Usage: battle-view-shots OUTPUT_DIR [SCENARIO [WINDOW_SIZE [VIEW]]]
//   VIEW: birdseye (default), followcam or text.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <iostream>
#include <set>

#include "display/gui/battle_frame.h"
#include "display/gui/battle_view_front_end.h"
#include "engine/click_loop.h"
#include "base/game_folder.h"
#include "engine/start_sequence.h"
#include "settings/scenario.h"
#include "settings/startup_settings.h"

using namespace mandibax;

namespace {

class ShotFrontEnd : public BattleViewFrontEnd {
public:
    ShotFrontEnd(BattleContext& ctx, BattleFrame& frame, QString out)
        : BattleViewFrontEnd(ctx, frame), out_(std::move(out)) {}

    void yield() override {
        shoot();
        BattleViewFrontEnd::yield();
    }

protected:
    void minimiseMainWindow() override {}   // keep it in the picture

private:
    // Before the click's wait, while its flashes still glow.
    void shoot() {
        int click = ctx_.state.clicks;
        if (click == 60 && !frame_.statistics().isVisible() && ctx_.settings.viewMode == ViewMode::BirdsEye)
            frame_.toggleStatistics();
        if (taken_.count(click) || !shots_.count(click)) return;
        taken_.insert(click);
        QString tag = QString("click%1").arg(click, 4, 10, QChar('0'));
        frame_.window()->grab().save(out_ + "/battle_" + tag + ".png");
        if (frame_.followCam().isVisible()) frame_.followCam().grab().save(out_ + "/followcam_" + tag + ".png");
        if (frame_.statistics().isVisible()) frame_.statistics().grab().save(out_ + "/statistics_" + tag + ".png");
        std::cout << "click " << click << " saved\n";
        if (click == *shots_.rbegin()) cancel_battle(ctx_);
    }

    QString out_;
    std::set<int> shots_ = {1, 30, 80, 150, 250};
    std::set<int> taken_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: battle-view-shots OUTPUT_DIR [SCENARIO [WINDOW_SIZE [VIEW]]]\n";
        return 2;
    }
    QString out = argv[1];
    QDir().mkpath(out);
    std::string scenario = argc > 2 ? argv[2] : "freeforall.scn";
    int windowSize = argc > 3 ? std::atoi(argv[3]) : 3;
    std::string view = argc > 4 ? argv[4] : "birdseye";

    std::string folder = (std::filesystem::temp_directory_path() / "mandibax-shots").string();
    std::filesystem::remove_all(folder);
    prepare_game_folder(folder, {MANDIBAX_GENERATED_CONTENT_DIR, MANDIBAX_CONTENT_DIR});
    std::filesystem::current_path(folder);

    BattleContext ctx;
    QWidget main;
    main.setWindowTitle("Mandibax");
    auto* layout = new QVBoxLayout(&main);
    auto* frame = new BattleFrame(ctx, &main);
    layout->addWidget(frame);
    ShotFrontEnd fe(ctx, *frame, QDir(out).absolutePath());
    ctx.frontEnd = &fe;
    ctx.path = folder;
    load_startup_settings(ctx);
    ctx.random.setFixedSeed(42);
    if (!load_scenario(ctx, folder + "/" + scenario)) {
        std::cerr << "cannot read " << scenario << "\n";
        return 1;
    }
    ctx.settings.windowSize = windowSize;
    ctx.settings.showNames = true;
    ctx.settings.viewMode = view == "followcam" ? ViewMode::FollowCam
                            : view == "text"    ? ViewMode::TextMode
                                                : ViewMode::BirdsEye;
    // A watching pace, so that the flashes linger into the pictures.
    frame->setSpeedStep(5);
    QSize arena = arena_size(windowSize);
    main.resize(arena.width() + 60, arena.height() + 110);
    main.show();
    QTimer::singleShot(0, [&] {
        start_battle(ctx);
        main.grab().save(QDir(out).filePath("battle_end.png"));
        app.quit();
    });
    return app.exec();
}
