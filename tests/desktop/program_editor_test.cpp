// The program editor on a real game folder: the command-line round trip,
// completion, Insert, Find, the recent-file ring, protected and damaged
// files, the import window, "&Verify", "&Try it", saving and closing.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <deque>
#include <filesystem>
#include <map>

#include "desktop_fixture.h"
#include "editor/gui/command_box.h"
#include "editor/gui/editor_dialogs.h"
#include "editor/gui/editor_shell.h"
#include "editor/gui/editor_window.h"
#include "editor/gui/findings_pane.h"
#include "editor/gui/import_window.h"
#include "editor/gui/program_text.h"
#include "editor/gui/program_text_edit.h"
#include "editor/gui/trial_pane.h"
#include "editor/program_file.h"
#include "interpreter/program_check.h"
#include "shell/editor_launch.h"
#include "shell/setup_screen.h"
#include "shell/title_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

// Answers the editor's questions from queues and remembers what it asked.
class ScriptedDialogs : public EditorDialogs {
public:
    // Both file questions record the proposed name and hand out the next queued path. An empty
    // queue returns an empty string, which the editor treats as a cancelled dialog; opening at 410
    // and saving at 576 rely on this.
    QString openFileName(QWidget*, const QString& proposed) override {
        proposedNames << proposed;
        return take(fileNames);
    }
    QString saveFileName(QWidget*, const QString& proposed) override {
        proposedNames << proposed;
        return take(fileNames);
    }
    // Every question is counted, even when answered from an empty queue. An empty queue or a
    // nullopt entry both count as a cancel. Otherwise the queued text is returned.
    std::optional<QString> password(QWidget*) override {
        ++passwordQuestions;
        if (passwords.empty()) return std::nullopt;
        // The front entry is read before pop_front, because popping destroys it.
        const bool cancelled = !passwords.front().has_value();
        const QString answer = passwords.front().value_or(QString());
        passwords.pop_front();
        if (cancelled) return std::nullopt;
        return answer;
    }
    // Each question text is recorded. Once the queue is empty, every further question is answered
    // no.
    bool yes(QWidget*, const QString& question) override {
        questions << question;
        if (answers.empty()) return false;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void message(QWidget*, const QString& text) override { messages << text; }
    // An empty pdf stands for a cancelled printer dialog. Otherwise the printer is sent to a PDF
    // file, so printing runs with no real printer.
    bool choosePrinter(QWidget*, QPrinter& printer) override {
        if (pdf.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }

    // Queues are consumed from the front, one entry for each question the editor asks. Entries
    // left over stay for later questions.
    std::deque<QString> fileNames;
    std::deque<std::optional<QString>> passwords;
    std::deque<bool> answers;
    QStringList proposedNames, questions, messages;
    int passwordQuestions = 0;
    QString pdf;

private:
    // Returns the front path and removes it, or an empty string when nothing is queued.
    static QString take(std::deque<QString>& q) {
        if (q.empty()) return {};
        QString s = q.front();
        q.pop_front();
        return s;
    }
};

// Keys reach the focused widget only in the active window.
void activate(QWidget* window) {
    // Key clicks sent to an inactive window may never reach the focused widget. qFatal stops the
    // whole run, because later key checks would mean nothing.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qFatal("the editor shell did not become active");
}

// The editor opened from the setup screen with nothing selected: an empty shell.
struct EditorUnderTest {
    // Order matters here. The setup screen is opened before the editor starts from it, and the
    // scripted dialogs are installed before any question can be asked. The shell takes ownership
    // through the unique_ptr, so dialogs stays valid only while the shell lives.
    explicit EditorUnderTest(DesktopFixture& f) {
        f.start();
        f.window().openSetupScreen();
        shell = open_program_editor(f.window(), EditorStart::SetupScreen);
        auto owned = std::make_unique<ScriptedDialogs>();
        dialogs = owned.get();
        shell->setDialogs(std::move(owned));
        activate(shell);
    }
    EditorShell* shell = nullptr;
    ScriptedDialogs* dialogs = nullptr;
};

// Joins name to the fixture folder with QDir, so a relative name such as "locked/kept.ai" lands
// inside it.
QString path_in(const DesktopFixture& f, const QString& name) { return QDir(QString::fromStdString(f.folder())).filePath(name); }

// Writes with write_program_file and ends the run with the writer's error text if that fails.
void write_program(const DesktopFixture& f, const QString& name, const std::string& text) {
    std::string error;
    if (!write_program_file(path_in(f, name).toStdString(), text, error)) qFatal("%s", error.c_str());
}

// Loads a plain source from the content's sources folder and converts it with program_text_to_qt,
// so it compares directly with an editor's programText().
QString sample_text(const char* name) {
    QFile file(QString(MANDIBAX_CONTENT_DIR) + "/sources/" + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("no sample %s", name);
    return program_text_to_qt(file.readAll().toStdString());
}

// Types text into a widget key by key, Return for each line break.
void type(QWidget* widget, const QString& text) {
    // Splitting on '\n' sends Return only between lines. For example, "\n; a\nb" types nothing,
    // Return, "; a", Return, "b", with no Return after the last line.
    const QStringList lines = text.split('\n');
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (k > 0) QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClicks(widget, lines[k]);
    }
}

QStringList rows(QListWidget* list) {
    QStringList out;
    // Texts of all items, in list order.
    for (int k = 0; k < list->count(); ++k) out << list->item(k)->text();
    return out;
}

// Maps each top-level entry's file name to its contents, so tests can show a folder is unchanged.
// An entry that cannot be opened is recorded with empty contents.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        QFile f(QString::fromStdString(e.path().string()));
        f.open(QIODevice::ReadOnly);
        files[e.path().filename().string()] = f.readAll().toStdString();
    }
    return files;
}

}  // namespace

