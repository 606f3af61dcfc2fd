// Drives the desktop program through its screens and saves a picture of the
// title, setup, battle and summary screens at each window size, then runs the
// shot sets of the other windows (shots.h).
//   take-screenshots GAME_FOLDER OUTPUT_FOLDER [SET_NAME...]
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "display/gui/battle_frame.h"
#include "base/game_folder.h"
#include "shell/battle_view_panel.h"
#include "shell/main_window.h"
#include "shell/setup_screen.h"
#include "shell/start_up.h"
#include "tools/screenshots/shots.h"

namespace mandibax {
namespace {

struct NamedSet {
    const char* name;
    ShotSet set;
};

std::vector<NamedSet>& shot_sets() {
    static std::vector<NamedSet> sets;
    return sets;
}

bool save_picture(QWidget& window, const QString& path) {
    settle();
    // The X server's own pixels when there is one, the widget's rendering otherwise.
    QPixmap picture;
    if (QScreen* screen = window.screen(); screen && QGuiApplication::platformName() == "xcb")
        picture = screen->grabWindow(window.winId());
    if (picture.isNull()) picture = window.grab();
    bool ok = picture.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

}  // namespace

void settle() {
    for (int k = 0; k < 20; ++k) QApplication::processEvents();
}

bool shoot(ShotContext& shots, QWidget& window, const QString& name) {
    bool ok = save_picture(window, shots.out + "/" + name + "-" + shots.size + ".png");
    shots.ok &= ok;
    return ok;
}

ShotSetRegistration::ShotSetRegistration(const char* name, ShotSet set) {
    shot_sets().push_back({name, std::move(set)});
}

}  // namespace mandibax

using namespace mandibax;

namespace {

bool shoot(MainWindow& window, const QString& path) { return save_picture(window, path); }

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: take-screenshots GAME_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    std::string error = prepare_game_folder(argv[1], {MANDIBAX_GENERATED_CONTENT_DIR, MANDIBAX_CONTENT_DIR});
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Start-up moves into the game folder: a relative output folder would move with it.
    QString out = QDir(argv[2]).absolutePath();
    QDir().mkpath(out);
    MainWindow window;
    window.frontEnd().interactive = false;
    StartUpOptions options;
    options.folder = QDir(argv[1]).absolutePath().toStdString();
    options.seed = 1;
    options.showPictures = false;
    start_up(window, options);
    window.show();
    SetupScreen* setup = window.setupScreen();
    bool ok = true;
    const char* sizes[] = {"640x480", "800x600", "1024x768"};
    // Without set names every set is taken; "main" names the screens above.
    auto wanted = [argc, argv](const char* name) {
        if (argc <= 3) return true;
        for (int a = 3; a < argc; ++a)
            if (QString(argv[a]) == name) return true;
        return false;
    };
    for (int s = 0; s < 3; ++s) {
        if (wanted("main")) {
            window.openSetupScreen();
            setup->optionButton(sizes[s])->click();
            window.showTitleScreen();
            ok &= shoot(window, out + QString("/title-%1.png").arg(sizes[s]));
            window.openSetupScreen();
            if (window.context().state.unitCount == 0)
                for (int k = 0; k < 4 && k < setup->programList()->count(); ++k)
                    setup->addUnit(setup->programList()->item(k)->text(), true);
            ok &= shoot(window, out + QString("/setup-%1.png").arg(sizes[s]));
            // A Birds Eye battle: one picture while it runs, one when it is over.
            setup->optionButton("Birds Eye")->click();
            BattleFrame& frame = window.battleView()->frame();
            frame.setSpeedStep(7);
            QString size = sizes[s];
            // Polled at the battle's yields; the click count is the last battle's
            // until this one has started counting.
            struct Watch {
                bool counting = false, done = false;
                std::function<void()> poll;
            };
            auto watch = std::make_shared<Watch>();
            watch->poll = [&window, &frame, &ok, out, size, w = std::weak_ptr<Watch>(watch)] {
                auto self = w.lock();
                if (!self || self->done) return;
                const BattleState& st = window.context().state;
                if (st.running && window.currentPanel() == window.battleView() && st.clicks < 40)
                    self->counting = true;
                if (self->counting && st.running && st.clicks >= 40) {
                    ok &= shoot(window, out + QString("/battle-%1.png").arg(size));
                    self->done = true;
                    frame.setSpeedStep(8);
                    return;
                }
                QTimer::singleShot(5, &window, self->poll);
            };
            QTimer::singleShot(0, &window, watch->poll);
            setup->startButton()->click();
            watch->done = true;
            ok &= shoot(window, out + QString("/battle-end-%1.png").arg(size));
            if (frame.summaryButton()->isVisible()) frame.summaryButton()->click();
            else window.showSummaryScreen();
            ok &= shoot(window, out + QString("/summary-%1.png").arg(sizes[s]));
        } else {
            window.openSetupScreen();
            setup->optionButton(sizes[s])->click();
        }
        for (const NamedSet& named : shot_sets()) {
            if (!wanted(named.name)) continue;
            ShotContext shots{window, out, sizes[s]};
            named.set(shots);
            ok &= shots.ok;
        }
    }
    return ok ? 0 : 1;
}
