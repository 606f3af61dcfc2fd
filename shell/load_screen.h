// The load screen shown while the arena is set up and the programs load.
#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace mandibax {

class MainWindow;

class LoadScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoadScreen(MainWindow& window);

    void setStatus(const QString& text);
    void setParticipantsHeading(const QString& text);
    void setProgress(int value);
    void addParticipant(const QString& line);
    void clearParticipants();
    // A tournament's title and picture, or the ordinary ones.
    void setTournamentMode(bool on);

    QProgressBar* progress() const { return progress_; }
    QListWidget* participants() const { return participants_; }
    QPushButton* cancelButton() const { return cancel_; }
    QString status() const;
    QString heading() const;

private:
    MainWindow& window_;
    QLabel* heading_;
    QLabel* picture_;
    QLabel* status_;
    QLabel* participantsHeading_;
    QProgressBar* progress_;
    QListWidget* participants_;
    QPushButton* cancel_;
};

}  // namespace mandibax
