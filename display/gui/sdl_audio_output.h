// The sound devices on SDL2_mixer: wave cues as chunks on channels of their
// own, MIDI through the mixer's FluidSynth support with a General MIDI
// soundfont, and a CD track read with libcdio and mixed in as the music.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "display/gui/audio_output.h"

namespace mandibax {

// The soundfont for MIDI: the configured one, else SDL_SOUNDFONTS (a ";"
// list, handed on whole), else the first of `standardPaths` that exists.
// Empty when there is none.
std::string find_soundfont(const std::string& configured, const char* environment,
                           const std::vector<std::string>& standardPaths);
// Where Debian and other systems put a General MIDI soundfont.
const std::vector<std::string>& standard_soundfont_paths();

// The output on the system's sound device. Without a device (a headless
// machine) every call does nothing.
std::unique_ptr<AudioOutput> make_sdl_audio_output(const std::string& soundFont);

}  // namespace mandibax
