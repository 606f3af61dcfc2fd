/*
 * Runs the editor's multi-document window and routes the "&File" commands into sub windows. Every
 * command goes through the shared EditorSession: its dialogs ask the user, and its dialogName
 * carries the last chosen path into the next dialog. Opening a file checks its size, reads it
 * through getaifile with a password prompt, and then fills a new EditorWindow. A five-slot ring of
 * menu actions remembers paths. The help window is only requested by signal and comes back through
 * addHelpWindow.
 */
#include "editor/gui/editor_shell.h"

#include <QtCore/QFileInfo>
#include <filesystem>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>

#include "base/battle_context.h"
#include "base/file_io.h"
#include "base/game_folder.h"
#include "display/gui/twips.h"
#include "editor/gui/editor_session.h"
#include "editor/gui/editor_window.h"
#include "editor/gui/import_window.h"
#include "editor/gui/program_highlighter.h"
#include "editor/gui/program_text.h"
#include "editor/program_file.h"

namespace mandibax {
namespace {

const QString kEmptyEntry = "(empty)";
const QString kViewNote =
    "This is the encoded ASCII version of the specified A.I. File.\r\n"
    "You may cut and paste this data into E-Mail messages etc. for A.I. File distribution.\r\n\r\n";

// A name as typed (relative to the game folder) or a full path, as a file.
std::string file_in_folder(const BattleContext& ctx, const QString& name) {
    return find_in_folder(ctx.path, name.toStdString());
}

// The refusal of a file too large to be a program, or empty.
QString size_refusal(const std::string& path, const QString& shown) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A size that cannot be read, such as for a missing file, gives no refusal, so the failure is
    // left to the read that follows.
    if (ec || size <= kMaxEditorFileBytes) return {};
    return QString("%1 is too large to open in the editor: %L2 bytes, where a program file holds at most %L3.")
        .arg(shown)
        .arg(static_cast<qulonglong>(size))
        .arg(static_cast<qulonglong>(kMaxEditorFileBytes));
}

}  // namespace

EditorShell::EditorShell(BattleContext& ctx, QWidget* parent)
    : QMainWindow(parent), session_(std::make_unique<EditorSession>(ctx)) {
    // The shell is deleted once closed. Its session, which every editor window holds by reference,
    // goes with it, as do the child sub windows.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Zibbit A.I. File Builder");
    area_ = new QMdiArea;
    area_->setBackground(QColor("#5f6b73"));
    setCentralWidget(area_);
    buildMenus();
}

EditorShell::~EditorShell() = default;

void EditorShell::setDialogs(std::unique_ptr<EditorDialogs> dialogs) { session_->dialogs = std::move(dialogs); }

void EditorShell::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    connect(file->addAction("&New"), &QAction::triggered, this, &EditorShell::newProgram);
    connect(file->addAction("&Open"), &QAction::triggered, this, &EditorShell::openProgram);
    connect(file->addAction("&Import encrypted file"), &QAction::triggered, this, &EditorShell::importEncryptedFile);
    connect(file->addAction("&View encrypted file"), &QAction::triggered, this, &EditorShell::viewEncryptedFile);
    connect(file->addAction("E&xit editor"), &QAction::triggered, this, &QWidget::close);
    file->addSeparator();
    // The five recent slots stay disabled until remember fills them; `k` is captured by value, so
    // each action opens its own slot.
    for (int k = 1; k <= 5; ++k) {
        QAction* entry = file->addAction(kEmptyEntry);
        entry->setEnabled(false);
        connect(entry, &QAction::triggered, this, [this, k] { openRecent(k); });
        recent_[static_cast<size_t>(k - 1)] = entry;
    }
    QAction* help = menuBar()->addAction("&ZAICL Help");
    connect(help, &QAction::triggered, this, &EditorShell::showHelp);
}

QMdiSubWindow* EditorShell::addWindow(QWidget* content) {
    QMdiSubWindow* sub = area_->addSubWindow(content);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    const QSize room = area_->viewport()->size();
    // For example, an 800×600 viewport gives a 600×450 window, while a 300×200 viewport gives the
    // 320×240 minimum.
    sub->resize(std::max(320, room.width() * 3 / 4), std::max(240, room.height() * 3 / 4));
    sub->show();
    // Cascading may push a new window past the area's edge: it stays inside.
    const QRect at = sub->geometry();
    // For example, with room 800 wide, a window 600 wide at x=300 moves to x=200; a window wider
    // than the room goes to 0.
    sub->move(std::max(0, std::min(at.x(), room.width() - at.width())),
              std::max(0, std::min(at.y(), room.height() - at.height())));
    return sub;
}

EditorWindow* EditorShell::newEditorWindow() {
    auto* window = new EditorWindow(*session_);
    connect(window, &EditorWindow::saved, this, &EditorShell::programSaved);
    addWindow(window);
    return window;
}

QList<EditorWindow*> EditorShell::editorWindows() const {
    QList<EditorWindow*> windows;
    // The qobject_cast skips the import and help windows, so only editor windows are listed.
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (auto* w = qobject_cast<EditorWindow*>(sub->widget())) windows << w;
    return windows;
}

EditorWindow* EditorShell::newProgram() {
    // Resets the proposed name, so the next dialog offers "untitled.ai" and not the last file.
    session_->dialogName = "untitled.ai";
    EditorWindow* window = newEditorWindow();
    window->setCaption("untitled.ai");
    return window;
}

