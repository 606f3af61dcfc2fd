// Battles started from the desktop program: the summary screen, saving and
// printing the summary, a refused program, and the unattended command line.
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <functional>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QApplication>
#include <QtGui/QTextDocument>

#include "desktop_fixture.h"
#include "display/gui/battle_frame.h"
#include "shell/battle_view_panel.h"
#include "shell/load_screen.h"
#include "display/gui/qt_text.h"
#include "shell/setup_field_edit.h"
#include "shell/setup_screen.h"
#include "shell/summary_screen.h"
#include "shell/title_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

// Starts a Text Mode battle of `programs` from the setup screen.
void battle_from_screen(DesktopFixture& f, std::initializer_list<const char*> programs) {
    // Each double-click adds one program to the battle. Callers read the summary right after this
    // returns, so they rely on the start click running the whole Text Mode battle before it comes
    // back.
    f.window().openSetupScreen();
    SetupScreen* setup = f.window().setupScreen();
    for (const char* p : programs) f.doubleClickProgram(p);
    setup->optionButton("Text Mode")->click();
    QTest::mouseClick(setup->startButton(), Qt::LeftButton);
}

}  // namespace

class BattleRunTest : public QObject {
    Q_OBJECT
private slots:
    // The shown summary must match a command-line battle of the same programs. The widget's text
    // is compared after dropping '\r', because the expected summary carries CRLF line ends.
    void battleEndsOnTheSummaryScreenWithTheHeadlessSummary() {
        DesktopFixture f;
        f.start();
        battle_from_screen(f, {"hunter.ai", "wanderer.ai", "guard.ai"});
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().summaryScreen()));
        std::string expected = f.runCli({"battle", "hunter.ai", "wanderer.ai", "guard.ai"});
        QVERIFY(expected.find("Battle Results:") != std::string::npos);
        QCOMPARE(f.ctx().state.summary, expected);
        QCOMPARE(f.window().summaryScreen()->text()->toPlainText(), to_qt(expected).remove('\r'));
        // Text Mode's log showed the play by play as the battle went on.
        const QString log = f.window().battleView()->frame().logText();
        // Counting the "Click:" lines makes sure the log check below ran at least once, rather
        // than passing on a summary with no plays.
        int plays = 0;
        for (const QString& line : to_qt(expected).remove('\r').split('\n'))
            if (line.startsWith("Click:")) {
                QVERIFY2(log.contains(line), qPrintable(line));
                ++plays;
            }
        QVERIFY(plays > 0);
        // The load screen ran its bar to the end.
        QCOMPARE(f.window().loadScreen()->progress()->value(), 1540);
        QCOMPARE(f.window().loadScreen()->participants()->count(), 3);
    }

    // Two rows: one battle gives the "Battle Results:" heading, and a battle count of 2 gives the
    // total heading instead.
    void summaryOpensOnTheResults_data() {
        QTest::addColumn<int>("battles");
        QTest::addColumn<QString>("heading");
        QTest::newRow("one battle") << 1 << "Battle Results:";
        QTest::newRow("a run of two") << 2 << "Mutiple Battle Total:";
    }

    void summaryOpensOnTheResults() {
        QFETCH(int, battles);
        QFETCH(QString, heading);
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        f.window().setupScreen()->field(SetupField::BattleCount)->setText(QString::number(battles));
        f.ctx().settings.settingsInSummary = true;
        battle_from_screen(f, {"guard.ai", "raider.ai"});
        QPlainTextEdit* text = f.window().summaryScreen()->text();
        // Lets the summary lay out and scroll before block numbers are read from viewport pixel
        // positions.
        QApplication::processEvents();
        // The settings grid and the play by play stand above the results,
        // out of view; the heading and the lines under it are in view.
        const int headingLine = text->document()->find(heading).blockNumber();
        // first and last are the blocks at the viewport's top and bottom pixel rows. The heading
        // and the three lines after it must lie between them.
        const int first = text->cursorForPosition(QPoint(0, 0)).blockNumber();
        const int last = text->cursorForPosition(QPoint(0, text->viewport()->height() - 1)).blockNumber();
        QVERIFY2(headingLine > 40, qPrintable(QString::number(headingLine)));
        QVERIFY2(first <= headingLine && headingLine + 3 <= last,
                 qPrintable(QString("%1 in %2..%3").arg(headingLine).arg(first).arg(last)));
        QCOMPARE(text->textCursor().blockNumber(), headingLine);
        // "&Last summary" opens it the same way after the view was scrolled away.
        text->verticalScrollBar()->setValue(0);
        QTest::mouseClick(f.window().summaryScreen()->closeButton(), Qt::LeftButton);
        QTest::mouseClick(f.window().setupScreen()->button("&Last summary"), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(text->cursorForPosition(QPoint(0, 0)).blockNumber(), first);
    }

    void saveToFileWritesTheSummaryUnderTheTypedName() {
        DesktopFixture f;
        f.start();
        battle_from_screen(f, {"guard.ai", "raider.ai"});
        SummaryScreen* summary = f.window().summaryScreen();
        summary->fileName()->setText("kept.txt");
        QTest::mouseClick(summary->saveButton(), Qt::LeftButton);
        // The saved file is the summary followed by one CRLF.
        QCOMPARE(f.readFile("kept.txt"), f.ctx().state.summary + "\r\n");
        // "&Close" goes back to the setup screen, "&Last summary" shows it again.
        QTest::mouseClick(summary->closeButton(), Qt::LeftButton);
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().setupScreen()));
        QTest::mouseClick(f.window().setupScreen()->button("&Last summary"), Qt::LeftButton);
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(summary));
    }

    // The debug buffer is set after the battle, so the watch shows whatever the buffer holds when
    // the button is pressed. CRLF appears as LF in the view.
    void debugWatchShowsTheDebugBufferReadOnly() {
        DesktopFixture f;
        f.start();
        battle_from_screen(f, {"guard.ai", "raider.ai"});
        f.ctx().debugBuffer = "CLICK  SC LINE COMMAND\r\n12     3   7  >>> scan identified: enemy\r\n";
        SummaryScreen* summary = f.window().summaryScreen();
        QTest::mouseClick(summary->debugWatchButton(), Qt::LeftButton);
        auto* watch = summary->findChild<QDialog*>("debugWatch");
        QVERIFY(watch && watch->isVisible());
        QCOMPARE(watch->windowTitle(), QString("DADA Debug watch"));
        auto* view = watch->findChild<QPlainTextEdit*>("debugWatchText");
        QVERIFY(view->isReadOnly());
        QCOMPARE(view->toPlainText(),
                 QString("CLICK  SC LINE COMMAND\n12     3   7  >>> scan identified: enemy\n"));
    }

    // Debug mode is on, but neither program turns debugging on, so the buffer holds only its
    // header line.
    void anEmptyDebugWatchSaysWhy() {
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        f.window().setupScreen()->optionBox("Debug mode on for marked Zibbit")->setChecked(true);
        // Neither program runs "debug on".
        battle_from_screen(f, {"guard.ai", "raider.ai"});
        SummaryScreen* summary = f.window().summaryScreen();
        QTest::mouseClick(summary->debugWatchButton(), Qt::LeftButton);
        auto* watch = summary->findChild<QDialog*>("debugWatch");
        auto* note = watch->findChild<QLabel*>("debugWatchNote");
        auto* view = watch->findChild<QPlainTextEdit*>("debugWatchText");
        // The buffer is as the battle left it; the note says why it is empty.
        QCOMPARE(f.ctx().debugBuffer, std::string("CLICK  SC LINE COMMAND\r\n"));
        QCOMPARE(view->toPlainText(), QString("CLICK  SC LINE COMMAND\n"));
        QVERIFY(note->isVisible());
        // The test takes units[1] as the marked Zibbit; its name is trimmed before being looked
        // for in the note.
        const QString marked = "The marked Zibbit " + to_qt(f.ctx().units[1].name).trimmed() + " never";
        QVERIFY2(note->text().contains(marked) && note->text().contains("\"debug on\""), qPrintable(note->text()));
        // Records, or no debug battle at all, say so too.
        struct Case {
            const char* buffer;
            bool noted;
            const char* says;
        };
        // Each press of the button reuses the dialog found above and updates its note. A buffer
        // with a record hides the note. An empty buffer, meaning no debug battle, shows the note
        // and names the option.
        for (Case c : {Case{"CLICK  SC LINE COMMAND\r\n7      1   3  >>> scan identified: wall\r\n", false, ""},
                       Case{"", true, "Debug mode on for marked Zibbit"}}) {
            f.ctx().debugBuffer = c.buffer;
            QTest::mouseClick(summary->debugWatchButton(), Qt::LeftButton);
            QCOMPARE(note->isVisible(), c.noted);
            QVERIFY2(note->text().contains(c.says), qPrintable(note->text()));
        }
    }

    // Saving under a folder that does not exist gives exactly one message, which names the file.
    void saveIntoAMissingFolderTellsThePlayer() {
        DesktopFixture f;
        f.start();
        battle_from_screen(f, {"guard.ai", "raider.ai"});
        SummaryScreen* summary = f.window().summaryScreen();
        summary->fileName()->setText(QString::fromStdString(f.folder() + "/no/such/folder/s.txt"));
        QTest::mouseClick(summary->saveButton(), Qt::LeftButton);
        QCOMPARE(f.window().frontEnd().messages.size(), size_t(1));
        QVERIFY(f.window().frontEnd().messages[0].find("s.txt") != std::string::npos);
    }

    void printingWritesAPdf() {
        DesktopFixture f;
        f.start();
        battle_from_screen(f, {"guard.ai", "raider.ai"});
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        QString pdf = QString::fromStdString(f.folder() + "/summary.pdf");
        printer.setOutputFileName(pdf);
        QVERIFY(f.window().summaryScreen()->printTo(printer));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file starts with the bytes "%PDF".
        QVERIFY(file.read(4) == "%PDF");
    }

    void aMissingProgramIsReportedAndTheSetupScreenReturns_data() {
        QTest::addColumn<QString>("view");
        QTest::newRow("Text Mode") << "Text Mode";
        QTest::newRow("Follow Cam") << "Follow Cam";
    }

    // vanished.ai is added as a unit but no such file is in the folder. Both the Text Mode and
    // Follow Cam views must report it once and return to setup with no battle counted.
    void aMissingProgramIsReportedAndTheSetupScreenReturns() {
        QFETCH(QString, view);
        DesktopFixture f;
        f.start();
        f.window().openSetupScreen();
        SetupScreen* setup = f.window().setupScreen();
        f.doubleClickProgram("guard.ai");
        setup->addUnit("vanished.ai", true);
        setup->optionButton(view)->click();
        QTest::mouseClick(setup->startButton(), Qt::LeftButton);
        // No follow cam stays open for the battle that never came.
        QVERIFY(!f.window().battleView()->frame().followCam().isVisible());
        QVERIFY(!f.window().isMinimized());
        const std::vector<std::string>& messages = f.window().frontEnd().messages;
        QCOMPARE(messages.size(), size_t(1));
        QCOMPARE(messages[0], std::string("A.I. File corruption detected or file not found: vanished.ai"));
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(setup));
        QCOMPARE(f.ctx().state.battleNumber, int16_t(0));
    }

    // The help switch shows the switch list once, and the program still opens on the title screen.
    void helpSwitchShowsTheSwitchesAndStartsNormally() {
        DesktopFixture f;
        CommandLine line;
        line.help = true;
        f.start(line);
        const std::vector<std::string>& messages = f.window().frontEnd().messages;
        QCOMPARE(messages.size(), size_t(1));
        QCOMPARE(messages[0], std::string("MANDIBAX.EXE\n\nCommand line switches:\n/S: scenario file\n"
                                          "/B: battle summary file\n/M: movie recording file\n"
                                          "/E: file to open in editor\n/?  this help dialog"));
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().titleScreen()));
    }

    // Runs the built program as a child process on Qt's offscreen platform, so no display is
    // needed, and waits up to 120 seconds. /B must write the same summary as the command line plus
    // a CRLF, and /M a non-empty recording.
    void commandLineRunWritesTheSummaryAndEnds() {
        DesktopFixture f;
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.start(MANDIBAX_DESKTOP_PROGRAM, {"--folder", QString::fromStdString(f.folder()), "--seed", "1",
                                                  "/S:duel.scn", "/B:duel.txt", "/M:duel.rec"});
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        std::string expected = f.runCli({"/S:duel.scn"});
        QVERIFY(expected.find("Battle Results:") != std::string::npos);
        QCOMPARE(f.readFile("duel.txt"), expected + "\r\n");
        QVERIFY(!f.readFile("duel.rec").empty());
    }

    // The lambda queues itself on each zero timer until the battle is running and has passed five
    // clicks. It captures itself by reference, which is valid because the battle runs inside
    // battle_from_screen below.
    void closingTheWindowMidBattleStopsItAndThenCloses() {
        DesktopFixture f;
        f.start();
        // Closes the window once the battle has run a few clicks, checking at each yield.
        std::function<void()> closeWhenUnderWay = [&] {
            if (f.ctx().state.running && f.ctx().state.clicks >= 5) f.window().close();
            else QTimer::singleShot(0, &f.window(), closeWhenUnderWay);
        };
        QTimer::singleShot(0, &f.window(), closeWhenUnderWay);
        battle_from_screen(f, {"guard.ai", "raider.ai"});
        // Closing stops the battle short of its results, and the window is still visible right
        // after. QTRY_VERIFY then waits for it to go.
        QCOMPARE(f.ctx().upondeath, int16_t(-1));
        QCOMPARE(f.ctx().state.running, int16_t(0));
        QVERIFY(f.ctx().state.clicks < 100);
        QVERIFY(f.ctx().state.summary.find("Battle Results:") == std::string::npos);
        QVERIFY(f.window().isVisible());
        QTRY_VERIFY(!f.window().isVisible());
    }

    // The cancel click is queued before the start click, so it runs at the loader's first return
    // to the event loop. Setup comes back with no battle run and no results.
    void cancelOnTheLoadScreenReturnsToSetupWithoutABattle() {
        DesktopFixture f;
        f.start();
        // The click lands at the loader's first yield.
        QTimer::singleShot(0, f.window().loadScreen()->cancelButton(), &QPushButton::click);
        battle_from_screen(f, {"guard.ai", "raider.ai"});
        QCOMPARE(f.window().currentPanel(), static_cast<QWidget*>(f.window().setupScreen()));
        QCOMPARE(f.ctx().state.running, int16_t(0));
        QCOMPARE(f.ctx().state.battleNumber, int16_t(0));
        QVERIFY(f.ctx().state.summary.find("Battle Results:") == std::string::npos);
    }
};

QTEST_MAIN(BattleRunTest)
#include "battle_run_test.moc"
