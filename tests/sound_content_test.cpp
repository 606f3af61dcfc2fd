// The supplied sound cues and music as a new player's game folder gets them:
// every file the game asks for is there, every wave file is plain 16-bit PCM
// that is heard and does not clip, and every MIDI file is a well-formed
// Standard MIDI File that plays over a minute and loops on a bar line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/game_folder.h"
#include "base/text_format.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

const char* const kCueFiles[] = {"boom.wav",     "flag.wav",     "shoot.wav", "onebug.wav",
                                 "somebugs.wav", "manybugs.wav", "death.wav"};

// Byte readers at offset at: le* for little-endian wave fields, be* for the big-endian MIDI header
// and chunk lengths. Each goes through uint8_t first so a char above 0x7F is not sign-extended;
// none checks bounds, so callers check the size first.
uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }
uint32_t be32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}
uint16_t be16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1])); }

// ----------------------------------------------------------------- wave files

struct Wave {
    // Empty when the file is well-formed; otherwise the first problem met, and rate and samples
    // may be partly filled.
    std::string fault;  // empty when the file is well-formed
    int rate = 0;
    // Signed samples, with every data chunk appended in file order.
    std::vector<int16_t> samples;
};

// Walks the RIFF chunks after the 12-byte header and accepts only mono 16-bit PCM at 22050 or
// 44100 Hz. Each fault returns at once through the comma expression, which sets fault and then
// returns w; chunks other than fmt and data are stepped over.
Wave read_wave(const std::string& b) {
    Wave w;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return w.fault = "no RIFF/WAVE header", w;
    // The RIFF size counts every byte after its own 8-byte header, so a 50-byte file must declare
    // 42.
    if (le32(b, 4) != b.size() - 8) return w.fault = "RIFF size does not match the file", w;
    bool haveFormat = false;
    // Stops when fewer than 8 bytes remain for another chunk header; such a tail is ignored.
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t size = le32(b, at + 4);
        size_t body = at + 8;
        // Checked before any field of the body is read, so the le16 and le32 reads stay inside the
        // string.
        if (body + size > b.size()) return w.fault = "chunk " + id + " runs past the end", w;
        if (id == "fmt ") {
            if (size < 16) return w.fault = "short fmt chunk", w;
            int format = le16(b, body), channels = le16(b, body + 2), bits = le16(b, body + 14);
            w.rate = int(le32(b, body + 4));
            if (format != 1 || channels != 1 || bits != 16) return w.fault = "not mono 16-bit PCM", w;
            if (w.rate != 22050 && w.rate != 44100) return w.fault = "unexpected sample rate", w;
            // One 16-bit channel makes a 2-byte frame, so the byte rate must be twice the sample
            // rate: 44100 Hz needs 88200.
            if (le32(b, body + 8) != uint32_t(w.rate) * 2 || le16(b, body + 12) != 2)
                return w.fault = "byte rate or block align wrong for the format", w;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return w.fault = "data before fmt", w;
            if (size % 2) return w.fault = "data is not whole samples", w;
            for (size_t k = 0; k < size; k += 2) w.samples.push_back(int16_t(le16(b, body + k)));
        }
        // RIFF pads an odd-sized chunk with one byte, so a 7-byte chunk moves at forward 8 + 7 + 1
        // = 16 bytes.
        at = body + size + (size & 1);
    }
    // A file with a fmt chunk but only empty data chunks fails here as well.
    if (!haveFormat || w.samples.empty()) w.fault = "no fmt or no data";
    return w;
}

// Level in decibels relative to 16-bit full scale: 32768 gives 0 and 16384 about -6. A level of 0
// gives minus infinity, which fails the greater-than checks below.
double dbfs(double level) { return 20.0 * std::log10(level / 32768.0); }

// ----------------------------------------------------------------- MIDI files