void EditorShell::remember(const QString& path) {
    // rememberit_ runs from 1 to 5 and names the slot written next, so the oldest entry is
    // overwritten. The shown text doubles '&' so Qt does not read it as a shortcut marker, while
    // the data keeps the raw path.
    QAction* entry = recent_[static_cast<size_t>(rememberit_ - 1)];
    entry->setData(path);
    entry->setText(QString(path).replace('&', "&&"));
    entry->setEnabled(true);
    // 5 % 5 + 1 wraps to 1, and 3 % 5 + 1 moves on to 4.
    rememberit_ = rememberit_ % 5 + 1;
}

void EditorShell::openProgram() {
    const QString path = session_->dialogs->openFileName(this, session_->dialogName);
    if (path.isEmpty()) return;
    session_->dialogName = path;
    remember(path);
    // A path of blanks alone is remembered but not opened.
    if (path.trimmed().isEmpty()) return;
    openFile(path);
}

void EditorShell::openRecent(int entry) {
    const QString path = recent_[static_cast<size_t>(entry - 1)]->data().toString();
    // An unfilled slot has no data and opens nothing.
    if (path.isEmpty()) return;
    openFile(path);
}

// A cancelled password prompt is passed on as an empty string.
std::string EditorShell::getaifile(const QString& path) {
    return mandibax::getaifile(
        file_in_folder(session_->ctx, path),
        [this] { return session_->dialogs->password(this).value_or(QString()).toStdString(); },
        session_->ctx.masterPassword);
}

EditorWindow* EditorShell::openFile(const QString& path) {
    // Checking the size before reading means an oversized file gets a message and no window at
    // all.
    const QString refusal = size_refusal(file_in_folder(session_->ctx, path), path);
    if (!refusal.isEmpty()) {
        session_->dialogs->message(this, refusal);
        return nullptr;
    }
    const std::string text = getaifile(path);
    EditorWindow* window = newEditorWindow();
    window->setProgramText(program_text_to_qt(text));
    // A denied file cannot be saved, while an error-loading answer leaves Save enabled; both
    // answers lose their colouring.
    const bool denied = text == kAccessDenied;
    // The two answers of a failed open are no program to colour.
    if (denied || text == kErrorLoading) window->highlighter()->setDocument(nullptr);
    window->setSaveEnabled(!denied);
    window->setCaption(path);
    return window;
}

ImportWindow* EditorShell::importEncryptedFile() {
    session_->dialogName = "untitled.ai";
    auto* window = new ImportWindow(*session_);
    // A program written by the import window is announced like a saved one.
    connect(window, &ImportWindow::imported, this, &EditorShell::programSaved);
    addWindow(window);
    return window;
}

EditorWindow* EditorShell::viewEncryptedFile() {
    const QString path = session_->dialogs->openFileName(this, session_->dialogName);
    // Unlike openProgram, viewing does not enter the path in the recent ring.
    if (path.trimmed().isEmpty()) return nullptr;
    session_->dialogName = path;
    EditorWindow* window = newEditorWindow();
    window->setCaption(path);
    window->showAsEncryptedView();
    const std::string file = file_in_folder(session_->ctx, path);
    const QString refusal = size_refusal(file, path);
    if (!refusal.isEmpty()) {
        session_->dialogs->message(this, refusal);
        // The refused window is still returned, captioned but empty.
        return window;
    }
    std::optional<std::string> bytes = read_whole_file(file);
    if (!bytes) return window;
    std::string shown;
    // Rejoins the lines that split_lines yields, with "\r\n" after each one, the last included.
    for (const std::string& line : split_lines(*bytes)) shown += line + "\r\n";
    window->setProgramText(kViewNote + program_text_to_qt(shown));
    return window;
}

void EditorShell::openFromMainWindow(const QString& selectedProgram, const QString& editFile) {
    session_->ctx.redo = -1;
    session_->dialogName = selectedProgram;
    if (selectedProgram.trimmed().isEmpty() && editFile.trimmed().isEmpty()) return;
    // The command line's file wins over the setup screen's selection whenever it is not blank.
    const QString name = editFile.trimmed().isEmpty() ? selectedProgram : editFile;
    remember(name);
    EditorWindow* editor = openFile(name);
    // With a direct connection, the receiver's addHelpWindow runs before emit returns, so help_
    // can already be set when it is checked below.
    if (!help_) emit helpRequested();
    // The language help on the left half, the program on the right.
    const int w = width(), h = height();
    // For example, with w=1200 the help takes x 0 to 600 and the editor starts at x=600.
    if (help_) help_->setGeometry(0, 0, w / 2, h - px(760));
    if (editor) {
        // The parent is the QMdiSubWindow that addWindow created around the editor.
        QWidget* sub = editor->parentWidget();
        sub->setGeometry(w / 2, 0, w / 2 - px(185), h - px(760));
        area_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(sub));
    }
}

QMdiSubWindow* EditorShell::addHelpWindow(QWidget* content) {
    // help_ is a QPointer, so it turns null once the help window is closed and deleted, and
    // showHelp then asks for a new one.
    help_ = addWindow(content);
    return help_;
}

void EditorShell::showHelp() {
    if (help_) {
        area_->setActiveSubWindow(help_);
        return;
    }
    emit helpRequested();
}

void EditorShell::closeEvent(QCloseEvent* event) {
    // Each window asks about its own unsaved changes as it closes.
    area_->closeAllSubWindows();
    event->accept();
    emit closed();
}

}  // namespace mandibax
