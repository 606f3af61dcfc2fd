// All of the game's sound: the output devices, the battle's sound cues, the
// music, and the volumes the player chose.
#pragma once

#include <memory>

#include "base/battle_context.h"
#include "display/gui/audio_output.h"
#include "display/gui/music_player.h"
#include "display/gui/sound_effects.h"

namespace mandibax {

class GameAudio {
public:
    // `output` null: the system's sound device with the configured soundfont.
    GameAudio(BattleContext& ctx, std::unique_ptr<AudioOutput> output = nullptr);
    ~GameAudio();

    AudioOutput& output() { return *output_; }
    SoundEffects& effects() { return effects_; }
    MusicPlayer& music() { return music_; }

    // A sound cue of the battle: 1 starts the CD music (with CD as the
    // source, sound effects on or off), 2..5 are wave cues.
    void sounds(SoundCue cue);
    // The end of a battle, and leaving the setup screen: the sequencer, the
    // wave players and, with CD as the source, the CD closed.
    void stopBattleAudio();
    // The program closes: every device stops and closes.
    void killmusic();

    // Volumes 0..100, kept in the preferences.
    int effectsVolume() const { return effectsVolume_; }
    int musicVolume() const { return musicVolume_; }
    void setVolumes(int effects, int music);

private:
    BattleContext& ctx_;
    std::unique_ptr<AudioOutput> output_;
    SoundEffects effects_;
    MusicPlayer music_;
    int effectsVolume_ = 80;
    int musicVolume_ = 80;
};

}  // namespace mandibax
