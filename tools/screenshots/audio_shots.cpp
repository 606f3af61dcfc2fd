// The sound's controls: the setup screen's settings panel with the music
// list and the volume sliders, and the battle frame's sound and music buttons.
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "display/gui/battle_frame.h"
#include "shell/battle_view_panel.h"
#include "shell/main_window.h"
#include "shell/setup_screen.h"
#include "tools/screenshots/shots.h"

using namespace mandibax;

MANDIBAX_SHOT_SET("audio", [](ShotContext& shots) {
    MainWindow& window = shots.window;
    window.openSetupScreen();
    SetupScreen* setup = window.setupScreen();
    setup->button("Music, video and other settings")->click();
    setup->optionButton("MIDI")->click();
    auto* list = setup->findChild<QListWidget*>("musicList");
    if (list && list->count() > 1) list->setCurrentRow(1);
    shoot(shots, window, "audio-settings");
    setup->button("OK")->click();

    BattleFrame& frame = window.battleView()->frame();
    window.battleView()->arrangeFor(shots.size == "1024x768" ? 3 : shots.size == "800x600" ? 2 : 1);
    frame.soundButton()->setText("&Sound off");
    frame.musicButton()->setText("Play &music");
    frame.musicButton()->setEnabled(true);
    window.showPanel(window.battleView());
    shoot(shots, window, "audio-battle-frame");
    window.openSetupScreen();
});
