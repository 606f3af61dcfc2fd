#include "display/gui/sdl_audio_output.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>

#include "display/gui/cd_track_reader.h"

namespace mandibax {
namespace {

constexpr int kWavePlayers = 4;
// The mixer's FluidSynth gain is 1.2 at full music volume; the pieces are
// balanced for a gain of about 0.5, which is music volume 53 of 128.
constexpr int kFullMidiVolume = 53;

// Set on the audio thread when a piece ends (or is halted), read on the
// user-interface thread.
std::atomic<bool> g_musicFinished{false};

void SDLCALL on_music_finished() { g_musicFinished = true; }

class SdlAudioOutput : public AudioOutput {
public:
    explicit SdlAudioOutput(const std::string& soundFont) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        Mix_Init(MIX_INIT_MID);
        // A fixed format: the CD samples are mixed in as they come off the disc.
        if (Mix_OpenAudioDevice(44100, AUDIO_S16LSB, 2, 1024, nullptr, 0) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        ready_ = true;
        Mix_AllocateChannels(kWavePlayers);
        if (!soundFont.empty()) Mix_SetSoundFonts(soundFont.c_str());
        Mix_HookMusicFinished(on_music_finished);
        applyVolumes();
    }

    ~SdlAudioOutput() override {
        if (!ready_) return;
        closeCd();
        closeMidi();
        for (int p = 0; p < kWavePlayers; ++p) closeWave(p);
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void openWave(int player, const std::string& file) override {
        if (!ready_ || !validPlayer(player)) return;
        closeWave(player);
        chunks_[player] = Mix_LoadWAV(file.c_str());
    }

    void playWave(int player) override {
        // A channel that still plays starts its chunk again from the beginning.
        if (ready_ && validPlayer(player) && chunks_[player]) Mix_PlayChannel(player, chunks_[player], 0);
    }

    void closeWave(int player) override {
        if (!ready_ || !validPlayer(player) || !chunks_[player]) return;
        Mix_HaltChannel(player);
        Mix_FreeChunk(chunks_[player]);
        chunks_[player] = nullptr;
    }

    bool openMidi(const std::string& file) override {
        closeMidi();
        if (!ready_) return false;
        music_ = Mix_LoadMUS(file.c_str());
        return music_ != nullptr;
    }

    void playMidi() override {
        if (!music_) return;
        closeCd();   // the CD plays through the music's place in the mixer
        g_musicFinished = false;
        Mix_VolumeMusic(musicVolume_ * kFullMidiVolume / 100);
        midiPlaying_ = Mix_PlayMusic(music_, 0) == 0;
    }

    void pauseMidi() override {
        if (music_) Mix_PauseMusic();
    }

    void resumeMidi() override {
        if (music_) Mix_ResumeMusic();
    }

    void closeMidi() override {
        if (!music_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
        midiPlaying_ = false;
        g_musicFinished = false;   // halting is no end of the piece
    }

    bool takeMidiEnded() override {
        if (!midiPlaying_ || !g_musicFinished.exchange(false)) return false;
        midiPlaying_ = false;
        return true;
    }

    bool playCdTrack(int track) override {
        closeCd();
        if (!ready_) return false;
        cd_ = CdTrackReader::open(track);
        if (!cd_) return false;
        closeMidi();
        Mix_HookMusic(&SdlAudioOutput::mixCd, this);
        return true;
    }

    void pauseCd() override {
        if (cd_) cd_->setPaused(true);
    }

    void resumeCd() override {
        if (cd_) cd_->setPaused(false);
    }

    void closeCd() override {
        if (!cd_) return;
        Mix_HookMusic(nullptr, nullptr);   // returns under the mixer's lock: the hook has left
        cd_.reset();
    }

    CdPlayback cdPlayback() override {
        if (!cd_) return {};
        return {true, cd_->positionMs(), cd_->lengthMs()};
    }

    void setVolumes(int effects, int music) override {
        effectsVolume_ = std::clamp(effects, 0, 100);
        musicVolume_ = std::clamp(music, 0, 100);
        applyVolumes();
    }

private:
    static bool validPlayer(int player) { return player >= 0 && player < kWavePlayers; }

    static void SDLCALL mixCd(void* self, Uint8* stream, int length) {
        auto* out = static_cast<SdlAudioOutput*>(self);
        out->cd_->fill(stream, length, out->musicVolume_ * MIX_MAX_VOLUME / 100);
    }

    void applyVolumes() {
        if (!ready_) return;
        Mix_Volume(-1, effectsVolume_ * MIX_MAX_VOLUME / 100);
        Mix_VolumeMusic(musicVolume_ * kFullMidiVolume / 100);
    }

    bool ready_ = false;
    std::array<Mix_Chunk*, kWavePlayers> chunks_{};
    Mix_Music* music_ = nullptr;
    bool midiPlaying_ = false;
    std::unique_ptr<CdTrackReader> cd_;
    std::atomic<int> effectsVolume_{100};
    std::atomic<int> musicVolume_{100};
};

}  // namespace

const std::vector<std::string>& standard_soundfont_paths() {
    static const std::vector<std::string> paths{
        "/usr/share/sounds/sf2/TimGM6mb.sf2",     // timgm6mb-soundfont, what the music is balanced for
        "/usr/share/sounds/sf2/default-GM.sf2",   // Debian's alternative for the chosen GM soundfont
        "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/soundfonts/default.sf2",      // other distributions
        "/usr/share/soundfonts/FluidR3_GM.sf2",
    };
    return paths;
}

std::string find_soundfont(const std::string& configured, const char* environment,
                           const std::vector<std::string>& standardPaths) {
    if (!configured.empty()) return configured;
    if (environment && *environment) return environment;
    std::error_code ec;
    for (const std::string& path : standardPaths)
        if (std::filesystem::is_regular_file(path, ec)) return path;
    return {};
}

std::unique_ptr<AudioOutput> make_sdl_audio_output(const std::string& soundFont) {
    return std::make_unique<SdlAudioOutput>(soundFont);
}

}  // namespace mandibax
