// One editor window of the shell: one program as plain text, the command box
// with completion, Insert and Find, the caret's line, Save (always the
// enciphered form), Print, and the checks "&Verify" and "&Try it" with their
// panes below the text.
#pragma once

#include <QtWidgets/QWidget>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace mandibax {

struct EditorSession;
class CommandBox;
class FindingsPane;
class ProgramChecker;
class ProgramHighlighter;
class ProgramTextEdit;
class TrialPane;

class EditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit EditorWindow(EditorSession& session, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // Text placed before the window is shown is not a change.
    void setProgramText(const QString& text);
    QString programText() const;
    // The caption is the file's path, or "untitled.ai".
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setSaveEnabled(bool enabled);
    // For "&View encrypted file": the cipher text as stored, nothing to run.
    void showAsEncryptedView();
    bool isChanged() const;

    // The window's commands.
    bool save();
    void print();
    bool printTo(QPrinter& printer);
    void verify();
    void tryIt();
    void insertCommand();
    bool find();

    // Widgets and state, for the program's tests and pictures.
    ProgramTextEdit* textBox() const { return text_; }
    CommandBox* commandBox() const { return command_; }
    QLabel* lineIndicator() const { return lineIndicator_; }
    QPushButton* button(const QString& caption) const;
    FindingsPane* findingsPane() const { return findings_; }
    TrialPane* trialPane() const { return trial_; }
    QTabWidget* panes() const { return panes_; }
    ProgramHighlighter* highlighter() const { return highlighter_; }
    int findPosition() const { return findPosition_; }
    int caretPosition() const { return caretPosition_; }

signals:
    void saved(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void caretMoved();
    void showPane(QWidget* pane);
    void addShortcut(const QKeySequence& keys, void (EditorWindow::*command)());
    void findFromKeys() { find(); }
    void saveFromKeys();
    void focusCommandBox();
    void redo();

    EditorSession& session_;
    QString caption_;
    QPushButton* print_;
    QPushButton* save_;
    QPushButton* verify_;
    QPushButton* find_;
    QPushButton* insert_;
    QPushButton* tryIt_;
    QLabel* lineIndicator_;
    CommandBox* command_;
    ProgramTextEdit* text_;
    ProgramHighlighter* highlighter_;
    QSplitter* splitter_;
    QTabWidget* panes_;
    FindingsPane* findings_;
    TrialPane* trial_;
    std::unique_ptr<ProgramChecker> checker_;
    int findPosition_ = 0;    // 1-based place of the last match, 0 when none
    int caretPosition_ = 0;
};

}  // namespace mandibax
