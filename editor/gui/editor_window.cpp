/*
 * Edits one program in a plain text box, with a button row and a command box above it and result
 * panes below. Commands read the text as it stands through programText, so Verify, Try it and
 * Print work on unsaved edits. The shared EditorSession supplies the game folder, the dialogs and
 * the proposed file name. Save writes through write_program_file and announces the path with the
 * saved signal. The document's modified flag drives the title marker, the close prompt and
 * setProgramText's reset.
 */
#include "editor/gui/editor_window.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "base/battle_context.h"
#include "display/gui/printout.h"
#include "display/gui/qt_text.h"
#include "editor/completion.h"
#include "editor/gui/command_box.h"
#include "editor/gui/editor_session.h"
#include "editor/gui/findings_pane.h"
#include "editor/gui/program_highlighter.h"
#include "editor/gui/program_text.h"
#include "editor/gui/program_text_edit.h"
#include "editor/gui/trial_pane.h"
#include "editor/program_file.h"
#include "engine/summary_file.h"
#include "engine/trial_battle.h"
#include "interpreter/program_check.h"

namespace mandibax {
namespace {

// Passed to the trial pane as the opponent to preselect.
constexpr const char* kPreferredOpponent = "wanderer.ai";
// The width of the underscore rule placed at the top of each printout.
constexpr int kUnderscores = 70;

// The busy cursor for as long as a command works.
class BusyCursor {
public:
    // The override cursor is restored when the object leaves scope, on any exit path. The scoped
    // blocks below end it before a message box appears.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

EditorWindow::EditorWindow(EditorSession& session, QWidget* parent)
    : QWidget(parent), session_(session), checker_(std::make_unique<ProgramChecker>()) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    auto makeButton = [&](const QString& caption, const QString& toolTip) {
        auto* b = new QPushButton(caption);
        b->setToolTip(toolTip);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    print_ = makeButton("&Print", "Print the program (Ctrl+P).");
    save_ = makeButton("&Save", "Save the program, enciphered (Ctrl+S).");
    verify_ = makeButton("&Verify", "Check every line as the battle would read it.");
    find_ = makeButton("Find", "Find the command box's text in the program (F3 finds the next).");
    insert_ = makeButton("Insert", "Insert the command box's text at the caret (Enter).");
    tryIt_ = makeButton("&Try it", "Run the program as it stands in a quick trial battle; nothing is saved.");
    insert_->setDefault(true);
    buttons->addStretch(1);
    v->addLayout(buttons);

    auto* commandRow = new QHBoxLayout;
    command_ = new CommandBox;
    command_->setToolTip("A command to insert or a text to find; it completes from the word list as you type.");
    // The word list is read once, from the game folder, when the window is built.
    command_->setSearchList(read_search_list(session_.ctx.path));
    commandRow->addWidget(command_, 1);
    lineIndicator_ = new QLabel(line_indicator_text(1));
    // Reserving the width of "Line: 00,000" keeps the row from shifting as line numbers grow.
    lineIndicator_->setMinimumWidth(lineIndicator_->fontMetrics().horizontalAdvance("Line: 00,000"));
    lineIndicator_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    commandRow->addWidget(lineIndicator_);
    v->addLayout(commandRow);

    text_ = new ProgramTextEdit;
    // openFile and showAsEncryptedView detach this highlighter when the text is no program.
    highlighter_ = new ProgramHighlighter(text_->document());
    panes_ = new QTabWidget;
    findings_ = new FindingsPane;
    trial_ = new TrialPane;
    panes_->addTab(findings_, "Verify");
    panes_->addTab(trial_, "Try it");
    auto* hide = new QToolButton;
    hide->setText("Hide");
    hide->setAutoRaise(true);
    hide->setToolTip("Hide the results.");
    panes_->setCornerWidget(hide);
    // The panes stay hidden until Verify or Try it first calls showPane.
    panes_->hide();
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->addWidget(text_);
    splitter_->addWidget(panes_);
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 1);
    splitter_->setChildrenCollapsible(false);
    v->addWidget(splitter_, 1);

