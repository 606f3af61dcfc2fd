// Tournaments from the desktop program: the selection window's count rule and
// questions, a tournament run from the screen against mandibax-cli's, its
// progress, its table of entrants, cancelling it, and its printout.
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>
#include <functional>
#include <set>

#include "base/file_io.h"
#include "desktop_fixture.h"
#include "display/gui/battle_frame.h"
#include "display/gui/qt_text.h"
#include "settings/gui/tournament_screen.h"
#include "settings/gui/tournament_selection_window.h"
#include "shell/battle_view_panel.h"
#include "shell/load_screen.h"
#include "shell/setup_screen.h"
#include "shell/summary_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

const char* const kQuestionEnd =
    " Zibbits per battle will be required. Do you wish to add more Zibbits to lower the ammount of battles "
    "required?";

// The selection window on the game folder with `count` entrants added: the
// folder's programs in list order, then again from the top.
void add_entrants(TournamentSelectionWindow& w, int count) {
    QListWidget* files = w.fileList();
    for (int added = 0; added < count; ++added) {
        files->item(added % files->count())->setSelected(true);
        w.addSelected();
    }
}

// Opens the tournament screen from the setup screen with the view `view`.
TournamentScreen* open_tournament_screen(DesktopFixture& f, const char* view = "Text Mode") {
    f.window().openSetupScreen();
    SetupScreen* setup = f.window().setupScreen();
    setup->optionButton(view)->click();
    QTest::mouseClick(setup->button("&Tournament mode"), Qt::LeftButton);
    return f.window().tournamentScreen();
}

// "&Select tournament Zibbits" with the first `count` programs of the game
// folder as entrants, answering No to the question.
void run_tournament_of(TournamentScreen* screen, int count) {
    screen->selectionOpened = [count](TournamentSelectionWindow& w) {
        w.askYesNo = [](const std::string&) { return false; };
        // Once the window is up and waiting.
        QTimer::singleShot(0, &w, [&w, count] {
            add_entrants(w, count);
            QTest::mouseClick(w.startButton(), Qt::LeftButton);
        });
    };
    QTest::mouseClick(screen->selectButton(), Qt::LeftButton);
}

void tournament_from_screen(DesktopFixture& f, int count, const char* view = "Text Mode") {
    run_tournament_of(open_tournament_screen(f, view), count);
}

// Runs `action` at the first yield at which `ready` holds.
void when(QObject* context, std::function<bool()> ready, std::function<void()> action) {
    QTimer::singleShot(0, context, [context, ready, action] {
        if (ready()) action();
        else when(context, ready, action);
    });
}

std::vector<std::string> lines_of(const std::string& text) { return split_lines(text); }

QStackedWidget* panels(DesktopFixture& f) { return qobject_cast<QStackedWidget*>(f.window().centralWidget()); }

}  // namespace

class TournamentScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Start Tournament with 12, 9, 11 and 0 entrants: the count rule, the
    // message or the question, and what tbattle.dat then holds.
    void countRuleAndMessages() {
        const struct {
            int entrants;
            bool clearAfter;
            const char* refusal;    // the message, or null when the question comes
            const char* count;      // the question's numbers
            const char* perBattle;
        } cases[] = {
            {12, false, nullptr, " 12", " 6"},
            {9, false, nullptr, " 9", " 9"},
            {11, false, " 11 Please add at least one more Zibbit to even out the tournament", nullptr, nullptr},
            {3, true, nullptr, " 0", " 10"},
        };
        for (const auto& c : cases) {
            DesktopFixture f;
            f.start();
            const std::string before = "left from the last tournament\r\n\r\n";
            f.writeFile("tbattle.dat", before);
            TournamentSelectionWindow w(f.ctx());
            std::vector<std::string> questions;
            w.askYesNo = [&](const std::string& q) {
                questions.push_back(q);
                return false;
            };
            QVERIFY(!w.startButton()->isEnabled());
            add_entrants(w, c.entrants);
            QVERIFY(w.startButton()->isEnabled());
            if (c.clearAfter) QTest::mouseClick(w.clearButton(), Qt::LeftButton);
            const int n = c.clearAfter ? 0 : c.entrants;
            QCOMPARE(w.entrantList()->count(), n);
            QTest::mouseClick(w.startButton(), Qt::LeftButton);
            const std::vector<std::string>& messages = f.window().frontEnd().messages;
            if (c.refusal) {
                QCOMPARE(messages, std::vector<std::string>{c.refusal});
                QVERIFY(questions.empty());
                QVERIFY(!w.started());
                QCOMPARE(f.readFile("tbattle.dat"), before);
                continue;
            }
            QVERIFY(messages.empty());
            QCOMPARE(questions, std::vector<std::string>{std::string("There are ") + c.count +
                                                         " Zibbits going in. In order to be fair " + c.perBattle +
                                                         kQuestionEnd});
            QVERIFY(w.started());
            QCOMPARE(int(f.ctx().tbattlecount), QString(c.perBattle).trimmed().toInt());
            std::string expected;
            for (const std::string& e : w.entrants()) expected += e + "\r\n";
            QCOMPARE(f.readFile("tbattle.dat"), expected + "\r\n");
            // Full paths of the game folder's programs.
            for (const std::string& e : w.entrants())
                QVERIFY2(e.rfind(f.folder() + "/", 0) == 0 && e.size() > 3 && e.substr(e.size() - 3) == ".ai",
                         e.c_str());
        }
    }

    void yesStaysInTheWindowAndWritesNothing() {
        DesktopFixture f;
        f.start();
        TournamentSelectionWindow w(f.ctx());
        w.askYesNo = [](const std::string&) { return true; };
        add_entrants(w, 4);
        QTest::mouseClick(w.startButton(), Qt::LeftButton);
        QVERIFY(!w.started());
        QVERIFY(!QFile::exists(QString::fromStdString(f.folder() + "/tbattle.dat")));
    }

    void randomizeListsEveryEntrantOnceAndCountsInTheTitle() {
        DesktopFixture f;
        f.start();
        TournamentSelectionWindow w(f.ctx());
        w.askYesNo = [](const std::string&) { return false; };
        add_entrants(w, 12);
        std::vector<std::string> listed = w.entrants();
        w.randomizeBox()->setChecked(true);
        QTest::mouseClick(w.startButton(), Qt::LeftButton);
        QVERIFY(w.started());
        // The title names the place after the last one drawn.
        QCOMPARE(w.windowTitle(), QString("Tournament Zibbit Selection Randomizing 13 of 12"));
        std::vector<std::string> written = lines_of(f.readFile("tbattle.dat"));
        QCOMPARE(written.size(), size_t(13));
        QCOMPARE(written.back(), std::string());
        written.pop_back();
        QVERIFY(written != listed);
        std::multiset<std::string> a(written.begin(), written.end()), b(listed.begin(), listed.end());
        QVERIFY(a == b);
    }

    void folderThatCannotBeListedGoesBackToTheGameFolder() {
        DesktopFixture f;
        f.start();
        TournamentSelectionWindow w(f.ctx());
        QCOMPARE(w.folder(), QString::fromStdString(f.folder()));
        QCOMPARE(w.fileList()->count(), 12);
        QDir(QString::fromStdString(f.folder())).mkdir("mine");
        f.writeFile("mine/solo.AI", "");
        w.showFolder(QString::fromStdString(f.folder() + "/mine"));
        QCOMPARE(w.fileList()->count(), 1);
        QCOMPARE(w.fileList()->item(0)->text(), QString("solo.AI"));
        w.showFolder(QString::fromStdString(f.folder() + "/no such folder"));
        QCOMPARE(w.folder(), QString::fromStdString(f.folder()));
        QCOMPARE(w.placeList()->currentIndex(), 0);
        QCOMPARE(w.fileList()->count(), 12);
    }

    // The screen runs the core's tournament: the same summary as the CLI's,
    // with the same seed and entrants; then the summary screen shows the
    // last battle and leads back here.
    void twelveEntrantsGiveTheCliTournamentSummary() {
        DesktopFixture f;
        f.start();
        TournamentScreen* screen = open_tournament_screen(f);
        std::set<QString> seen;
        QStackedWidget* stack = panels(f);
        std::vector<QWidget*> shown;
        connect(stack, &QStackedWidget::currentChanged, stack, [&](int) { shown.push_back(stack->currentWidget()); });
        // What the progress box says while the battles run.
        QTimer watch;
        connect(&watch, &QTimer::timeout, &watch, [&] {
            if (screen->running())
                seen.insert(screen->progressBattle()->text() + " | " + screen->progressLeft()->text());
        });
        watch.start(0);
        run_tournament_of(screen, 12);
        watch.stop();
        QCOMPARE(f.window().frontEnd().messages, std::vector<std::string>{"Tournament is Complete"});

        std::vector<std::string> entrants = lines_of(f.readFile("tbattle.dat"));
        QCOMPARE(entrants.size(), size_t(13));
        entrants.pop_back();
        QStringList args{"tournament"};
        for (const std::string& e : entrants) args << QString::fromStdString(e);
        std::string expected = f.runCli(args);
        QCOMPARE(f.ctx().state.battleNumber, int16_t(3));
        QVERIFY(expected.find("Tournament Battle:  3") != std::string::npos);
        QCOMPARE(f.ctx().state.tournamentSummary, expected);
        QCOMPARE(screen->summaryText()->toPlainText(), to_qt(expected).remove('\r'));

        // Text Mode: the battles ran behind the tournament screen, which
        // stayed in front until the summary screen came.
        QCOMPARE(shown, std::vector<QWidget*>{f.window().summaryScreen()});
        QVERIFY2(seen.count("Battle 1   (6 Zibbits per battle) | Zibbits left: 12 of 12"), qPrintable(QStringList(seen.begin(), seen.end()).join("; ")));
        QVERIFY(seen.count("Battle 3   (6 Zibbits per battle) | Zibbits left: 2 of 12"));
        QCOMPARE(screen->progressBattle()->text(), QString("Tournament complete: 3 battles fought"));

        // The summary screen holds the last battle; its "&Close" comes back here.
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().summaryScreen()));
        QVERIFY(f.ctx().state.summary.find("Battle play by play:") != std::string::npos);
        QCOMPARE(f.window().summaryScreen()->text()->toPlainText(), to_qt(f.ctx().state.summary).remove('\r'));
        QTest::mouseClick(f.window().summaryScreen()->closeButton(), Qt::LeftButton);
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(screen));
        // The setup screen's battle list was emptied, and its Close goes to setup.
        QCOMPARE(f.window().setupScreen()->rowLabel(1)->text(), QString("01 "));
        QCOMPARE(f.ctx().state.unitCount, int16_t(0));
        QTest::mouseClick(screen->closeButton(), Qt::LeftButton);
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().setupScreen()));
        // The next summary's Close goes back to the setup screen as usual.
        f.window().showSummaryScreen();
        QTest::mouseClick(f.window().summaryScreen()->closeButton(), Qt::LeftButton);
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().setupScreen()));
    }

    // A hundred entrants in Text Mode: eleven battles behind the tournament
    // screen, which is never swapped for another screen until the end.
    void hundredEntrantsRunBehindTheTournamentScreen() {
        DesktopFixture f;
        f.start();
        TournamentScreen* screen = open_tournament_screen(f);
        QStackedWidget* stack = panels(f);
        std::vector<QWidget*> shown;
        connect(stack, &QStackedWidget::currentChanged, stack, [&](int) { shown.push_back(stack->currentWidget()); });
        run_tournament_of(screen, 100);
        QCOMPARE(shown, std::vector<QWidget*>{f.window().summaryScreen()});
        QCOMPARE(f.ctx().state.battleNumber, int16_t(11));
        QCOMPARE(screen->entrantsTable()->rowCount(), 100);
        QCOMPARE(screen->progressBattle()->text(), QString("Tournament complete: 11 battles fought"));
    }

    // Every entrant in the table: 14 battles fought between 12 entrants,
    // the winner with two battles and first place; sorted by any column.
    void entrantsTableSortsByColumn() {
        DesktopFixture f;
        f.start();
        tournament_from_screen(f, 12);
        TournamentScreen* screen = f.window().tournamentScreen();
        QTableWidget* table = screen->entrantsTable();
        QCOMPARE(table->rowCount(), 12);
        int battles = 0, twice = 0;
        for (int r = 0; r < 12; ++r) {
            int b = table->item(r, TournamentScreen::BattlesColumn)->text().toInt();
            battles += b;
            if (b == 2) ++twice;
            QVERIFY(!table->item(r, TournamentScreen::NameColumn)->text().isEmpty());
        }
        QCOMPARE(battles, 14);
        QCOMPARE(twice, 2);
        table->sortByColumn(TournamentScreen::ScoreColumn, Qt::DescendingOrder);
        for (int r = 1; r < 12; ++r)
            QVERIFY(table->item(r - 1, TournamentScreen::ScoreColumn)->text().toLongLong() >=
                    table->item(r, TournamentScreen::ScoreColumn)->text().toLongLong());
        table->sortByColumn(TournamentScreen::EntrantColumn, Qt::DescendingOrder);
        QCOMPARE(table->item(0, TournamentScreen::EntrantColumn)->text(), QString("12"));
        QCOMPARE(table->item(11, TournamentScreen::EntrantColumn)->text(), QString("1"));
        table->sortByColumn(TournamentScreen::BestPlaceColumn, Qt::AscendingOrder);
        QCOMPARE(table->item(0, TournamentScreen::BestPlaceColumn)->text(), QString("1"));
        QCOMPARE(table->item(0, TournamentScreen::BattlesColumn)->text(), QString("2"));
    }

    // "&Cancel battle" of the screen ends the tournament with the battle it
    // cancels, which goes to the summary screen only.
    void cancelEndsTheTournamentAfterThatBattle() {
        DesktopFixture f;
        f.start();
        TournamentScreen* screen = f.window().tournamentScreen();
        when(
            screen, [&] { return f.ctx().state.running == 1 && f.ctx().state.clicks >= 5; },
            [&] {
                QVERIFY(screen->cancelButton()->isVisible());
                QTest::mouseClick(screen->cancelButton(), Qt::LeftButton);
            });
        tournament_from_screen(f, 12);
        QCOMPARE(f.ctx().state.battleNumber, int16_t(1));
        QCOMPARE(f.ctx().state.tournamentSummary, std::string());
        QVERIFY(f.ctx().state.summary.find("Battle Terminated by User!") != std::string::npos);
        QVERIFY(f.ctx().state.summary.find("Battle Results:") != std::string::npos);
        QCOMPARE(f.window().frontEnd().messages.back(), std::string("Tournament is Complete"));
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().summaryScreen()));
        QVERIFY(!f.ctx().state.tournamentMode);
        QCOMPARE(screen->progressBattle()->text(), QString("Tournament complete: 0 battles fought"));
    }

    // In a drawn view each battle goes through the load screen, titled for
    // the tournament; its "&Cancel" ends the tournament there.
    void loadScreenShowsTheTournamentAndItsCancelEndsIt() {
        DesktopFixture f;
        f.start();
        LoadScreen* load = f.window().loadScreen();
        QString heading;
        bool frameProgress = false;
        when(
            load, [&] { return f.window().currentPanel() == load && f.window().tournamentScreen()->running(); },
            [&] {
                heading = load->heading();
                frameProgress = f.window().tournamentScreen()->frameProgress()->isVisibleTo(
                    &f.window().battleView()->frame());
                QTest::mouseClick(load->cancelButton(), Qt::LeftButton);
            });
        tournament_from_screen(f, 12, "Birds Eye");
        QCOMPARE(heading, QString("TOURNAMENT MODE"));
        QVERIFY(frameProgress);
        QCOMPARE(load->heading(), QString("ENTERING BATTLE SIMULATOR"));
        QVERIFY(!f.window().tournamentScreen()->frameProgress()->isVisibleTo(&f.window().battleView()->frame()));
        QCOMPARE(f.ctx().state.battleNumber, int16_t(0));
        QCOMPARE(f.ctx().state.tournamentSummary, std::string());
        QCOMPARE(f.window().frontEnd().messages, std::vector<std::string>{"Tournament is Complete"});
    }

    // Closing the main window mid-tournament stops it at once; the window
    // closes once the battle has returned.
    void closingTheWindowStopsTheTournament() {
        DesktopFixture f;
        f.start();
        when(
            &f.window(), [&] { return f.ctx().state.running == 1 && f.ctx().state.clicks >= 5; },
            [&] { f.window().close(); });
        tournament_from_screen(f, 12);
        QCOMPARE(f.ctx().upondeath, int16_t(-1));
        QCOMPARE(f.ctx().state.battleNumber, int16_t(1));
        QCOMPARE(f.ctx().state.tournamentSummary, std::string());
        QVERIFY(f.window().frontEnd().messages.empty());   // no "Tournament is Complete"
        QTRY_VERIFY(!f.window().isVisible());
    }

    void optionAndFileNameAreSaved() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        QTest::mouseClick(f.window().setupScreen()->button("&Tournament mode"), Qt::LeftButton);
        TournamentScreen* screen = f.window().tournamentScreen();
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(screen));
        QVERIFY(screen->saveSummariesBox()->isChecked());
        QCOMPARE(screen->contestFileEdit()->text(), QString("contest.txt"));
        screen->saveSummariesBox()->click();
        QCOMPARE(lines_of(f.readFile("settings.dat"))[0][3], '0');
        screen->contestFileEdit()->setText("  cup.txt ");
        emit screen->contestFileEdit()->editingFinished();
        QCOMPARE(lines_of(f.readFile("settings.dat"))[2], std::string("cup.txt"));
        // No name at all falls back to the default.
        screen->contestFileEdit()->clear();
        emit screen->contestFileEdit()->editingFinished();
        QCOMPARE(screen->contestFileEdit()->text(), QString("contest.txt"));
        QCOMPARE(lines_of(f.readFile("settings.dat"))[2], std::string("contest.txt"));
    }

    void printingTheSummaryWritesAPdf() {
        DesktopFixture f;
        f.start();
        f.ctx().state.tournamentSummary = "Tournament Battle:  1\r\nBattle Results:\r\n";
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        QString pdf = QString::fromStdString(f.folder() + "/cup.pdf");
        printer.setOutputFileName(pdf);
        QVERIFY(f.window().tournamentScreen()->printTo(printer));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(4) == "%PDF");
        QCOMPARE(f.readFile("print.txt"), f.ctx().state.tournamentSummary);
    }
};

QTEST_MAIN(TournamentScreenTest)
#include "tournament_screen_test.moc"
