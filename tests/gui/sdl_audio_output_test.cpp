// The real output on SDL2_mixer, heard through SDL's "disk" driver, which
// writes what the sound card would play into a file: a cue and a MIDI piece
// (through FluidSynth and the installed soundfont) give sound, and the end
// of a piece is told apart from stopping it. Needs no sound card.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "display/gui/sdl_audio_output.h"

using namespace mandibax;

namespace {

// A short piece: one quarter-second note, then the end of the track.
QByteArray one_note_midi() {
    const unsigned char track[] = {0x00, 0xC0, 0x00,  0x00, 0x90, 0x3C, 0x64,
                                   0x30, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    QByteArray midi("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
    midi += QByteArray("MTrk\0\0\0", 7) + char(sizeof track);
    midi += QByteArray(reinterpret_cast<const char*>(track), sizeof track);
    return midi;
}

struct Heard {
    qint64 samples = 0;
    qint64 loud = 0;     // samples above a whisper
    int peak = 0;
};

// What the disk driver wrote: 16-bit little-endian samples.
Heard heard(const QString& file) {
    QFile f(file);
    Heard h;
    if (!f.open(QIODevice::ReadOnly)) return h;
    QByteArray bytes = f.readAll();
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        int s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        h.samples++;
        if (std::abs(s) > 300) h.loud++;
        h.peak = std::max(h.peak, std::abs(s));
    }
    return h;
}

}  // namespace

class SdlAudioOutputTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(sound()));
        QFile::remove(sound());
    }

    void aCueSounds() {
        {
            auto out = make_sdl_audio_output("");
            out->setVolumes(100, 100);
            out->openWave(0, MANDIBAX_BUILD_CONTENT_DIR "/boom.wav");
            out->playWave(0);
            QTest::qWait(700);
        }
        Heard h = heard(sound());
        QVERIFY2(h.samples > 44100, "the disk driver wrote no sound");
        QVERIFY2(h.loud > 2000, qPrintable(QString("loud samples: %1").arg(h.loud)));
    }

    void silenceWithoutACue() {
        {
            auto out = make_sdl_audio_output("");
            out->openWave(0, MANDIBAX_BUILD_CONTENT_DIR "/boom.wav");
            out->openWave(1, MANDIBAX_BUILD_CONTENT_DIR "/no-such.wav");
            out->playWave(1);   // a missing file plays nothing, quietly
            QTest::qWait(400);
        }
        Heard h = heard(sound());
        QVERIFY(h.samples > 0);
        QCOMPARE(h.loud, qint64(0));
    }

    void aMidiPieceSoundsThroughFluidSynth() {
        std::string font = find_soundfont("", nullptr, standard_soundfont_paths());
        QVERIFY2(!font.empty(), "no General MIDI soundfont installed (timgm6mb-soundfont)");
        {
            auto out = make_sdl_audio_output(font);
            out->setVolumes(100, 100);
            QVERIFY(out->openMidi(MANDIBAX_BUILD_CONTENT_DIR "/bugdream.mid"));
            out->playMidi();
            QTest::qWait(2500);
            QVERIFY(!out->takeMidiEnded());
            // Stopping a piece is no end of it.
            out->closeMidi();
            QVERIFY(!out->takeMidiEnded());
        }
        Heard h = heard(sound());
        QVERIFY2(h.loud > 10000, qPrintable(QString("loud samples: %1").arg(h.loud)));
        // The pieces are balanced for the synthesiser's gain of about 0.5: loud, never clipped.
        QVERIFY2(h.peak < 32767, qPrintable(QString("peak: %1").arg(h.peak)));
    }

    void theEndOfAPieceIsTold() {
        QString piece = dir_.filePath("note.mid");
        QFile f(piece);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(one_note_midi());
        f.close();
        auto out = make_sdl_audio_output(find_soundfont("", nullptr, standard_soundfont_paths()));
        QVERIFY(out->openMidi(piece.toStdString()));
        out->playMidi();
        // The synthesiser lets the last note ring out: the end comes some seconds later.
        bool ended = false;
        QTRY_VERIFY_WITH_TIMEOUT(ended = ended || out->takeMidiEnded(), 15000);
        QVERIFY(!out->takeMidiEnded());   // told once
    }

    void noDiscNoCd() {
        // CI machines and most computers have no drive with an audio disc.
        auto out = make_sdl_audio_output("");
        if (!out->playCdTrack(2)) QCOMPARE(out->cdPlayback().playing, false);
        out->closeCd();
        QCOMPARE(out->cdPlayback().playing, false);
    }

private:
    QString sound() const { return dir_.filePath("heard.raw"); }
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(SdlAudioOutputTest)
#include "sdl_audio_output_test.moc"