    connect(print_, &QPushButton::clicked, this, &EditorWindow::print);
    connect(save_, &QPushButton::clicked, this, &EditorWindow::save);
    connect(verify_, &QPushButton::clicked, this, &EditorWindow::verify);
    connect(find_, &QPushButton::clicked, this, &EditorWindow::find);
    connect(insert_, &QPushButton::clicked, this, &EditorWindow::insertCommand);
    connect(tryIt_, &QPushButton::clicked, this, &EditorWindow::tryIt);
    connect(command_, &QLineEdit::returnPressed, this, &EditorWindow::insertCommand);
    // Records the caret, which insertCommand uses after focus has moved to the command box or a
    // button.
    connect(text_, &QPlainTextEdit::cursorPositionChanged, this, &EditorWindow::caretMoved);
    connect(findings_, &FindingsPane::lineChosen, text_, &ProgramTextEdit::goToLine);
    connect(hide, &QToolButton::clicked, panes_, &QWidget::hide);
    // Toggles the "[*]" placeholder that setCaption puts in the title.
    connect(text_->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);

    addShortcut(QKeySequence::Save, &EditorWindow::saveFromKeys);
    addShortcut(QKeySequence::Find, &EditorWindow::focusCommandBox);
    addShortcut(QKeySequence(Qt::Key_F3), &EditorWindow::findFromKeys);
    addShortcut(QKeySequence::Print, &EditorWindow::print);
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &EditorWindow::redo);