struct Midi {
    // Empty when the file parsed; otherwise names the track and the problem.
    std::string fault;
    int format = -1;
    size_t tracks = 0;
    int division = 0;
    // Length of one bar in ticks, taken from the first time signature met in any track; 0 when
    // there is none.
    int64_t barTicks = 0;
    // Tick of each track's end-of-track event, one entry per track read.
    std::vector<int64_t> trackEnds;
    // Tempo events from all tracks share this map, so a later one at the same tick replaces the
    // earlier.
    std::map<int64_t, uint32_t> tempos;  // tick -> microseconds per quarter note
    std::set<int> noteChannels;
    std::set<int> channelsWithProgram;
    // Cleared when a note sounds on a non-drum channel that has had no program change yet, in this
    // track or an earlier one.
    bool programBeforeNotes = true;
    // Note-ons of a key that is already sounding on the same channel.
    int overlappingNotes = 0;
    // Notes still held when their track's end-of-track event arrives, summed over all tracks.
    int hangingNotes = 0;

    // The latest track end, which the tests treat as the loop point.
    int64_t endTick() const { return trackEnds.empty() ? 0 : *std::max_element(trackEnds.begin(), trackEnds.end()); }
    // Adds up ticks segment by segment, each at the tempo in force, starting from 500000
    // microseconds per quarter note; changes at or after the end are ignored. With division 96, 96
    // ticks give 96*500000/96/1e6 = 0.5 s.
    double seconds() const {
        double total = 0;
        int64_t at = 0;
        uint32_t tempo = 500000;
        for (auto [tick, next] : tempos) {
            if (tick >= endTick()) break;
            total += double(tick - at) * tempo / division / 1e6;
            at = tick;
            tempo = next;
        }
        return total + double(endTick() - at) * tempo / division / 1e6;
    }
};

// Reads one track's events; returns a fault or "".
std::string read_track(const std::string& b, size_t at, size_t end, Midi& m) {
    // tick is absolute within this track; status keeps the last channel status byte for running
    // status; sounding counts held notes per channel and key.
    int64_t tick = 0;
    int status = 0;
    std::map<std::pair<int, int>, int> sounding;
    while (at < end) {
        int64_t delta = 0;
        // Variable-length quantity: 7 bits per byte, with the top bit set on all but the last
        // byte, and more than 4 bytes rejected. The bytes 0x81 0x00 give 128.
        for (int k = 0;; ++k) {
            if (at >= end || k == 4) return "bad delta time";
            uint8_t c = uint8_t(b[at++]);
            delta = delta << 7 | (c & 0x7F);
            if (!(c & 0x80)) break;
        }
        tick += delta;
        if (at >= end) return "event cut off";
        uint8_t first = uint8_t(b[at]);
        if (first == 0xFF) {
            // At least the type byte and one length byte must follow 0xFF.
            if (at + 2 >= end) return "meta event cut off";
            int type = uint8_t(b[at + 1]);
            size_t len = 0;
            at += 2;
            for (int k = 0;; ++k) {
                if (at >= end || k == 4) return "bad meta length";
                uint8_t c = uint8_t(b[at++]);
                len = len << 7 | (c & 0x7F);
                if (!(c & 0x80)) break;
            }
            if (at + len > end) return "meta event runs past the track";
            if (type == 0x51 && len == 3)
                m.tempos[tick] = uint32_t(uint8_t(b[at])) << 16 | uint32_t(uint8_t(b[at + 1])) << 8 | uint8_t(b[at + 2]);
            // Only the first time signature counts. A bar is division * 4 * numerator >> the
            // denominator's power of two: at division 480 in 3/4 (numerator 3, power 2), 480*4*3 =
            // 5760 >> 2 = 1440 ticks.
            if (type == 0x58 && len >= 2 && m.barTicks == 0)
                m.barTicks = int64_t(m.division) * 4 * uint8_t(b[at]) >> uint8_t(b[at + 1]);
            at += len;
            if (type == 0x2F) {
                // End of track must be the chunk's last byte; events after it, or a chunk that
                // never has one (the fall-through at the end), are faults.
                if (at != end) return "events after the end of track";
                m.trackEnds.push_back(tick);
                m.hangingNotes += int(sounding.size());
                return "";
            }
            // A meta event leaves status as it was, so a data byte that follows still reuses the
            // last channel status.
            continue;
        }
        // System exclusive messages are refused outright rather than skipped.
        if (first == 0xF0 || first == 0xF7) return "system exclusive message";
        if (first & 0x80) {
            status = first;
            ++at;
        } else if (!status) {
            return "running status without a status";
        }
        int kind = status & 0xF0, channel = status & 0x0F;
        // Program change and channel pressure carry one data byte; every other channel message
        // carries two.
        size_t count = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (at + count > end) return "channel message cut off";
        for (size_t k = 0; k < count; ++k)
            if (uint8_t(b[at + k]) & 0x80) return "data byte with the top bit set";
        // For one-byte messages pitch holds that byte and velocity stays 0.
        int pitch = uint8_t(b[at]), velocity = count > 1 ? uint8_t(b[at + 1]) : 0;
        at += count;
        if (kind == 0xC0) m.channelsWithProgram.insert(channel);
        // A note-on with velocity 0 falls to the release branch below, the same as a note-off.
        if (kind == 0x90 && velocity > 0) {
            m.noteChannels.insert(channel);
            // Channel 9, which is channel 10 counted from one, is the drum channel and needs no
            // program.
            if (channel != 9 && !m.channelsWithProgram.count(channel)) m.programBeforeNotes = false;
            // The post-increment is nonzero when the key was already held.
            if (sounding[{channel, pitch}]++) ++m.overlappingNotes;
        } else if (kind == 0x80 || kind == 0x90) {
            auto it = sounding.find({channel, pitch});
            // A release of a key that is not held is ignored; the entry goes only when every
            // note-on of that key has been released.
            if (it != sounding.end() && --it->second == 0) sounding.erase(it);
        }
    }
    return "no end-of-track event";
}

