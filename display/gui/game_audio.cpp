/*
 * Owns one audio output, either the one passed in or an SDL output with a soundfont from the
 * preferences. The sound effects and the music both play through that output. Volumes are read
 * from the preferences, clamped to 0..100 and written back whenever they change. The CD music cue
 * goes to the music player, and every other cue goes to the effects.
 */
#include "display/gui/game_audio.h"

#include <algorithm>
#include <cstdlib>

#include "display/gui/preferences.h"
#include "display/gui/sdl_audio_output.h"

namespace mandibax {
namespace {

std::unique_ptr<AudioOutput> system_output() {
    std::string configured = open_preferences()->value("audio/soundFont").toString().toStdString();
    return make_sdl_audio_output(
        find_soundfont(configured, std::getenv("SDL_SOUNDFONTS"), standard_soundfont_paths()));
}

}  // namespace

// output_ is declared before effects_ and music_, so *output_ exists when they are built;
// reordering the members would break this.
GameAudio::GameAudio(BattleContext& ctx, std::unique_ptr<AudioOutput> output)
    : ctx_(ctx),
      output_(output ? std::move(output) : system_output()),
      effects_(ctx, *output_),
      music_(ctx, *output_) {
    auto prefs = open_preferences();
    // The current value of 80 is the default; a stored 150 becomes 100.
    effectsVolume_ = std::clamp(prefs->value("audio/effectsVolume", effectsVolume_).toInt(), 0, 100);
    musicVolume_ = std::clamp(prefs->value("audio/musicVolume", musicVolume_).toInt(), 0, 100);
    output_->setVolumes(effectsVolume_, musicVolume_);
}

GameAudio::~GameAudio() = default;

void GameAudio::sounds(SoundCue cue) {
    if (cue == SoundCue::CdMusic) {
        // With any other music source, the CD cue is dropped and never reaches the effects.
        if (ctx_.settings.musicSource == MusicSource::Cd) music_.startCdMusic();
        return;
    }
    effects_.play(cue);
}

void GameAudio::stopBattleAudio() {
    music_.closemm6();
    effects_.close();
    if (ctx_.settings.musicSource == MusicSource::Cd) output_->closeCd();
}

// The same devices as at the end of a battle; there is no video device.
void GameAudio::killmusic() { stopBattleAudio(); }

void GameAudio::setVolumes(int effects, int music) {
    effectsVolume_ = std::clamp(effects, 0, 100);
    musicVolume_ = std::clamp(music, 0, 100);
    output_->setVolumes(effectsVolume_, musicVolume_);
    auto prefs = open_preferences();
    // The clamped values are saved, not the arguments as given.
    prefs->setValue("audio/effectsVolume", effectsVolume_);
    prefs->setValue("audio/musicVolume", musicVolume_);
}

}  // namespace mandibax