    setCaption("untitled.ai");
    setFocusProxy(text_);
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::addShortcut(const QKeySequence& keys, void (EditorWindow::*command)()) {
    auto* action = new QAction(this);
    action->setShortcut(keys);
    // Each shortcut fires only while focus is inside this window, so several editor windows in the
    // area do not compete for the same keys.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, command);
    addAction(action);
}

void EditorWindow::setProgramText(const QString& text) {
    text_->setPlainText(text);
    // Clearing the flag after setPlainText keeps loaded text from counting as a change, so closing
    // does not ask to save it. The find and caret positions restart at the top.
    text_->document()->setModified(false);
    text_->moveCursor(QTextCursor::Start);
    findPosition_ = 0;
    caretPosition_ = 0;
}

QString EditorWindow::programText() const { return text_->toPlainText(); }

void EditorWindow::setCaption(const QString& caption) {
    caption_ = caption;
    setWindowTitle(caption + "[*]");
}

void EditorWindow::setSaveEnabled(bool enabled) { save_->setEnabled(enabled); }

void EditorWindow::showAsEncryptedView() {
    // Every editing and running command is hidden; only Print stays.
    for (QWidget* w : {static_cast<QWidget*>(save_), static_cast<QWidget*>(verify_), static_cast<QWidget*>(command_),
                       static_cast<QWidget*>(insert_), static_cast<QWidget*>(find_), static_cast<QWidget*>(tryIt_)})
        w->hide();
    // Cipher text is no program: nothing to colour.
    highlighter_->setDocument(nullptr);
}

bool EditorWindow::isChanged() const { return text_->document()->isModified(); }

QPushButton* EditorWindow::button(const QString& caption) const {
    // The captions compared include the '&' marker: "&Save" matches, "Save" does not.
    for (QPushButton* b : {print_, save_, verify_, find_, insert_, tryIt_})
        if (b->text() == caption) return b;
    return nullptr;
}

void EditorWindow::caretMoved() {
    caretPosition_ = text_->textCursor().position();
    lineIndicator_->setText(line_indicator_text(text_->currentLine()));
}

bool EditorWindow::save() {
    const QString path = session_.dialogs->saveFileName(this, caption_);
    // A cancelled dialog writes nothing and returns false.
    if (path.trimmed().isEmpty()) return false;
    session_.dialogName = path;
    bool ok = false;
    std::string error;
    {
        BusyCursor busy;
        ok = write_program_file(path.toStdString(), program_text_from_qt(programText()), error);
    }
    if (!ok) {
        session_.dialogs->message(this, message_text(error));
        return false;
    }
    setCaption(path);
    text_->document()->setModified(false);
    session_.ctx.redo = -1;
    // The shell forwards this as programSaved.
    emit saved(path);
    return true;
}

void EditorWindow::saveFromKeys() {
    // Ctrl+S is ignored in an encrypted view and for a denied file, where Save is hidden or
    // disabled.
    if (!save_->isHidden() && save_->isEnabled()) save();
}

void EditorWindow::print() {
    QPrinter printer;
    if (!session_.dialogs->choosePrinter(this, printer)) return;
    if (!printTo(printer)) session_.dialogs->message(this, "Print Error.  Check printer");
}

bool EditorWindow::printTo(QPrinter& printer) {
    BusyCursor busy;
    std::optional<Printout> printout = prepare_printout(
        session_.ctx, "A.I. File Printout for: " + from_qt(caption_) + " ", program_text_from_qt(programText()));
    if (!printout) return false;
    // Puts a row of 70 underscores and a blank line before the prepared lines.
    printout->lines.insert(printout->lines.begin(), {std::string(kUnderscores, '_'), std::string()});
    return print_printout(printer, *printout);
}

void EditorWindow::verify() {
    std::vector<ProgramFinding> findings;
    {
        BusyCursor busy;
        findings = checker_->check(program_text_from_qt(programText()));
    }
    findings_->showFindings(findings);
    QSet<int> lines;
    for (const ProgramFinding& f : findings)
        if (!f.information) lines.insert(f.line);
    text_->setMarkedLines(lines);
    showPane(findings_);
}

void EditorWindow::tryIt() {
    QStringList programs;
    // The opponents are the program files found in the game folder.
    for (const std::string& name : program_file_names(session_.ctx.path)) programs << to_qt(name);
    trial_->setOpponents(programs, kPreferredOpponent);
    const QString opponent = trial_->opponent();
    if (opponent.isEmpty()) {
        session_.dialogs->message(this, "There is no program in the game folder to fight against.");
        return;
    }
    TrialBattle trial;
    QElapsedTimer clock;
    {
        BusyCursor busy;
        clock.start();
        trial = run_trial_battle(session_.ctx, program_text_from_qt(programText()),
                                 QFileInfo(caption_).fileName().toStdString(), from_qt(opponent));
    }
    // The elapsed time covers only the battle run, in milliseconds.
    trial_->showTrial(trial, opponent, clock.elapsed());
    showPane(trial_);
}

void EditorWindow::showPane(QWidget* pane) {
    panes_->setCurrentWidget(pane);
    // The split is set only when the panes first appear; after that, the user's sizes are kept.
    // For example, a height of 600 gives 400 and 200, and 601 gives 400 and 201.
    if (panes_->isHidden()) {
        panes_->show();
        const int total = splitter_->height();
        splitter_->setSizes({total * 2 / 3, total - total * 2 / 3});
    }
}

void EditorWindow::insertCommand() {
    QTextCursor cursor(text_->document());
    // characterCount counts the document's closing separator, so "ab" gives 3 and the highest
    // position is 2. The clamp covers a recorded caret beyond text that has since shrunk.
    cursor.setPosition(std::min(caretPosition_, text_->document()->characterCount() - 1));
    // A trailing blank keeps the next inserted command apart from this one.
    cursor.insertText(command_->text() + " ");
    text_->setTextCursor(cursor);
    text_->setFocus();
}

bool EditorWindow::find() {
    const QString wanted = command_->text();
    const QString text = programText();
    // An empty command box counts as no match. The search starts one past the previous match, so
    // in "aaa" the search for "aa" finds 0, then 1, then nothing; a miss resets the start to 0, so
    // the next find wraps to the top.
    const qsizetype at = wanted.isEmpty() ? -1 : text.indexOf(wanted, findPosition_, Qt::CaseSensitive);
    if (at < 0) {
        findPosition_ = 0;
        return false;
    }
    findPosition_ = static_cast<int>(at) + 1;
    QTextCursor cursor(text_->document());
    cursor.setPosition(static_cast<int>(at));
    cursor.setPosition(static_cast<int>(at + wanted.size()), QTextCursor::KeepAnchor);
    text_->setTextCursor(cursor);
    text_->setFocus();
    return true;
}

void EditorWindow::focusCommandBox() {
    command_->setFocus();
    // Selecting all lets the typed text replace what the box held.
    command_->selectAll();
}

void EditorWindow::redo() { text_->redo(); }

void EditorWindow::closeEvent(QCloseEvent* event) {
    // Asks only when there are changes and Save is usable. The close is accepted whatever the
    // answer or the save's result.
    if (isChanged() && !save_->isHidden() && save_->isEnabled() && session_.dialogs->yes(this, "Save Changes?"))
        save();
    event->accept();
}

}  // namespace mandibax
