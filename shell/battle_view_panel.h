// The battle-view panel. Until the arena surface is attached it shows Text
// Mode's log: the summary as it grows, read-only, in a fixed-pitch font.
#pragma once

#include <QtWidgets/QWidget>
#include <string>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace mandibax {

class MainWindow;

class BattleViewPanel : public QWidget {
    Q_OBJECT
public:
    explicit BattleViewPanel(MainWindow& window);

    // A new battle: the log emptied, the summary button hidden.
    void startBattle(bool textMode);
    void setFrameCaption(const QString& text);
    void showLog(const std::string& summary);
    void setSummaryButtonText(const QString& text);
    void showSummaryButton();

    QPlainTextEdit* log() const { return log_; }

private:
    MainWindow& window_;
    QGroupBox* frame_;
    QPlainTextEdit* log_;
    QPushButton* cancel_;
    QPushButton* summaryButton_;
    std::string shown_;   // what the log holds, to append only what is new
};

}  // namespace mandibax