// Reads the 14-byte MThd header, then takes every following chunk as an MTrk track in turn. Any
// other chunk, a track that overruns the file, or a bad event ends the read with a fault; the
// track count must then match the header's.
Midi read_midi(const std::string& b) {
    Midi m;
    if (b.size() < 14 || b.compare(0, 4, "MThd") != 0 || be32(b, 4) != 6) return m.fault = "no MThd header", m;
    m.format = be16(b, 8);
    size_t declared = be16(b, 10);
    m.division = be16(b, 12);
    // A division with the top bit set is SMPTE timing, which seconds() cannot use; 0 would make it
    // divide by zero.
    if (m.division == 0 || m.division & 0x8000) return m.fault = "division is not ticks per quarter note", m;
    size_t at = 14;
    while (at < b.size()) {
        if (at + 8 > b.size() || b.compare(at, 4, "MTrk") != 0) return m.fault = "chunk is not MTrk", m;
        // The chunk length counts only the body after the 8-byte id and length.
        size_t end = at + 8 + be32(b, at + 4);
        if (end > b.size()) return m.fault = "track runs past the end of the file", m;
        std::string fault = read_track(b, at + 8, end, m);
        if (!fault.empty()) return m.fault = "track " + std::to_string(m.tracks + 1) + ": " + fault, m;
        ++m.tracks;
        at = end;
    }
    if (m.tracks != declared) m.fault = "header declares " + std::to_string(declared) + " tracks";
    return m;
}

// ----------------------------------------------------------------- the supplied files

std::vector<std::string> music_list_files(const std::string& menu) {
    // Splits the menu on newlines, drops a trailing CR and skips blank lines; each remaining line
    // yields its trimmed text from column 25. Layout problems become test failures, so calling
    // this is itself a check.
    std::vector<std::string> files;
    size_t start = 0;
    while (start < menu.size()) {
        size_t nl = menu.find('\n', start);
        std::string line = menu.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        start = nl == std::string::npos ? menu.size() : nl + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trim_blanks(line).empty()) continue;
        // The title fills columns 1-24 and the file name starts in column 25.
        if (line.size() <= 24) {
            ADD_FAILURE() << "no file name: " << line;
            continue;
        }
        // Column 24 must be blank, so a title that fills all 24 columns and touches the name
        // fails.
        EXPECT_EQ(line[23], ' ') << "title runs into the file name: " << line;
        EXPECT_FALSE(trim_blanks(line.substr(0, 24)).empty()) << line;
        files.push_back(std::string(trim_blanks(line.substr(24))));
    }
    return files;
}

