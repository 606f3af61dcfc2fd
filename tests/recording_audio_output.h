// An audio output that plays nothing and keeps what it was asked, for tests
// of the rules that choose what sounds when. Its log names files by their
// name in the game folder.
#pragma once

#include <algorithm>
#include <utility>
#include <filesystem>
#include <string>
#include <vector>

#include "display/gui/audio_output.h"

namespace mandibax::test {

class RecordingAudioOutput : public AudioOutput {
public:
    void openWave(int player, const std::string& file) override {
        note("open wave " + std::to_string(player) + " " + name(file));
    }
    void playWave(int player) override { note("play wave " + std::to_string(player)); }
    void closeWave(int player) override { note("close wave " + std::to_string(player)); }

    bool openMidi(const std::string& file) override {
        note("open midi " + name(file));
        midiOpen = std::filesystem::exists(file);
        return midiOpen;
    }
    void playMidi() override { note("play midi"); }
    void pauseMidi() override { note("pause midi"); }
    void resumeMidi() override { note("resume midi"); }
    void closeMidi() override {
        note("close midi");
        midiOpen = false;
    }
    bool takeMidiEnded() override { return std::exchange(midiEnded, false); }

    bool playCdTrack(int track) override {
        note("play cd track " + std::to_string(track));
        cd = {discInDrive, 0, cdTrackLengthMs};
        return discInDrive;
    }
    void pauseCd() override { note("pause cd"); }
    void resumeCd() override { note("resume cd"); }
    void closeCd() override {
        note("close cd");
        cd = {};
    }
    CdPlayback cdPlayback() override { return cd; }

    void setVolumes(int effects, int music) override {
        note("volumes " + std::to_string(effects) + " " + std::to_string(music));
    }

    // The entries of the log that start with `prefix`, in order.
    std::vector<std::string> entries(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& e : log)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    std::string last() const { return log.empty() ? std::string() : log.back(); }

    std::vector<std::string> log;
    bool midiOpen = false;
    bool midiEnded = false;          // set by a test: the piece played to its end
    bool discInDrive = true;
    int cdTrackLengthMs = 200000;
    CdPlayback cd;                   // a test moves positionMs on

private:
    void note(std::string entry) { log.push_back(std::move(entry)); }
    static std::string name(const std::string& file) { return std::filesystem::path(file).filename().string(); }
};

}  // namespace mandibax::test
