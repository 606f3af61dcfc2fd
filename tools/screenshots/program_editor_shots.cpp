// The program editor: the shell with a coloured program and the findings of
// "&Verify", the same after "&Try it", and the import window.
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPlainTextEdit>

#include "editor/gui/editor_dialogs.h"
#include "editor/gui/editor_shell.h"
#include "editor/gui/editor_window.h"
#include "editor/gui/import_window.h"
#include "editor/gui/program_text_edit.h"
#include "shell/editor_launch.h"
#include "shell/main_window.h"
#include "shell/setup_screen.h"
#include "tools/screenshots/shots.h"

namespace mandibax {
namespace {

// Nobody answers while pictures are taken: every question gets "no".
class NoDialogs : public EditorDialogs {
public:
    QString openFileName(QWidget*, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&) override { return {}; }
    std::optional<QString> password(QWidget*) override { return std::nullopt; }
    bool yes(QWidget*, const QString&) override { return false; }
    void message(QWidget*, const QString&) override {}
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
};

// A few faults for "&Verify" to find, among lines of every colour.
const char* const kFaultyLines =
    "; Lines with faults, for Verify to find:\n"
    "mve forward\n"
    "if sheld is up then raise shield\n"
    "gosub dodge\n"
    "assign x1 #cur_fule\n";

MANDIBAX_SHOT_SET("program editor", [](ShotContext& shots) {
    MainWindow& window = shots.window;
    window.openSetupScreen();
    QListWidget* programs = window.setupScreen()->programList();
    const auto hunter = programs->findItems("hunter.ai", Qt::MatchExactly);
    if (hunter.isEmpty()) {
        shots.ok = false;
        return;
    }
    programs->setCurrentItem(hunter.front());
    EditorShell* shell = open_program_editor(window, EditorStart::SetupScreen);
    shell->setDialogs(std::make_unique<NoDialogs>());
    EditorWindow* editor = shell->editorWindows().front();
    // The program a little way down, where the faults were added.
    editor->textBox()->goToLine(7);
    editor->textBox()->insertPlainText(kFaultyLines);
    editor->verify();
    editor->textBox()->goToLine(9);
    settle();
    shoot(shots, *shell, "editor-verify");

    editor->tryIt();
    settle();
    shoot(shots, *shell, "editor-try-it");

    ImportWindow* import = shell->importEncryptedFile();
    import->textBox()->setPlainText("Paste the text of \"View encrypted file\" here, note lines and all.");
    shell->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(import->parentWidget()));
    settle();
    shoot(shots, *shell, "editor-import");
    shell->close();
    settle();
});

}  // namespace
}  // namespace mandibax