// Builds the supplied folder once for the whole suite and shares it between tests; it is held by
// pointer so SetUpTestSuite can create it and TearDownTestSuite can free it.
class SuppliedSound : public ::testing::Test {
protected:
    static void SetUpTestSuite() { folder_ = new std::string(test::make_supplied_folder()); }
    static void TearDownTestSuite() { delete folder_; }
    static std::string file(const std::string& name) { return test::read_file(find_in_folder(*folder_, name)); }
    static std::string* folder_;
};
std::string* SuppliedSound::folder_ = nullptr;

TEST_F(SuppliedSound, CueFilesArePlainPcmHeardAndUnclipped) {
    for (const char* name : kCueFiles) {
        SCOPED_TRACE(name);
        Wave w = read_wave(file(name));
        if (!w.fault.empty()) {
            ADD_FAILURE() << w.fault;
            continue;
        }
        // At 22050 Hz, 0.1 s is 2205 samples and 2 s is 44100.
        double seconds = double(w.samples.size()) / w.rate;
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 2.0);
        int peak = 0;
        double energy = 0;
        for (int16_t s : w.samples) {
            peak = std::max(peak, std::abs(int(s)));
            energy += double(s) * s;
        }
        double rms = std::sqrt(energy / w.samples.size());
        // In sample values, RMS must exceed about 1036, and the peak must lie between about 23198
        // (-3 dBFS) and 30935 (-0.5 dBFS).
        EXPECT_GT(dbfs(rms), -30.0) << "too quiet to hear";
        EXPECT_GT(dbfs(peak), -3.0) << "not normalised";
        EXPECT_LT(dbfs(peak), -0.5) << "at or near clipping";
        // A sound that starts or stops away from zero clicks.
        EXPECT_LT(std::abs(int(w.samples.front())), 330);
        EXPECT_LT(std::abs(int(w.samples.back())), 330);
    }
}

TEST_F(SuppliedSound, EveryPieceTheGameNamesIsSupplied) {
    std::vector<std::string> pieces = music_list_files(file("music.mnu"));
    // At least five menu entries, and each of them, plus the two pieces added below, must be a
    // non-empty file.
    EXPECT_GE(pieces.size(), 5u);
    BattleContext ctx;
    test::load_startup(ctx, *folder_);
    pieces.push_back(ctx.state.musicFile);  // the title music from loadlist.dat
    pieces.push_back("bugdream.mid");       // the setup screen's piece
    for (const std::string& piece : pieces) {
        SCOPED_TRACE(piece);
        EXPECT_FALSE(file(piece).empty()) << "missing from the game folder";
    }
}

TEST_F(SuppliedSound, PiecesAreWellFormedLongAndLoopOnABarLine) {
    for (const std::string& piece : music_list_files(file("music.mnu"))) {
        SCOPED_TRACE(piece);
        Midi m = read_midi(file(piece));
        if (!m.fault.empty()) {
            ADD_FAILURE() << m.fault;
            continue;
        }
        EXPECT_EQ(m.format, 1);
        EXPECT_GE(m.tracks, 4u) << "a conductor track and at least melody, bass and drums";
        EXPECT_GT(m.seconds(), 60.0);
        EXPECT_GT(m.barTicks, 0) << "no time signature";
        if (m.barTicks > 0) {
            // endTick must be a whole number of bars: with 1440-tick bars, 28800 passes and 28900
            // fails.
            EXPECT_EQ(m.endTick() % m.barTicks, 0) << "the loop point is not on a bar line";
        }
        for (int64_t end : m.trackEnds) EXPECT_EQ(end, m.endTick()) << "tracks end at different points";
        EXPECT_EQ(m.hangingNotes, 0) << "notes still sound at the loop point";
        EXPECT_EQ(m.overlappingNotes, 0) << "a note starts again before it was released";
        EXPECT_TRUE(m.noteChannels.count(9)) << "no drums on channel 10";
        EXPECT_GE(m.noteChannels.size(), 3u);
        EXPECT_TRUE(m.programBeforeNotes) << "a channel plays before its instrument is chosen";
    }
}

