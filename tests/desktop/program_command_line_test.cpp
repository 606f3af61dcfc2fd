// The desktop program's command line: help and mistakes answered before any
// window opens, and unattended /S: runs that never wait for an answer and
// need no display.
#include <QtCore/QProcess>
#include <QtTest/QTest>

#include "desktop_fixture.h"

using mandibax::testing::DesktopFixture;

namespace {

// Result of one run of the program. status stays -1 when the program crashed or did not end within
// the wait, so such a run never matches the 0, 1 or 2 the tests expect.
struct Run {
    int status = -1;
    QString out, err;
};

// Runs the program as from a terminal without any display.
Run run_without_display(const QStringList& args) {
    QProcess program;
    // Starts from the caller's environment and removes the variables a Qt program uses to find a
    // display or choose a platform. A run that tried to open a window therefore cannot borrow the
    // screen of the machine running the tests.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    program.setProcessEnvironment(env);
    program.start(MANDIBAX_DESKTOP_PROGRAM, args);
    Run r;
    // Two minutes at most. A hung run is killed and reaped, then reported with status -1 and "did
    // not end" on err, which the failing comparisons print.
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        r.err = "did not end";
        return r;
    }
    // After a crash, exitCode() carries no usable number, so only a normal exit passes its code
    // through.
    r.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    r.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(program.readAllStandardError());
    return r;
}

}  // namespace

class ProgramCommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void helpListsTheOptions() {
        // Help must leave with status 0, like a successful run, and put the usage on standard
        // output.
        Run r = run_without_display({"--help"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.startsWith("Usage: mandibax "), qPrintable(r.out));
        // Each listed option must appear in the help text, and the option itself is printed when
        // one is absent.
        for (const char* option : {"--folder DIR", "--seed N", "/S:scenario", "/B:summary", "/M:recording"})
            QVERIFY2(r.out.contains(option), option);
        // Help is not a mistake: no message line of its own, nothing on standard error.
        QVERIFY(!r.out.contains("mandibax: "));
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    }

    // Each row gives the arguments and the message expected after "mandibax: ". A non-numeric seed
    // and a seed with no value must give the same message.
    void mistakesGiveTheUsageAndStatus2_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "unknown option '--bogus'";
        QTest::newRow("seed without number") << QStringList{"--seed", "abc"} << "--seed needs a whole number";
        QTest::newRow("seed missing") << QStringList{"--seed"} << "--seed needs a whole number";
        QTest::newRow("folder missing") << QStringList{"--folder"} << "--folder needs a directory";
    }

    void mistakesGiveTheUsageAndStatus2() {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        Run r = run_without_display(args);
        // Status 2 marks a usage mistake, apart from the 1 that a failed unattended run returns.
        QCOMPARE(r.status, 2);
        // The message must be the very first line of standard error, with the usage after it.
        // Standard output stays empty, so nothing written there can be taken for a result.
        QVERIFY2(r.err.startsWith("mandibax: " + says + "\n"), qPrintable(r.err));
        QVERIFY(r.err.contains("Usage: mandibax "));
        QVERIFY(r.out.isEmpty());
    }

    void unattendedRunWithoutADisplayWritesItsFilesAndSaysWhere() {
        DesktopFixture f;
        QString folder = QString::fromStdString(f.folder());
        // Seed 1 fixes the run. The summary and recording names are resolved inside the --folder
        // directory.
        Run r = run_without_display(
            {"--folder", folder, "--seed", "1", "/S:duel.scn", "/B:duel.txt", "/M:duel.rec"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // The summary file must hold what runCli gives for the same scenario, plus a final "\r\n".
        std::string expected = f.runCli({"/S:duel.scn"});
        QCOMPARE(f.readFile("duel.txt"), expected + "\r\n");
        QVERIFY(!f.readFile("duel.rec").empty());
        // Each written file is announced on standard error as the folder, a slash and the name.
        QVERIFY2(r.err.contains("mandibax: summary written to " + folder + "/duel.txt\n"), qPrintable(r.err));
        QVERIFY2(r.err.contains("mandibax: recording written to " + folder + "/duel.rec\n"), qPrintable(r.err));
    }

    void unattendedFailuresEndWithTheMessageAndStatus1_data() {
        // One row names a scenario that does not exist. The other names ghost.scn, which refers to
        // a unit program that is not in the folder.
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing scenario") << "nothing.scn" << "The scenario file nothing.scn could not be opened.";
        QTest::newRow("missing program") << "ghost.scn"
                                         << "A.I. File corruption detected or file not found: ghost.ai";
    }

    void unattendedFailuresEndWithTheMessageAndStatus1() {
        QFETCH(QString, scenario);
        QFETCH(QString, says);
        DesktopFixture f;
        // ghost.scn is written for both rows, so the "missing scenario" row differs only in the
        // name passed on the command line.
        f.writeFile("ghost.scn", "title=Missing program\r\nmap=open.map\r\nunit=hunter.ai\r\nunit=ghost.ai\r\n");
        Run r = run_without_display({"--folder", QString::fromStdString(f.folder()), "/S:" + scenario, "/B:s.txt"});
        // A failed unattended run returns status 1 and must not announce a summary. The contents
        // read back for s.txt must be empty.
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(says + "\n"), qPrintable(r.err));
        QVERIFY(!r.err.contains("summary written"));
        QVERIFY(f.readFile("s.txt").empty());
    }
};

// Supplies main() for the test class. The moc include below provides the Q_OBJECT code for a class
// declared in a .cpp file.
QTEST_MAIN(ProgramCommandLineTest)
#include "program_command_line_test.moc"
