// The sound devices as the game drives them: four wave players for the sound
// cues, the MIDI sequencer and the CD player. Every call fails silently: a
// missing device, disc or file plays nothing and the game goes on.
#pragma once

#include <string>

namespace mandibax {

// Where a CD track stands, in milliseconds from the track's start.
struct CdPlayback {
    bool playing = false;
    int positionMs = 0;
    int lengthMs = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Wave players 0..3, each holding one file.
    virtual void openWave(int player, const std::string& file) = 0;
    // Plays the player's file from its beginning, also when it still plays.
    virtual void playWave(int player) = 0;
    virtual void closeWave(int player) = 0;

    // The sequencer holds one piece at a time.
    virtual bool openMidi(const std::string& file) = 0;
    virtual void playMidi() = 0;
    virtual void pauseMidi() = 0;
    virtual void resumeMidi() = 0;
    // Stops, rewinds and closes the piece.
    virtual void closeMidi() = 0;
    // Whether the piece played to its end since the last question (stopping
    // or closing it is no end).
    virtual bool takeMidiEnded() = 0;

    // The CD player: audio track numbers start at 1.
    virtual bool playCdTrack(int track) = 0;
    virtual void pauseCd() = 0;
    virtual void resumeCd() = 0;
    virtual void closeCd() = 0;
    virtual CdPlayback cdPlayback() = 0;

    // Volumes 0..100 of the effects and of the music.
    virtual void setVolumes(int effects, int music) = 0;
};

}  // namespace mandibax