// The checks above would pass on anything if the readers accepted broken
// files; each of these faults must be caught.
TEST(SoundFileReaders, RejectBrokenFiles) {
    // Smallest valid files: a 3-sample wave and a two-track SMF.
    std::string wave = std::string("RIFF") + std::string("\x2a\0\0\0", 4) + "WAVEfmt " +
                       std::string("\x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0", 20) + "data" +
                       std::string("\x06\0\0\0\x01\0\x02\0\x03\0", 10);
    // Both baseline files must pass, so each broken variant below fails because of its one change
    // alone.
    ASSERT_EQ(read_wave(wave).fault, "");
    std::string conductor = std::string("MTrk\0\0\0\x0b", 8) + std::string("\0\xff\x51\x03\x07\xa1\x20\0\xff\x2f\0", 11);
    // Program change, note on, running-status note off 96 ticks later, end of track.
    std::string notes = std::string("MTrk\0\0\0\x0e", 8) +
                        std::string("\0\xc0\x00\0\x90\x3c\x40\x60\x3c\0\0\xff\x2f\0", 14);
    std::string midi = std::string("MThd\0\0\0\x06\0\x01\0\x02\x00\x60", 14) + conductor + notes;
    Midi good = read_midi(midi);
    ASSERT_EQ(good.fault, "");
    EXPECT_EQ(good.hangingNotes, 0);
    EXPECT_NEAR(good.seconds(), 0.5, 1e-9);  // 96 ticks at 500 ms per quarter note, running status used

    // Takes s by value, overwrites bytes.size() bytes at offset at and returns the copy, so the
    // baseline stays intact for the next case.
    auto changed = [](std::string s, size_t at, const std::string& bytes) { return s.replace(at, bytes.size(), bytes); };
    const struct {
        const char* what;
        std::string bytes;
    } brokenWaves[] = {
        {"wrong RIFF size", changed(wave, 4, std::string("\x30\0", 2))},
        {"stereo", changed(wave, 22, std::string("\x02", 1))},
        {"8-bit", changed(wave, 34, std::string("\x08", 1))},
        {"data longer than the file", changed(wave, 40, std::string("\x08", 1))},
    };
    for (const auto& c : brokenWaves) EXPECT_NE(read_wave(c.bytes).fault, "") << c.what;

    // Offset of the notes track chunk, which is the 14-byte header plus the whole conductor chunk;
    // notesAt + 8 is its first event byte.
    size_t notesAt = 14 + conductor.size();
    const struct {
        const char* what;
        std::string bytes;
    } brokenMidis[] = {
        {"three tracks declared", changed(midi, 11, std::string("\x03", 1))},
        {"no end of track", changed(midi, notesAt + 8 + 12, std::string("\x01", 1))},
        {"track length too long", changed(midi, notesAt + 7, std::string("\x0f", 1))},
        {"track length too short", changed(midi, notesAt + 7, std::string("\x0d", 1))},
        {"not an MTrk chunk", changed(midi, notesAt, "MTrX")},
    };
    for (const auto& c : brokenMidis) EXPECT_NE(read_midi(c.bytes).fault, "") << c.what;

    Midi hanging = read_midi(changed(midi, notesAt + 8 + 8, std::string("\x3d", 1)));  // releases the wrong key
    // The file stays well-formed: a note still held at the end is counted, not reported as a
    // fault.
    EXPECT_EQ(hanging.fault, "");
    EXPECT_EQ(hanging.hangingNotes, 1);
}

}  // namespace
}  // namespace mandibax
