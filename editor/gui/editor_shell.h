// The editor shell "Zibbit A.I. File Builder": a multi-document window that
// holds editor windows, the import window and the language help window, with
// the "&File" menu (its five recent files kept as a ring) and "&ZAICL Help".
// What lies above it (the main window's screens, the language window) it
// reaches only through its signals.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiSubWindow>
#include <array>
#include <memory>

class QAction;
class QMdiArea;


namespace mandibax {

struct BattleContext;
struct EditorSession;
class EditorDialogs;
class EditorWindow;
class ImportWindow;

class EditorShell : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorShell(BattleContext& ctx, QWidget* parent = nullptr);
    ~EditorShell() override;

    void setDialogs(std::unique_ptr<EditorDialogs> dialogs);
    EditorSession& session() { return *session_; }

    // The "&File" menu.
    EditorWindow* newProgram();
    void openProgram();
    ImportWindow* importEncryptedFile();
    EditorWindow* viewEncryptedFile();
    void openRecent(int entry);

    // The file's text (or "Access denied..." / "Error loading file...") in a
    // new editor window captioned with the path; null when the file is too
    // large to open, which is told.
    EditorWindow* openFile(const QString& path);
    // The steps of "&Program A.I." and the title screen's editor image:
    // `selectedProgram` is the setup screen's selection, `editFile` the
    // command line's file; the help window and the editor side by side.
    void openFromMainWindow(const QString& selectedProgram, const QString& editFile);
    // Wraps the language help window that answers helpRequested().
    QMdiSubWindow* addHelpWindow(QWidget* content);

    QMdiArea* area() const { return area_; }
    QAction* recentEntry(int entry) const { return recent_[static_cast<size_t>(entry - 1)]; }
    int rememberit() const { return rememberit_; }
    QList<EditorWindow*> editorWindows() const;
    QMdiSubWindow* helpWindow() const { return help_; }

signals:
    // "&ZAICL Help": the language window is wanted (answered with addHelpWindow).
    void helpRequested();
    // A program file was written: the setup screen's list is stale.
    void programSaved(const QString& path);
    // The shell has closed; whoever opened it decides what comes next.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void remember(const QString& path);
    void showHelp();
    QMdiSubWindow* addWindow(QWidget* content);
    EditorWindow* newEditorWindow();
    std::string getaifile(const QString& path);

    std::unique_ptr<EditorSession> session_;
    QMdiArea* area_;
    std::array<QAction*, 5> recent_{};
    int rememberit_ = 1;
    QPointer<QMdiSubWindow> help_;
};

}  // namespace mandibax
