/*
 * Plays the background music through AudioOutput, with the source and chosen entry taken from
 * ctx_.settings and the piece and on/off flag from ctx_.state. The constructor starts a repeating
 * timer that calls checkDevices every kStatusIntervalMs. Each call flags a MIDI piece that
 * finished and restarts a CD track that nears its end. The two free functions build the music list
 * for a source and turn a chosen entry into a CD track number.
 */
#include "display/gui/music_player.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "base/file_io.h"
#include "base/game_folder.h"
#include "base/text_format.h"
#include "display/gui/qt_text.h"

namespace mandibax {

QStringList music_list_entries(const std::string& folder, MusicSource source) {
    QStringList entries;
    if (source == MusicSource::Cd) {
        for (int n = 1; n <= 9; ++n) entries << QString("Track %1").arg(n);
    } else if (source == MusicSource::Midi) {
        // A catalogue that cannot be read leaves the list empty, with no error shown.
        std::optional<std::string> text = read_whole_file(find_in_folder(folder, "music.mnu"), nullptr, kMaxCatalogueBytes);
        if (!text) return entries;
        for (QString line : to_qt(*text).split('\n')) {
            // Removing carriage returns lets files with CRLF line ends give the same entries.
            // Blank or all-space lines are skipped, but kept lines keep their own spaces.
            line.remove('\r');
            if (!line.trimmed().isEmpty()) entries << line;
        }
    }
    entries.sort();   // the list is sorted
    return entries;
}

int cd_track_of(const std::string& entry) {
    constexpr std::string_view kPrefix = "Track ";
    // rfind at position 0 only tests for the prefix at the start. An entry that lacks it,
    // including an empty one, plays track 1.
    if (entry.rfind(kPrefix, 0) != 0) return 1;
    int n = std::atoi(entry.c_str() + kPrefix.size());
    // "Track 3" gives atoi 3 and so track 4. "Track x" gives atoi 0 and so track 1.
    return n >= 1 ? n + 1 : 1;
}

MusicPlayer::MusicPlayer(BattleContext& ctx, AudioOutput& output, QObject* parent)
    : QObject(parent), ctx_(ctx), output_(output) {
    connect(&status_, &QTimer::timeout, this, &MusicPlayer::checkDevices);
    status_.start(kStatusIntervalMs);
}

void MusicPlayer::titlesound() {
    std::string name(trim_blanks(ctx_.state.musicFile));
    // Closing first stops the previous piece even when no new one opens below.
    output_.closeMidi();
    // With an empty name or a file that fails to open, nothing plays afterwards.
    if (name.empty() || !output_.openMidi(find_in_folder(ctx_.path, name))) return;
    output_.playMidi();
}

void MusicPlayer::sreset() {
    closemm6();
    titlesound();
}

void MusicPlayer::closemm6() { output_.closeMidi(); }

void MusicPlayer::closecd() {
    if (ctx_.settings.musicSource == MusicSource::Cd) output_.closeCd();
}

void MusicPlayer::startCdMusic() {
    // Closing before playing makes a repeat call start the track from its beginning instead of
    // carrying on.
    output_.closeCd();
    output_.playCdTrack(cd_track_of(ctx_.settings.musicEntry));
}

void MusicPlayer::playTitleMusic() {
    if (ctx_.settings.musicSource == MusicSource::Cd) startCdMusic();
    else titlesound();
}

void MusicPlayer::setupScreenOpened() {
    ctx_.state.musicFile = "bugdream.mid";
    closemm6();
    closecd();
}

std::string MusicPlayer::pauseMusic() {
    MusicSource source = ctx_.settings.musicSource;
    // Only the value 1 counts as playing. Any other value is treated as paused, so the branch
    // below sets it to 1 and resumes.
    if (ctx_.state.musicOn == 1) {
        ctx_.state.musicOn = 0;
        // With the None source no device is touched; only the flag and the caption change.
        if (source == MusicSource::Cd) output_.pauseCd();
        if (source == MusicSource::Midi) output_.pauseMidi();
        return "Play &music";
    }
    ctx_.state.musicOn = 1;
    if (source == MusicSource::Cd) output_.resumeCd();
    if (source == MusicSource::Midi) output_.resumeMidi();
    return "Pause &music";
}

void MusicPlayer::checkDevices() {
    // takeMidiEnded runs first on every tick, so an end reported while the music is paused is used
    // up without setting musicEnded.
    if (output_.takeMidiEnded() && ctx_.state.musicOn == 1) ctx_.state.musicEnded = 1;
    CdPlayback cd = output_.cdPlayback();
    // A positionMs of 0 keeps a track that has just opened from restarting. For a 180000 ms track,
    // playback starts again once the position reaches 177000.
    if (cd.playing && cd.positionMs > 0 && cd.positionMs >= cd.lengthMs - kCdRepeatBeforeEndMs) startCdMusic();
}

}  // namespace mandibax
