// mandibax: the desktop program.
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/game_folder.h"
#include "base/supplied_content.h"
#include "shell/file_argument.h"
#include "shell/main_window.h"
#include "shell/start_up.h"

namespace {

const char* const kUsage =
    "Usage: mandibax [--folder DIR] [--seed N] [FILE.ai | FILE.rec] [/S:scenario [/B:summary] [/M:recording]]\n"
    "                [/E:file] [/?]\n";

void print_help(std::ostream& out) {
    out << kUsage
        << "\n"
           "  --folder DIR   the game folder: programs, maps, scenarios, settings\n"
           "                 (default " << mandibax::default_game_folder() << ")\n"
           "  --seed N       start the random generator at N: the same battles on every run\n"
           "  FILE.ai        open the program in the program editor, as /E: does\n"
           "  FILE.rec       watch the recorded battles in the replay viewer\n"
           "  /S:scenario    run the scenario's battle unattended, then end\n"
           "  /B:summary     with /S:, save the battle summary to this file\n"
           "  /M:recording   with /S:, record the battle to this file\n"
           "  /E:file        open the file in the program editor\n"
           "  /?             show the command line switches\n"
           "  --help         show this help\n"
           "\n"
           "An unattended /S: run asks nothing: its messages go to standard error, and it\n"
           "ends with status 0 once the summary is made, 1 when the battle could not run.\n"
           "Without a display it runs on Qt's offscreen platform.\n";
}

int usage_error(const std::string& message) {
    std::cerr << "mandibax: " << message << "\n" << kUsage;
    return 2;
}

// Qt's own options, which QApplication takes out of the arguments itself;
// true for those followed by a value.
std::optional<bool> qt_option(const std::string& arg) {
    static const char* const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                            "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                            "display", "geometry", "style", "stylesheet", "name", "title"};
    static const char* const alone[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    std::string name = arg.substr(arg.find_first_not_of('-'));
    bool joined = name.find('=') != std::string::npos;
    name = name.substr(0, name.find('='));
    for (const char* o : withValue)
        if (name == o) return !joined;
    for (const char* o : alone)
        if (name == o) return false;
    return std::nullopt;
}

struct Arguments {
    mandibax::StartUpOptions options;
    mandibax::FileArgument file;
    bool help = false;
};

// Reads the arguments before Qt starts, so that help and mistakes need no
// display. Answers the exit status when the program ends here.
std::optional<int> read_arguments(int argc, char** argv, Arguments& out) {
    std::vector<std::string> switches;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--folder") {
            if (++i >= argc) return usage_error("--folder needs a directory");
            out.options.folder = argv[i];
        } else if (a == "--seed") {
            const std::string n = ++i < argc ? argv[i] : "";
            if (n.empty() || n.size() > 19 || n.find_first_not_of("0123456789") != std::string::npos)
                return usage_error("--seed needs a whole number");
            out.options.seed = std::stoull(n);
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a.size() > 1 && a[0] == '-') {
            std::optional<bool> takesValue = qt_option(a);
            if (!takesValue) return usage_error("unknown option '" + a + "'");
            if (*takesValue) ++i;
        } else {
            switches.push_back(a);
        }
    }
    if (out.help) {
        print_help(std::cout);
        return 0;
    }
    // A file from the desktop's file manager: a program opens in the editor as
    // with "/E:", a recording in the replay viewer.
    // (The folder started in may be gone; then a relative name stays relative.)
    std::error_code ec;
    out.file = mandibax::take_file_argument(switches, std::filesystem::current_path(ec).string());
    if (!out.file.error.empty()) return usage_error(out.file.error);
    out.options.commandLine = mandibax::parse_command_line(switches);
    if (out.file.kind != mandibax::FileArgument::Kind::None &&
        (!out.options.commandLine.openeditfile.empty() || !out.options.commandLine.scenariofile.empty()))
        return usage_error("a file to open does not go with /E: or /S:");
    if (out.file.kind == mandibax::FileArgument::Kind::Program)
        out.options.commandLine.openeditfile = out.file.path;
    return std::nullopt;
}

bool has_display() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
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
    Arguments arguments;
    if (std::optional<int> status = read_arguments(argc, argv, arguments)) return *status;
    mandibax::StartUpOptions& options = arguments.options;
    const bool unattended = !options.commandLine.scenariofile.empty();
    // Nobody watches an unattended run: it needs no screen.
    if (unattended && !has_display()) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    app.setApplicationName("Mandibax");
    // Lets the desktop match the window to its menu entry and icon.
    app.setDesktopFileName(MANDIBAX_APP_ID);

    if (options.folder.empty()) options.folder = mandibax::default_game_folder();
    std::string error;
    std::vector<std::string> content = mandibax::locate_supplied_content(error);
    if (error.empty()) error = mandibax::enter_game_folder(options.folder, content);
    if (!error.empty()) {
        std::cerr << "mandibax: " << error << "\n";
        if (!unattended) QMessageBox::critical(nullptr, "Mandibax", QString::fromStdString(error));
        return 1;
    }

    mandibax::MainWindow window;
    // An unattended run never waits for the intro or for an answer.
    options.showPictures = !unattended;
    if (unattended) window.frontEnd().interactive = false;
    mandibax::start_up(window, options);
    window.show();
    if (unattended)
        QTimer::singleShot(0, &window, &mandibax::MainWindow::runCommandLineBattle);
    const mandibax::FileArgument& file = arguments.file;
    if (file.kind == mandibax::FileArgument::Kind::Recording)
        QTimer::singleShot(0, &window, [&window, path = file.path] { window.openRecording(path); });
    int status = app.exec();
    return status != 0 ? status : window.exitStatus();
}