class ProgramEditorTest : public QObject {
    Q_OBJECT
private slots:
    // mandibax --folder DIR "/E:hunter.ai": type, save under a new name, close.
    void commandLineEditSwitchRoundTrip() {
        DesktopFixture f;
        CommandLine line;
        line.openeditfile = "hunter.ai";
        f.start(line);
        // Started only to edit a file, the main window starts minimized while the editor shell
        // shows.
        QVERIFY(f.window().windowState() & Qt::WindowMinimized);
        EditorShell* shell = program_editor(f.window());
        QVERIFY(shell && shell->isVisible());
        QCOMPARE(shell->windowTitle(), QString("Zibbit A.I. File Builder"));
        QVERIFY(shell->helpWindow());
        QCOMPARE(shell->helpWindow()->widget()->windowTitle(), QString("Zibbit A.I. Command Language"));
        QCOMPARE(shell->editorWindows().size(), 1);
        EditorWindow* editor = shell->editorWindows().front();
        QCOMPARE(editor->caption(), QString("hunter.ai"));
        QCOMPARE(editor->programText(), sample_text("hunter.zai"));
        QCOMPARE(shell->recentEntry(1)->text(), QString("hunter.ai"));
        // Side by side: the help on the left half, the program on the right.
        QCOMPARE(shell->helpWindow()->x(), 0);
        // The editor's subwindow starts at half the shell's width, beside the help window.
        QCOMPARE(editor->parentWidget()->x(), shell->width() / 2);

        auto owned = std::make_unique<ScriptedDialogs>();
        ScriptedDialogs* dialogs = owned.get();
        shell->setDialogs(std::move(owned));
        activate(shell);
        editor->textBox()->setFocus();
        editor->textBox()->moveCursor(QTextCursor::End);
        type(editor->textBox(), "\n; added by the test\nturn left");
        QVERIFY(editor->isChanged());
        // redo is cleared first, so the -1 checked after the save can only come from the save.
        f.ctx().redo = 0;
        dialogs->fileNames.push_back(path_in(f, "hunter2.ai"));
        // Ctrl+S on an unsaved program asks for a name, proposing the current caption. After
        // saving, the caption becomes the full chosen path and the window counts as unchanged.
        QTest::keyClick(editor->textBox(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs->proposedNames, QStringList{"hunter.ai"});
        QCOMPARE(editor->caption(), path_in(f, "hunter2.ai"));
        QVERIFY(!editor->isChanged());
        QCOMPARE(f.ctx().redo, int16_t(-1));
        // The setup screen's program list shows the newly saved file.
        QVERIFY(rows(f.window().setupScreen()->programList()).contains("hunter2.ai"));
        const QString typed = editor->programText();

        shell->close();
        QVERIFY(dialogs->questions.isEmpty());   // saved: nothing to ask
        // The window closes asynchronously, so QTRY_VERIFY polls until it is hidden.
        QTRY_VERIFY(!f.window().isVisible());    // started only to edit: the program ends

        QProcess cli;
        // The command-line tool deciphers the saved file independently of the editor.
        cli.start(MANDIBAX_CLI, {"decipher", path_in(f, "hunter2.ai")});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QString deciphered = QString::fromUtf8(cli.readAllStandardOutput());
        // The saved file must hold the typed lines with CRLF endings and a final CRLF.
        // QString(typed) copies the text, so replace() leaves typed untouched.
        QCOMPARE(deciphered, QString(typed).replace("\n", "\r\n") + "\r\n");
    }

    void commandBoxCompletesFromSyntaxDat() {
        DesktopFixture f;
        EditorUnderTest e(f);
        CommandBox* box = e.shell->newProgram()->commandBox();
        box->setFocus();
        // After "mo" the box completes to the first matching entry and selects the part not typed
        // ("ve forward"), so further typing overwrites it.
        QTest::keyClicks(box, "mo");
        QCOMPARE(box->text(), QString("move forward"));
        QCOMPARE(box->selectedText(), QString("ve forward"));
        // Typing on replaces the proposal and proposes again.
        QTest::keyClicks(box, "ve b");
        QCOMPARE(box->text(), QString("move backward"));
        QCOMPARE(box->selectedText(), QString("ackward"));
        // Backspace removes the proposal and proposes nothing new.
        QTest::keyClick(box, Qt::Key_Backspace);
        // Backspace deletes only the selected proposal and does not complete again.
        QCOMPARE(box->text(), QString("move b"));
        box->clear();
        QTest::keyClicks(box, "Mo");   // no entry begins with a capital
        QCOMPARE(box->text(), QString("Mo"));
        box->clear();
        QTest::keyClicks(box, "if sc");
        QCOMPARE(box->text(), QString("if scan found barrier then"));
    }

    void insertAtTheStartAndAtTheCaret() {
        DesktopFixture f;
        EditorUnderTest e(f);
        EditorWindow* w = e.shell->newProgram();
        w->setProgramText("move forward\nturn left");
        // The caret has not moved yet, so Insert puts the command at position 0.
        w->commandBox()->setText("launch missile");
        w->button("Insert")->click();
        // The command is followed by a space. The caret ends after "launch missile " at position
        // 15 (14 characters plus the space), and focus returns to the text.
        QCOMPARE(w->programText(), QString("launch missile move forward\nturn left"));
        QCOMPARE(w->textBox()->textCursor().position(), 15);
        QVERIFY(w->textBox()->hasFocus());
        // Enter in the command box inserts too, at the caret (start of line 2).
        w->textBox()->goToLine(2);
        w->commandBox()->setFocus();
        w->commandBox()->setText("beep");
        QTest::keyClick(w->commandBox(), Qt::Key_Return);
        QCOMPARE(w->programText(), QString("launch missile move forward\nbeep turn left"));
        QCOMPARE(w->lineIndicator()->text(), QString("Line: 2"));
        // Both insertions undo and redo with the keys.
        QTest::keyClick(w->textBox(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(w->textBox(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->programText(), QString("move forward\nturn left"));
        QTest::keyClick(w->textBox(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w->programText(), QString("launch missile move forward\nturn left"));
    }

    void findStepsThroughMatchesAndWraps() {
        DesktopFixture f;
        EditorUnderTest e(f);
        EditorWindow* w = e.shell->newProgram();
        w->setProgramText("scan forward\nmove forward\nscan left");
        w->commandBox()->setText("scan");
        QVERIFY(w->find());
        // findPosition is the match start plus one. The first "scan" starts at 0, so it reads 1.
        QCOMPARE(w->findPosition(), 1);
        QCOMPARE(w->textBox()->textCursor().selectedText(), QString("scan"));
        QVERIFY(w->find());
        // The second match starts at 26: "scan forward\n" and "move forward\n" are 13 characters
        // each. findPosition therefore reads 27.
        QCOMPARE(w->findPosition(), 27);
        QCOMPARE(w->textBox()->textCursor().selectionStart(), 26);
        // With no match after the last, find returns false and resets findPosition to 0. F3 then
        // searches from the top again and finds position 1.
        QVERIFY(!w->find());   // past the last: the next starts at the top
        QCOMPARE(w->findPosition(), 0);
        QTest::keyClick(w->textBox(), Qt::Key_F3);
        QCOMPARE(w->findPosition(), 1);
        w->commandBox()->setText("Scan");   // case matters
        QVERIFY(!w->find());
        w->commandBox()->clear();           // an empty box finds nothing
        QVERIFY(!w->find());
    }

    void recentFilesAreARingOfFive() {
        DesktopFixture f;
        EditorUnderTest e(f);
        for (int k = 1; k <= 5; ++k) {
            // All five entries start as "(empty)" and disabled.
            QCOMPARE(e.shell->recentEntry(k)->text(), QString("(empty)"));
            QVERIFY(!e.shell->recentEntry(k)->isEnabled());
        }
        // Six files opened into five slots. p6 takes slot 1, slots 2 to 5 keep p2 to p5, and
        // rememberit reads 2.
        for (int k = 1; k <= 6; ++k) {
            write_program(f, QString("p%1.ai").arg(k), "name P" + std::to_string(k));
            e.dialogs->fileNames.push_back(path_in(f, QString("p%1.ai").arg(k)));
            e.shell->openProgram();
        }
        QCOMPARE(e.shell->recentEntry(1)->text(), path_in(f, "p6.ai"));
        for (int k = 2; k <= 5; ++k) QCOMPARE(e.shell->recentEntry(k)->text(), path_in(f, QString("p%1.ai").arg(k)));
        QCOMPARE(e.shell->rememberit(), 2);
        // An entry opens its file again without changing the list.
        e.shell->recentEntry(3)->trigger();
        QCOMPARE(e.shell->editorWindows().size(), 7);
        QCOMPARE(e.shell->editorWindows().back()->programText(), QString("name P3\n"));
        QCOMPARE(e.shell->rememberit(), 2);
        // A cancelled dialog takes no entry.
        e.shell->openProgram();
        QCOMPARE(e.shell->rememberit(), 2);
    }

    void protectedFilesAskForTheirPassword() {
        DesktopFixture f;
        EditorUnderTest e(f);
        write_program(f, "safe.ai", "; guarded\r\npassword Sesame\r\nturn left");
        const struct {
            std::optional<QString> answer;
            bool opens;
        } cases[] = {{QString("  SESAME "), true}, {QString("swarm"), true}, {QString("sesam"), false}, {std::nullopt, false}};
        for (const auto& c : cases) {
            e.dialogs->passwords.push_back(c.answer);
            EditorWindow* w = e.shell->openFile(path_in(f, "safe.ai"));
            QCOMPARE(w->button("&Save")->isEnabled(), c.opens);
            // A refused file shows "Access denied..." with Save disabled. An opened one shows the
            // text with LF endings and a final "\n".
            QCOMPARE(w->programText(), c.opens ? QString("; guarded\npassword Sesame\nturn left\n") : QString("Access denied..."));
            // A refused window never asks to be saved.
            w->textBox()->insertPlainText("x");
            w->parentWidget()->close();
            // A refused window is closed after typing without a save question. An opened, changed
            // one asks exactly once.
            QCOMPARE(e.dialogs->questions.size(), c.opens ? 1 : 0);
            e.dialogs->questions.clear();
        }
        // One password question for each of the four opens.
        QCOMPARE(e.dialogs->passwordQuestions, 4);
    }

    void damagedAndOversizedFilesNeverCrash() {
        DesktopFixture f;
        EditorUnderTest e(f);
        std::string cipher = program_file_content("move forward\r\nturn left\r\n");
        // Cuts 5 bytes off a valid enciphered file.
        f.writeFile("truncated.ai", cipher.substr(0, cipher.size() - 5));
        // The length is given explicitly because the literal holds NUL bytes, which would
        // otherwise end the string early.
        f.writeFile("binary.ai", std::string("\x00\x01\xff<v4ai>\x00\x02garbage\xfe", 19));
        f.writeFile("nomarker.ai", "just text\r\n");
        // Each unreadable file, including one that does not exist, still opens a window that shows
        // "Error loading file..." with Save enabled.
        for (const char* name : {"truncated.ai", "binary.ai", "nomarker.ai", "absent.ai"}) {
            EditorWindow* w = e.shell->openFile(path_in(f, name));
            QVERIFY2(w, name);
            QCOMPARE(w->programText(), QString("Error loading file..."));
            QVERIFY(w->button("&Save")->isEnabled());
        }
        // The header line plus exactly kMaxEditorFileBytes bytes. Such a file must open no window
        // and give one message that names it.
        f.writeFile("huge.ai", "<v4ai>\r\n" + std::string(kMaxEditorFileBytes, 'A'));
        const int before = e.shell->editorWindows().size();
        QVERIFY(!e.shell->openFile(path_in(f, "huge.ai")));
        QCOMPARE(e.shell->editorWindows().size(), before);
        QCOMPARE(e.dialogs->messages.size(), 1);
        QVERIFY(e.dialogs->messages.front().contains("huge.ai"));
    }

    void importNeedsAMarkerAndWritesTheTextUnchanged() {
        DesktopFixture f;
        EditorUnderTest e(f);
        ImportWindow* w = e.shell->importEncryptedFile();
        QCOMPARE(w->windowTitle(), QString("Import encrypted text"));
        w->textBox()->setPlainText("Dear friend, here is my bug:\nmove forward");
        // Text without the marker is refused with a message before any save dialog.
        QVERIFY(!w->importText());
        QCOMPARE(e.dialogs->messages, QStringList{"This is not a valid Mandibax file"});
        QVERIFY(e.dialogs->proposedNames.isEmpty());   // no save dialog was shown
        const auto before = snapshot(f.folder());

        // The text "&View encrypted file" shows, note lines and all.
        e.dialogs->fileNames.push_back(path_in(f, "hunter.ai"));
        // The view window shows the enciphered form with its explanatory note first. Every editing
        // control is hidden, and viewing writes nothing to the folder.
        EditorWindow* view = e.shell->viewEncryptedFile();
        QVERIFY(view->programText().startsWith("This is the encoded ASCII version of the specified A.I. File.\n"));
        QVERIFY(view->button("&Save")->isHidden() && view->button("&Verify")->isHidden() &&
                view->commandBox()->isHidden() && view->button("Find")->isHidden() &&
                view->button("Insert")->isHidden());
        QCOMPARE(snapshot(f.folder()), before);

        w->textBox()->setPlainText(view->programText());
        e.dialogs->fileNames.push_back(path_in(f, "mail.ai"));
        // The import proposes "import.ai", reports "File imported." and empties its box. The file
        // holds the pasted text converted by program_text_from_qt, plus a final CRLF.
        QVERIFY(w->importText());
        QCOMPARE(e.dialogs->proposedNames.last(), QString("import.ai"));
        QCOMPARE(e.dialogs->messages.last(), QString("File imported."));
        QVERIFY(w->textBox()->toPlainText().isEmpty());
        QCOMPARE(f.readFile("mail.ai"), program_text_from_qt(view->programText()) + "\r\n");
        // Readers skip the note lines before the marker.
        EditorWindow* opened = e.shell->openFile(path_in(f, "mail.ai"));
        QCOMPARE(opened->programText(), sample_text("hunter.zai"));
    }

    void verifyListsEachFaultOnItsLine() {
        DesktopFixture f;
        EditorUnderTest e(f);
        EditorWindow* w = e.shell->newProgram();
        // Verify is available even on a new, empty program.
        QVERIFY(w->button("&Verify")->isEnabled());
        w->setProgramText(
            "name Faulty\n"                       // 1
            "top:\n"                              // 2
            "mve forward\n"                       // 3
            "if sheld is up then raise shield\n"  // 4
            "goto nowhere\n"                      // 5
            "if facing north then\n"              // 6
            "turn left\n"                         // 7
            "assign x1 5\n"                       // 8
            "end if\n"                            // 9
            "end if\n"                            // 10
            "password Sesame");                   // 11
        w->button("&Verify")->click();
        QVERIFY(w->panes()->isVisible());
        QCOMPARE(w->panes()->currentWidget(), static_cast<QWidget*>(w->findingsPane()));
        // The first row counts the problems, and each later row gives the line, the finding text
        // and the offending word or line. The password row is a note: it is not counted among the
        // 5 and its line is not marked.
        const QStringList expected{
            "5 problems found.",
            "Line: 3   " + QString(finding_text::kUnrecognized.data()) + "mve forward",
            "Line: 4   " + QString(finding_text::kUnknownCondition.data()) + "if sheld is up then raise shield",
            "Line: 5   " + QString(finding_text::kMissingLabel.data()) + "nowhere",
            "Line: 8   " + QString(finding_text::kNotAVariable.data()) + "x1",
            "Line: 10   " + QString(finding_text::kEndIfWithoutBlock.data()),
            "Line: 11   (note)  " + QString(finding_text::kPassword.data()),
        };
        QCOMPARE(rows(w->findingsPane()), expected);
        QCOMPARE(w->textBox()->markedLines(), (QSet<int>{3, 4, 5, 8, 10}));
        // Double-clicking an entry puts the caret on its line.
        FindingsPane* list = w->findingsPane();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
        QCOMPARE(w->textBox()->currentLine(), 8);
        QCOMPARE(w->lineIndicator()->text(), QString("Line: 8"));
        // A change clears the marks, which would name the wrong lines.
        QTest::keyClick(w->textBox(), Qt::Key_Return);
        QVERIFY(w->textBox()->markedLines().isEmpty());
    }

    void suppliedSamplesVerifyClean() {
        DesktopFixture f;
        EditorUnderTest e(f);
        for (const char* sample : {"hunter.ai", "pack_leader.ai", "queen.ai", "grenadier.ai", "minelayer.ai"}) {
            EditorWindow* w = e.shell->openFile(path_in(f, sample));
            // Each of the five supplied samples must verify to the single row "No problems found."
            w->verify();
            QCOMPARE(rows(w->findingsPane()), QStringList{"No problems found."});
        }
    }

    void tryItRunsTheUnsavedTextAndWritesNothing() {
        DesktopFixture f;
        EditorUnderTest e(f);
        e.dialogs->fileNames.push_back(path_in(f, "hunter.ai"));
        e.shell->openProgram();
        EditorWindow* w = e.shell->editorWindows().front();
        const QString renamed = w->programText().replace("name Hunter", "name Unsaved");
        // Replacing through the text box counts as a user edit, unlike setProgramText, so the
        // window is changed before the trial.
        w->textBox()->selectAll();
        w->textBox()->insertPlainText(renamed);
        const auto before = snapshot(f.folder());
        w->button("&Try it")->click();
        QCOMPARE(w->panes()->currentWidget(), static_cast<QWidget*>(w->trialPane()));
        // The default opponent is wanderer.ai. The summary names the unsaved program, proving the
        // edited text ran and not the file.
        QCOMPARE(w->trialPane()->opponent(), QString("wanderer.ai"));
        const QString summary = w->trialPane()->summaryBox()->toPlainText();
        QVERIFY(summary.contains("Battle Results:"));
        QVERIFY(summary.contains("Unsaved"));
        QCOMPARE(snapshot(f.folder()), before);
        QVERIFY(w->isChanged());   // still unsaved
        // Another opponent, the same way every time.
        w->trialPane()->opponentList()->setCurrentText("turret.ai");
        // Two trials against turret.ai must give identical summaries.
        w->tryIt();
        const QString first = w->trialPane()->summaryBox()->toPlainText();
        w->tryIt();
        QCOMPARE(w->trialPane()->summaryBox()->toPlainText(), first);
        QCOMPARE(w->trialPane()->opponent(), QString("turret.ai"));
    }

    void savingAsksForANameAndTellsFailures() {
        DesktopFixture f;
        EditorUnderTest e(f);
        EditorWindow* w = e.shell->newProgram();
        QCOMPARE(w->caption(), QString("untitled.ai"));
        w->setProgramText("turn left");
        // Text set by setProgramText is not a change, while insertPlainText after it is.
        QVERIFY(!w->isChanged());   // text placed before showing is no change
        w->textBox()->insertPlainText("; first\n");
        // The queue is empty, so the save dialog counts as cancelled: save() returns false, with
        // no message.
        QVERIFY(!w->save());        // cancelled: nothing written, no message
        QCOMPARE(e.dialogs->proposedNames, QStringList{"untitled.ai"});
        QVERIFY(e.dialogs->messages.isEmpty());

        write_program(f, "kept.ai", "move forward");
        const std::string old = f.readFile("kept.ai");
        QDir(QString::fromStdString(f.folder())).mkdir("locked");
        // Read and search permission only, so a file cannot be created inside locked.
        QFile::setPermissions(path_in(f, "locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        e.dialogs->fileNames.push_back(path_in(f, "locked/kept.ai"));
        // If locked is still writable, permissions do not stop writing, so that check is skipped
        // and the queued name dropped to keep the later saves aligned.
        const bool root = QFileInfo(path_in(f, "locked")).isWritable();
        if (!root) {
            QVERIFY(!w->save());
            QCOMPARE(e.dialogs->messages.size(), 1);
            QVERIFY(e.dialogs->messages.front().contains("kept.ai"));
            QCOMPARE(w->caption(), QString("untitled.ai"));
            // A failed save reports the name once and keeps the caption and the changed state.
            QVERIFY(w->isChanged());
        } else {
            e.dialogs->fileNames.clear();
        }
        // Write permission is restored before the next steps.
        QFile::setPermissions(path_in(f, "locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // A folder in the way of the file: the old file is whole afterwards.
        QDir(QString::fromStdString(f.folder())).mkpath("dir.ai");
        e.dialogs->fileNames.push_back(path_in(f, "dir.ai"));
        QVERIFY(!w->save());
        QVERIFY(e.dialogs->messages.last().contains("dir.ai"));
        QCOMPARE(f.readFile("kept.ai"), old);

        // Closing a changed window asks; Yes saves under the chosen name.
        e.dialogs->answers.push_back(true);
        e.dialogs->fileNames.push_back(path_in(f, "kept.ai"));
        w->parentWidget()->close();
        QCOMPARE(e.dialogs->questions, QStringList{"Save Changes?"});
        // Reading kept.ai back, with no password, must give the inserted line before the old text,
        // with CRLF endings and a final CRLF.
        QCOMPARE(getaifile(path_in(f, "kept.ai").toStdString(), [] { return std::string(); }),
                 std::string("; first\r\nturn left\r\n"));
    }

    void printGoesToThePrinterAndWritesPrintTxt() {
        DesktopFixture f;
        EditorUnderTest e(f);
        EditorWindow* w = e.shell->newProgram();
        w->setProgramText("move forward\nturn left");
        e.dialogs->pdf = path_in(f, "printed.pdf");
        w->print();
        QVERIFY(e.dialogs->messages.isEmpty());
        QVERIFY(QFileInfo(e.dialogs->pdf).size() > 0);
        // print.txt separates lines with CRLF but ends without one, unlike saved files.
        QCOMPARE(f.readFile("print.txt"), std::string("move forward\r\nturn left"));
        e.dialogs->pdf = path_in(f, "no such folder/printed.pdf");
        w->print();
        // A PDF path in a folder that does not exist fails, and the failure is reported as "Print
        // Error.  Check printer".
        QCOMPARE(e.dialogs->messages, QStringList{"Print Error.  Check printer"});
    }

    void closingReturnsWhereTheEditorWasOpenedFrom() {
        {
            DesktopFixture f;
            f.start();
            // Opened from the title screen with nothing selected, the shell has no help window,
            // and closing it returns to the title screen.
            f.window().titleScreen()->button(TitleScreen::Editor)->click();
            EditorShell* shell = program_editor(f.window());
            QVERIFY(shell && shell->isVisible());
            QVERIFY(!shell->helpWindow());   // nothing selected: the empty shell
            shell->close();
            QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().titleScreen()));
            QVERIFY(f.window().isVisible());
        }
        {
            DesktopFixture f;
            f.start();
            f.window().openSetupScreen();
            QListWidget* list = f.window().setupScreen()->programList();
            list->setCurrentItem(list->findItems("sniper.ai", Qt::MatchExactly).front());
            // Opening sniper.ai through the setup screen must set redo to -1. redo is cleared
            // first so that value can only come from this opening.
            f.ctx().redo = 0;
            QPushButton* program = f.window().setupScreen()->button("&Program A.I.");
            QVERIFY(program->isEnabled());
            program->click();
            EditorShell* shell = program_editor(f.window());
            QCOMPARE(f.ctx().redo, int16_t(-1));
            QCOMPARE(shell->editorWindows().size(), 1);
            QCOMPARE(shell->editorWindows().front()->caption(), QString("sniper.ai"));
            QVERIFY(shell->helpWindow());
            // Closing returns to the setup screen it was opened from, even though the title screen
            // was showing in between.
            f.window().showTitleScreen();
            shell->close();
            QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().setupScreen()));
        }
        {
            // The main window closing takes the editor with it.
            DesktopFixture f;
            f.start();
            f.window().titleScreen()->button(TitleScreen::Editor)->click();
            // QPointer becomes null if the shell is deleted, so the check accepts either deletion
            // or hiding.
            QPointer<EditorShell> shell = program_editor(f.window());
            f.window().close();
            QTRY_VERIFY(!shell || !shell->isVisible());
        }
    }
};

// Supplies main() for the test class. The moc include below provides its Q_OBJECT code.
QTEST_MAIN(ProgramEditorTest)
#include "program_editor_test.moc"
