// A file on the desktop program's command line, as a desktop entry passes
// it: which argument is the file, what kind it is, its absolute path, and
// what the program does with it.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>

#include "desktop_fixture.h"
#include "replay/gui/replay_control_window.h"
#include "shell/file_argument.h"
#include "shell/main_window.h"
#include "shell/title_screen.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

class FileArgumentTest : public QObject {
    Q_OBJECT
private slots:
    void theFileIsTakenBeforeTheSwitches() {
        using Kind = FileArgument::Kind;
        const struct {
            std::vector<std::string> args;
            Kind kind;
            std::string path;
            std::vector<std::string> rest;   // what is left for the switches
            bool error;
        } cases[] = {
            {{"/home/me/x.ai"}, Kind::Program, "/home/me/x.ai", {}, false},
            {{"bots/Bot.AI"}, Kind::Program, "/start/here/bots/Bot.AI", {}, false},
            {{"../films/duel.REC"}, Kind::Recording, "/start/films/duel.REC", {}, false},
            {{"/home/me/My Battles/duel.rec"}, Kind::Recording, "/home/me/My Battles/duel.rec", {}, false},
            // Absolute paths that start like a switch letter are still files.
            {{"/srv/bots/x.ai"}, Kind::Program, "/srv/bots/x.ai", {}, false},
            {{"/e/x.ai", "/?"}, Kind::Program, "/e/x.ai", {"/?"}, false},
            // After a switch every word belongs to the switches' file names.
            {{"/S:my", "duel.scn", "/B:x.txt"}, Kind::None, "", {"/S:my", "duel.scn", "/B:x.txt"}, false},
            {{"/s:a.scn", "b.ai"}, Kind::None, "", {"/s:a.scn", "b.ai"}, false},
            {{"/?", "b.rec"}, Kind::None, "", {"/?", "b.rec"}, false},
            {{"-platform", "/E:x.ai"}, Kind::None, "", {"-platform", "/E:x.ai"}, false},
            {{}, Kind::None, "", {}, false},
            {{"notes.txt"}, Kind::None, "", {}, true},
            {{"a.ai", "b.rec"}, Kind::Program, "", {}, true},
        };
        for (const auto& c : cases) {
            std::vector<std::string> args = c.args;
            FileArgument file = take_file_argument(args, "/start/here");
            const QByteArray label = QByteArray::fromStdString(c.args.empty() ? "(none)" : c.args[0]);
            QVERIFY2(file.error.empty() != c.error, label + ": " + QByteArray::fromStdString(file.error));
            if (c.error) continue;
            QVERIFY2(file.kind == c.kind, label);
            QCOMPARE(file.path, c.path);
            QCOMPARE(args, c.rest);
        }
    }

    void aRecordingOpensInTheReplayViewer() {
        DesktopFixture f;
        f.start();
        // A recording from outside the game folder, as a file manager passes it.
        const std::string path = MANDIBAX_TEST_FIXTURES "/../../golden/battles/duel.rec";
        f.window().openRecording(path);
        ReplayControlWindow* viewer = f.window().findChild<ReplayControlWindow*>();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        // The list names the file by its clean absolute path.
        QCOMPARE(viewer->fileList()->currentItem()->text(),
                 QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
        QVERIFY(viewer->playback().playing());
        QVERIFY(f.window().frontEnd().messages.empty());
        viewer->stop();
    }

    void wrongFilesAreUsageErrors() {
        DesktopFixture f;
        const QStringList cases[] = {
            {"notes.txt"},
            {"a.ai", "b.ai"},
            {"a.ai", "/S:duel.scn"},
            {"a.rec", "/E:b.ai"},
        };
        for (const QStringList& files : cases) {
            QProcess program;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QT_QPA_PLATFORM", "offscreen");
            program.setProcessEnvironment(env);
            program.start(MANDIBAX_DESKTOP_PROGRAM, QStringList{"--folder", QString::fromStdString(f.folder())} + files);
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitCode(), 2);
            QVERIFY2(program.readAllStandardError().contains("Usage: mandibax"), qPrintable(files.join(' ')));
        }
    }
};

QTEST_MAIN(FileArgumentTest)
#include "file_argument_test.moc"
