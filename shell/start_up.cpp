/*
 * Brings the game up before the main window is shown. It can show a splash and a three-second
 * intro picture, and print the command-line help. It copies the folder and the command-line file
 * names into the battle context, changes the working directory to the game folder, loads the
 * start-up settings, starts the title music and seeds the random source. If an edit file was
 * named, it minimises the window, opens the editor and stops there. Otherwise it resets the battle
 * counters and opens the setup and title screens, closing the splash at the end of either path.
 */
#include "shell/start_up.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <filesystem>

#include "display/gui/window_placement.h"
#include "settings/startup_settings.h"
#include "shell/editor_launch.h"
#include "shell/main_window.h"
#include "shell/setup_screen.h"
#include "display/gui/twips.h"

namespace mandibax {

namespace {

// A borderless picture window centred on the screen.
QLabel* picture_window(const QString& picture) {
    // A frameless splash-screen window; WA_DeleteOnClose means a later close() also frees it, so
    // callers only ever close these windows.
    auto* w = new QLabel(nullptr, Qt::FramelessWindowHint | Qt::SplashScreen);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setPixmap(QPixmap(picture));
    w->adjustSize();
    centerOnWorkArea(*w);
    return w;
}

// The help text is always kept in the front end's messages; the message box is shown only when the
// front end is interactive.
void show_command_line_help(MainWindow& window) {
    QStringList lines;
    for (const char* line : kCommandLineHelp) lines << line;
    window.frontEnd().messages.push_back(lines.join('\n').toStdString());
    if (window.frontEnd().interactive)
        QMessageBox(QMessageBox::Question, "Mandibax", lines.join('\n'), QMessageBox::Ok).exec();
}

// A local event loop keeps the windows painting and responding while it waits, and returns once
// the timer quits it.
void wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

void start_up(MainWindow& window, const StartUpOptions& options) {
    BattleContext& ctx = window.context();
    QCoreApplication::processEvents();
    ctx.upondeath = 0;
    QLabel* splash = nullptr;
    if (options.showPictures) {
        splash = picture_window(":/pictures/splash_402.png");
        splash->show();
    }
    if (options.commandLine.help) show_command_line_help(window);
    if (options.showPictures) {
        QLabel* intro = picture_window(":/pictures/intro.png");
        intro->show();
        wait(3000);
        intro->close();
    }
    ctx.path = options.folder;
    ctx.scenariofile = options.commandLine.scenariofile;
    ctx.battlerecord = options.commandLine.battlerecord;
    ctx.movierecord = options.commandLine.movierecord;
    ctx.openeditfile = options.commandLine.openeditfile;
    std::error_code ec;
    // The error_code overload does not throw; on failure the working directory stays as it was and
    // start-up goes on.
    std::filesystem::current_path(ctx.path, ec);

    load_startup_settings(ctx);
    // The title music: loadlist.dat's piece, or the CD.
    window.audio().music().playTitleMusic();
    // A given seed makes the run reproducible; otherwise the clock picks it.
    if (options.seed) ctx.random.setFixedSeed(*options.seed);
    else ctx.random.reseedFromClock();
    // Started to edit one program: the main window waits minimised behind
    // the editor, and start-up goes no further.
    if (!ctx.openeditfile.empty()) {
        window.setWindowState(Qt::WindowMinimized);
        if (splash) splash->close();
        open_program_editor(window, EditorStart::CommandLine);
        return;
    }
    ctx.state.maxLines = 2002;
    ctx.state.unitCount = 0;
    ctx.state.battleNumber = 0;
    ctx.redo = -1;

    window.setupScreen()->reopen();
    // The button is forced off after reopen() sets its state, since the unit count was just set to
    // zero.
    window.setupScreen()->startButton()->setEnabled(false);
    // A size below 1 leaves the window as it is.
    if (ctx.settings.windowSize >= 1) window.applyWindowSize(ctx.settings.windowSize);
    window.showTitleScreen();
    if (splash) splash->close();
}

}  // namespace mandibax
