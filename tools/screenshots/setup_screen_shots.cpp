// The setup screen's second panel, "Music, video and other settings", at
// each window size (the first panel is in the main screens' pictures).
#include <QtWidgets/QPushButton>

#include "shell/main_window.h"
#include "shell/setup_screen.h"
#include "tools/screenshots/shots.h"

MANDIBAX_SHOT_SET("setup screen", [](mandibax::ShotContext& shots) {
    mandibax::SetupScreen* setup = shots.window.setupScreen();
    shots.window.openSetupScreen();
    setup->button("Music, video and other settings")->click();
    shoot(shots, shots.window, "setup-settings");
    setup->button("OK")->click();
});
