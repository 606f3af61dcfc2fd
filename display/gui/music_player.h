// Background music: MIDI pieces through the sequencer or audio tracks of a
// CD, on the title screen and during battles, with the battle's "Pause music".
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <string>

#include "base/battle_context.h"
#include "display/gui/audio_output.h"

namespace mandibax {

// The entries of the music list for a source: the lines of music.mnu for
// MIDI, "Track 1".."Track 9" for CD, none for None.
QStringList music_list_entries(const std::string& folder, MusicSource source);
// The CD audio track an entry of the music list plays: "Track n" plays track
// n + 1 (the disc's first track is commonly data), no entry track 1.
int cd_track_of(const std::string& entry);

class MusicPlayer : public QObject {
    Q_OBJECT
public:
    // How often the devices are asked whether the piece ended and where the
    // CD track stands.
    static constexpr int kStatusIntervalMs = 250;
    // The CD track starts again this long before its end.
    static constexpr int kCdRepeatBeforeEndMs = 3000;

    MusicPlayer(BattleContext& ctx, AudioOutput& output, QObject* parent = nullptr);

    // Plays BattleState.musicFile from the game folder; a missing file or
    // sequencer plays nothing.
    void titlesound();
    // Starts the MIDI music again.
    void sreset();
    // Stops, rewinds and closes the sequencer.
    void closemm6();
    // Stops and closes the CD player when CD is the source.
    void closecd();
    // Sound event 1: the chosen CD track from its start.
    void startCdMusic();
    // The title screen's music: the CD with CD as the source, else the piece
    // in BattleState.musicFile (also with None).
    void playTitleMusic();
    // Opening the battle setup screen: its piece is "bugdream.mid"; the
    // title music stops.
    void setupScreenOpened();
    // "Pause music": pauses or resumes the battle music; answers the
    // button's new caption.
    std::string pauseMusic();
    // The devices' notifications: a finished piece during battle music sets
    // the music-ended flag; a CD track near its end starts again.
    void checkDevices();

private:
    BattleContext& ctx_;
    AudioOutput& output_;
    QTimer status_;
};

}  // namespace mandibax
