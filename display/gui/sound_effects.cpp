/*
 * Maps the battle's sound cues onto four wave players of AudioOutput. Players 0 to 2 hold boom,
 * flag and shoot from the game folder, and player 3 holds a start call chosen by unit count until
 * useDeathSound replaces it. play only starts a wave that is already open, so loadsound has to run
 * before cues sound.
 */
#include "display/gui/sound_effects.h"

#include "base/game_folder.h"

namespace mandibax {
namespace {

constexpr int kPlayers = 4;
constexpr int kStartOrDeathPlayer = 3;
// The files of the players that keep theirs for the whole battle.
constexpr const char* kFixedFiles[kStartOrDeathPlayer] = {"boom.wav", "flag.wav", "shoot.wav"};

// Cues 2..5 play on players 0..3; other cues have no wave player.
int player_of(SoundCue cue) {
    int n = static_cast<int>(cue);
    // Boom gives player 0 and StartOrDeath gives player 3. Any cue outside that numeric range
    // gives -1.
    return n >= static_cast<int>(SoundCue::Boom) && n <= static_cast<int>(SoundCue::StartOrDeath)
               ? n - static_cast<int>(SoundCue::Boom)
               : -1;
}

}  // namespace

std::string start_sound(int unitCount) {
    // Seven or more units give manybugs, 4 to 6 give somebugs, and 1 to 3 give onebug. Zero or a
    // negative count gives no file.
    if (unitCount > 6) return "manybugs.wav";
    if (unitCount > 3) return "somebugs.wav";
    if (unitCount > 0) return "onebug.wav";
    return {};
}

void SoundEffects::open(int player, const std::string& file) {
    output_.closeWave(player);
    // With an empty name the player stays closed, so a later cue on it plays nothing.
    if (!file.empty()) output_.openWave(player, find_in_folder(ctx_.path, file));
}

void SoundEffects::loadsound() {
    for (int p = 0; p < kStartOrDeathPlayer; ++p) open(p, kFixedFiles[p]);
    open(kStartOrDeathPlayer, start_sound(ctx_.state.unitCount));
}

void SoundEffects::play(SoundCue cue) {
    int player = player_of(cue);
    // The setting is read when the cue plays, not when the file opened, so turning effects back on
    // works without reloading.
    if (player < 0 || !ctx_.settings.soundEffects) return;
    output_.playWave(player);
}

void SoundEffects::useDeathSound() { open(kStartOrDeathPlayer, "death.wav"); }

void SoundEffects::close() {
    for (int p = 0; p < kPlayers; ++p) output_.closeWave(p);
}

}  // namespace mandibax
