#include "shell/editor_launch.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QListWidget>

#include "display/gui/qt_text.h"
#include "display/gui/window_placement.h"
#include "editor/gui/editor_shell.h"
#include "shell/language_window.h"
#include "shell/main_window.h"
#include "shell/setup_screen.h"

namespace mandibax {
namespace {

// Keeps the shell of one main window and the main window's `editbutton`.
class EditorLauncher : public QObject {
public:
    static constexpr const char* kName = "editor launcher";

    explicit EditorLauncher(MainWindow& window) : QObject(&window), window_(window) {
        setObjectName(kName);
        window.installEventFilter(this);
    }
    // The main window is going: nothing of it may be reached any more.
    ~EditorLauncher() override {
        if (!shell) return;
        QObject::disconnect(shell, nullptr, nullptr, nullptr);
        delete shell.data();
    }

    void shellClosed() {
        BattleContext& ctx = window_.context();
        if (ctx.upondeath == -1) return;
        if (editbutton) editbutton = false;
        else window_.openSetupScreen();
        // Started only to edit that file: the program ends with the editor.
        if (!ctx.openeditfile.empty()) window_.close();
    }

    QPointer<EditorShell> shell;
    bool editbutton = false;

protected:
    // Closing the main window unloads the editor too, once the close went through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Close)
            QTimer::singleShot(0, this, [this] {
                if (!window_.isVisible() && shell) shell->close();
            });
        return false;
    }

private:
    MainWindow& window_;
};

EditorLauncher* find_launcher(MainWindow& window) {
    return dynamic_cast<EditorLauncher*>(
        window.findChild<QObject*>(EditorLauncher::kName, Qt::FindDirectChildrenOnly));
}

EditorLauncher& launcher(MainWindow& window) {
    EditorLauncher* found = find_launcher(window);
    return found ? *found : *new EditorLauncher(window);
}

EditorShell* make_shell(MainWindow& window, EditorLauncher& l) {
    BattleContext& ctx = window.context();
    auto* shell = new EditorShell(ctx);
    // "&ZAICL Help": the language window, inside the shell.
    QObject::connect(shell, &EditorShell::helpRequested, shell, [shell, &window] {
        shell->addHelpWindow(new LanguageWindow(to_qt(window.context().path)));
    });
    QObject::connect(shell, &EditorShell::programSaved, &window,
                     [&window] { window.setupScreen()->refreshProgramList(); });
    QObject::connect(shell, &EditorShell::closed, &l, [&l] { l.shellClosed(); });
    // The shell takes the main window's place, or the middle of the
    // screen when the main window only waits for it.
    if (ctx.openeditfile.empty()) {
        shell->setGeometry(window.geometry());
    } else {
        shell->resize(window.size());
        centerOnWorkArea(*shell);
    }
    return shell;
}

}  // namespace

EditorShell* open_program_editor(MainWindow& window, EditorStart from) {
    EditorLauncher& l = launcher(window);
    if (from == EditorStart::TitleScreen) l.editbutton = true;
    if (!l.shell) l.shell = make_shell(window, l);
    EditorShell* shell = l.shell;
    shell->showNormal();
    shell->raise();
    shell->activateWindow();
    QListWidgetItem* selected = window.setupScreen()->programList()->currentItem();
    shell->openFromMainWindow(selected ? selected->text() : QString(),
                              QString::fromStdString(window.context().openeditfile));
    return shell;
}

EditorShell* program_editor(MainWindow& window) {
    EditorLauncher* found = find_launcher(window);
    return found ? found->shell.data() : nullptr;
}

}  // namespace mandibax
