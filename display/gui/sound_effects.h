// The battle's sound cues on four wave players: boom, flag, shoot, and the
// start call that becomes the death sound after the first death.
#pragma once

#include <string>

#include "base/battle_context.h"
#include "display/gui/audio_output.h"

namespace mandibax {

// The start call by the number of units ("" for none).
std::string start_sound(int unitCount);

class SoundEffects {
public:
    SoundEffects(BattleContext& ctx, AudioOutput& output) : ctx_(ctx), output_(output) {}

    // At battle start: each player opens its file, the last the start call.
    void loadsound();
    // Cues 2 to 5, only while "Sound effects on" is on; a cue played again
    // starts its sound over.
    void play(SoundCue cue);
    // After a death the last player holds the death sound, whether or not
    // sound effects are on at that moment.
    void useDeathSound();
    // The end of a battle: every player closed.
    void close();

private:
    void open(int player, const std::string& file);

    BattleContext& ctx_;
    AudioOutput& output_;
};

}  // namespace mandibax
