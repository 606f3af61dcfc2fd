// The program editor opened from the main window: "&Program A.I." on the
// setup screen, the title screen's editor image, and the command line's
// "/E:". The shell lives beside the main window and closes with it.
#pragma once

namespace mandibax {

class EditorShell;
class MainWindow;

enum class EditorStart { SetupScreen, TitleScreen, CommandLine };

// Opens (or brings up) the editor shell, opens the setup screen's selected
// program or the command line's file, and places the language help beside it.
EditorShell* open_program_editor(MainWindow& window, EditorStart from);
// The open editor shell, or null.
EditorShell* program_editor(MainWindow& window);

}  // namespace mandibax
