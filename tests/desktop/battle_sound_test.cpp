// The real program on a virtual X server with the real sound output (SDL's
// "disk" driver standing in for a sound card): a battle of ten drawn in the
// Birds Eye view ends with the same summary with sound on as with sound off,
// and the cues were heard.
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

#include "desktop_fixture.h"

using namespace mandibax;
using mandibax::testing::DesktopFixture;

namespace {

struct Run {
    std::string summary;
    qint64 loudSamples = -1;
};

qint64 loud_samples(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    QByteArray bytes = f.readAll();
    qint64 loud = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        int s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        if (std::abs(s) > 300) ++loud;
    }
    return loud;
}

// The scenario's battle run unattended by the program, options from
// settings.dat: sound effects as asked, the Birds Eye view, no music.
Run run_program(DesktopFixture& f, bool sound) {
    std::string options(24, '0');
    options[0] = sound ? '1' : '0';
    options[19 - 1] = '1';   // music: None
    options[23 - 1] = '1';   // Birds Eye
    f.writeFile("settings.dat", options + "\r\nsummary.txt\r\ncontest.txt\r\n");
    QString folder = QString::fromStdString(f.folder());
    QString heard = folder + "/heard.raw";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("SDL_AUDIODRIVER", "disk");
    env.insert("SDL_DISKAUDIOFILE", heard);
    env.insert("XDG_CONFIG_HOME", folder + "/config");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStandardPaths::findExecutable("xvfb-run"),
                  {"-a", "-s", "-screen 0 1280x1024x24", MANDIBAX_DESKTOP_PROGRAM, "--folder", folder, "--seed", "1",
                   "/S:freeforall.scn", "/B:heard.txt"});
    if (!program.waitForFinished(400000) || program.exitCode() != 0) {
        qWarning("%s", program.readAllStandardError().constData());
        return {};
    }
    return {f.readFile("heard.txt"), loud_samples(heard)};
}

}  // namespace

class BattleSoundTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(!QStandardPaths::findExecutable("xvfb-run").isEmpty(), "xvfb-run is missing (tools/install-deps.sh)");
    }

    void battleOfTenEndsTheSameWithSoundOnAndOff() {
        DesktopFixture quiet, loud;
        Run off = run_program(quiet, false);
        Run on = run_program(loud, true);
        QVERIFY(off.summary.find("Battle Results:") != std::string::npos);
        QCOMPARE(on.summary, off.summary);
        QCOMPARE(on.summary, loud.runCli({"/S:freeforall.scn"}) + "\r\n");
        qInfo("loud samples with sound on %lld, off %lld", on.loudSamples, off.loudSamples);
        // The cues sounded (the start call, shots, explosions, deaths).
        QVERIFY2(on.loudSamples > 44100, qPrintable(QString("loud samples: %1").arg(on.loudSamples)));
        QVERIFY2(on.loudSamples > 4 * off.loudSamples,
                 qPrintable(QString("on %1, off %2").arg(on.loudSamples).arg(off.loudSamples)));
    }
};

QTEST_MAIN(BattleSoundTest)
#include "battle_sound_test.moc"
