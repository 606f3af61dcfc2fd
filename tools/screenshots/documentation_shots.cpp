// The documentation viewers and the unit viewer: the help panel on a section
// of each document at every window size; the language window and the unit
// viewer, windows of one size, once.
#include <QtWidgets/QComboBox>

#include "shell/help_panel.h"
#include "shell/language_window.h"
#include "shell/main_window.h"
#include "shell/unit_viewer.h"
#include "tools/screenshots/shots.h"

namespace mandibax {
namespace {

MANDIBAX_SHOT_SET("help", [](ShotContext& shots) {
    MainWindow& window = shots.window;
    HelpPanel* help = window.helpPanel();
    window.openSetupScreen();
    help->open();
    help->chooseContents(help->contents()->findText("Preparing for Battle"));
    shoot(shots, window, "help");
    help->showLanguage();
    help->chooseContents(help->contents()->findText("2.10 Weapons Control"));
    shoot(shots, window, "help-zaicl");
    help->showHowToPlay();
    help->closePanel();
    window.showTitleScreen();
});

MANDIBAX_SHOT_SET("language window", [](ShotContext& shots) {
    if (shots.size != "640x480") return;
    const QString folder = QString::fromStdString(shots.window.context().path);
    LanguageWindow* language = open_language_window(folder, &shots.window);
    shoot(shots, *language, "language-window");
    language->chooseContents(language->contents()->findText("2.1 Command Language Syntax"));
    language->findNext();
    shoot(shots, *language, "language-window-find");
    language->close();
});

MANDIBAX_SHOT_SET("unit viewer", [](ShotContext& shots) {
    if (shots.size != "640x480") return;
    UnitViewer* viewer = open_unit_viewer(&shots.window);
    shoot(shots, *viewer, "viewer-opening");
    for (int page : {8, 11, 25, 27, 32}) {
        while (viewer->page() != page) viewer->next();
        shoot(shots, *viewer, QString("viewer-page-%1").arg(page));
    }
    viewer->close();
});

}  // namespace
}  // namespace mandibax
