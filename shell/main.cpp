// mandibax: the desktop program.
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>

#include <unistd.h>

#include "base/game_folder.h"
#include "base/supplied_content.h"
#include "shell/file_argument.h"
#include "shell/main_window.h"
#include "shell/start_up.h"

namespace {

int usage(const std::string& message) {
    std::cerr << "mandibax: " << message << "\n"
              << "Usage: mandibax [--folder DIR] [--seed N] [FILE.ai | FILE.rec] [/S:scenario] [/B:summary] [/M:recording] [/E:file] [/?]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A failed allocation anywhere, even deep in the window system, ends the
    // program with a message and status 1 rather than an abort.
    std::set_new_handler([] {
        static const char text[] = "mandibax: out of memory\n";
        (void)!::write(2, text, sizeof text - 1);
        std::_Exit(1);
    });
    QApplication app(argc, argv);
    app.setApplicationName("Mandibax");
    // Lets the desktop match the window to its menu entry and icon.
    app.setDesktopFileName(MANDIBAX_APP_ID);
    mandibax::StartUpOptions options;
    std::vector<std::string> switches;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--folder") {
            if (++i >= args.size()) return usage("--folder needs a directory");
            options.folder = args[i].toStdString();
        } else if (a == "--seed") {
            bool ok = false;
            qulonglong seed = ++i < args.size() ? args[i].toULongLong(&ok) : 0;
            if (!ok) return usage("--seed needs a whole number");
            options.seed = seed;
        } else if (a == "--help" || a == "-h") {
            usage("");
            return 0;
        } else {
            switches.push_back(a.toStdString());
        }
    }
    // A file from the desktop's file manager: a program opens in the editor as
    // with "/E:", a recording in the replay viewer.
    // (The folder started in may be gone; then a relative name stays relative.)
    std::error_code ec;
    mandibax::FileArgument file =
        mandibax::take_file_argument(switches, std::filesystem::current_path(ec).string());
    if (!file.error.empty()) return usage(file.error);
    options.commandLine = mandibax::parse_command_line(switches);
    if (file.kind != mandibax::FileArgument::Kind::None &&
        (!options.commandLine.openeditfile.empty() || !options.commandLine.scenariofile.empty()))
        return usage("a file to open does not go with /E: or /S:");
    if (file.kind == mandibax::FileArgument::Kind::Program) options.commandLine.openeditfile = file.path;

    if (options.folder.empty()) options.folder = mandibax::default_game_folder();
    std::string error;
    std::vector<std::string> content = mandibax::locate_supplied_content(error);
    if (error.empty()) error = mandibax::enter_game_folder(options.folder, content);
    if (!error.empty()) {
        QMessageBox::critical(nullptr, "Mandibax", QString::fromStdString(error));
        return 1;
    }

    mandibax::MainWindow window;
    // Without a window to look at, an unattended run must not wait for the intro.
    options.showPictures = options.commandLine.scenariofile.empty();
    mandibax::start_up(window, options);
    window.show();
    if (!options.commandLine.scenariofile.empty())
        QTimer::singleShot(0, &window, &mandibax::MainWindow::runCommandLineBattle);
    if (file.kind == mandibax::FileArgument::Kind::Recording)
        QTimer::singleShot(0, &window, [&window, path = file.path] { window.openRecording(path); });
    return app.exec();
}
