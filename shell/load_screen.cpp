/*
 * Builds the load screen as one titled frame holding a heading, a picture that takes all spare
 * height, a status line, a progress bar without text, the list of participants and a cancel
 * button. The loading code drives it through the setters while the main window shows this panel,
 * and the screen keeps no state of its own beyond its widgets. Cancel works through the window's
 * shared context: it clears the running and tournament state there and then asks the window for
 * the setup screen.
 */
#include "shell/load_screen.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "shell/main_window.h"

namespace mandibax {

namespace {
constexpr int kProgressEnd = 1540;   // one step per arena cell, ten per program
}

LoadScreen::LoadScreen(MainWindow& window) : window_(window) {
    auto* frame = new QGroupBox("Battle Simulation Control Processor Load Sequence", this);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);

    picture_ = new QLabel;
    // Scaled contents, a 1x1 minimum and the Ignored size policies together stop the pixmap's own
    // size from setting the label's size, so the label takes whatever height its stretch factor of
    // 1 gives it, shrinking or growing the picture to fit.
    picture_->setPixmap(QPixmap(":/pictures/load_401.png"));
    picture_->setScaledContents(true);
    picture_->setMinimumSize(1, 1);
    picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    heading_ = new QLabel("ENTERING BATTLE SIMULATOR");
    heading_->setAlignment(Qt::AlignCenter);
    QFont big = heading_->font();
    big.setBold(true);
    // Four points larger than the label's default font, and bold.
    big.setPointSize(big.pointSize() + 4);
    heading_->setFont(big);
    status_ = new QLabel("Loading");
    status_->setAlignment(Qt::AlignCenter);
    progress_ = new QProgressBar;
    progress_->setRange(0, kProgressEnd);
    progress_->setTextVisible(false);
    participantsHeading_ = new QLabel("Zibbits Participating:");
    participants_ = new QListWidget;
    // Capped at 110 pixels so that a long list of participants cannot take height away from the
    // picture.
    participants_->setMaximumHeight(110);
    cancel_ = new QPushButton("&Cancel");

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(heading_);
    layout->addWidget(picture_, 1);
    layout->addWidget(status_);
    layout->addWidget(progress_);
    layout->addWidget(participantsHeading_);
    layout->addWidget(participants_);
    layout->addWidget(cancel_, 0, Qt::AlignRight);

    // The loaders notice the stopped run at their next step and return.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Setting running to 0 before openSetupScreen matters: that method shows the setup panel
        // during a battle only once running is 0.
        window_.context().state.running = 0;
        // A tournament ends with the battle it was loading, as with "&Cancel battle".
        window_.context().state.tournamentSettings = 0;
        window_.openSetupScreen();
    });
}

void LoadScreen::setStatus(const QString& text) { status_->setText(text); }
QString LoadScreen::status() const { return status_->text(); }
QString LoadScreen::heading() const { return heading_->text(); }

void LoadScreen::setTournamentMode(bool on) {
    // Off restores exactly the heading and picture the constructor sets, so the screen can switch
    // back and forth between battles.
    heading_->setText(on ? "TOURNAMENT MODE" : "ENTERING BATTLE SIMULATOR");
    picture_->setPixmap(QPixmap(on ? ":/pictures/tournament_403.png" : ":/pictures/load_401.png"));
}
void LoadScreen::setParticipantsHeading(const QString& text) { participantsHeading_->setText(text); }
// QProgressBar ignores values outside its range, so a count past the end would leave the bar where
// it was; capping makes 1600, for example, show as 1540, a full bar.
void LoadScreen::setProgress(int value) { progress_->setValue(std::min(value, kProgressEnd)); }
void LoadScreen::addParticipant(const QString& line) { participants_->addItem(line); }
void LoadScreen::clearParticipants() { participants_->clear(); }

}  // namespace mandibax
