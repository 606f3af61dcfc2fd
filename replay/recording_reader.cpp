/*
 * Parses recording text into a Recording. The text is a 13-line header, then, before each click,
 * an empty line followed by 21 lines for each of the kMaxUnits slots. LineCursor hands out the
 * lines; read_header and SlotReader consume them in the writer's order and stop at the first bad
 * value with a line-numbered error. Any refusal clears the recording. A final snapshot that is cut
 * short is only dropped and flagged as truncated.
 */
#include "replay/recording_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "base/file_io.h"

namespace mandibax {

namespace {

constexpr int kHeaderLines = 13;
constexpr int kLinesPerSlot = 21;

// Hands out the lines of the text one by one; CR LF and LF both end a line.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }
    size_t lineNumber() const { return line_; }
    std::string_view next() {
        // CR LF, LF or a lone CR ends a line, as in every other reader.
        size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view l = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        // A CR followed directly by LF is taken as a single line end.
        if (end < text_.size() && text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++line_;
        return l;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    size_t line_ = 0;
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool parse_whole(std::string_view text, int64_t low, int64_t high, int64_t& out) {
    std::string s(trimmed(text));
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // The whole trimmed text must be one number within low..high: " -3 " is accepted, while "12x"
    // or a value past the range is refused.
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

bool parse_real(std::string_view text, double& out) {
    std::string s(trimmed(text));
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // Infinities, NaN and magnitudes above one million are refused.
    if (*end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e6) return false;
    out = v;
    return true;
}

// Reads the 21 lines of one slot; false (with the reason) on a bad value.
class SlotReader {
public:
    SlotReader(LineCursor& lines, std::string& error) : lines_(lines), error_(error) {}

    bool read(RecordedSlot& s) {
        // The fields are read in the writer's slot order, and && stops at the first bad line, so
        // error names that line.
        return small(s.dead, 0, 1) && small(s.heading) && real(s.column) && real(s.row) &&
               small(s.missileInFlight, 0, 1) && small(s.missileHeading) && real(s.missileColumn) &&
               real(s.missileRow) && small(s.grenadeInFlight, 0, 1) && small(s.grenadeHeading) &&
               real(s.grenadeColumn) && real(s.grenadeRow) && small(s.actionCode, 0, 3) && text(s.name) &&
               small(s.ammo) && small(s.damage) && small(s.fuel) && small(s.heat) && score(s.score) &&
               small(s.burnRate) && small(s.battleNumber);
    }

private:
    bool fail(const char* what) {
        error_ = "line " + std::to_string(lines_.lineNumber()) + ": " + what;
        return false;
    }
    bool small(int16_t& out, int64_t low = INT16_MIN, int64_t high = INT16_MAX) {
        int64_t v;
        if (!parse_whole(lines_.next(), low, high, v)) return fail("not a valid number");
        out = static_cast<int16_t>(v);
        return true;
    }
    bool score(int32_t& out) {
        int64_t v;
        if (!parse_whole(lines_.next(), INT32_MIN, INT32_MAX, v)) return fail("not a valid score");
        out = static_cast<int32_t>(v);
        return true;
    }
    bool real(double& out) {
        if (!parse_real(lines_.next(), out)) return fail("not a valid position");
        return true;
    }
    bool text(std::string& out) {
        // A name is kept exactly as written, spaces included, and never fails.
        out = std::string(lines_.next());
        return true;
    }

    LineCursor& lines_;
    std::string& error_;
};

// Lines left in the text, counted up to `limit`.
size_t lines_left(LineCursor copy, size_t limit) {
    // The cursor is taken by value, so looking ahead leaves the caller's position unmoved.
    size_t n = 0;
    while (n < limit && !copy.atEnd()) {
        copy.next();
        ++n;
    }
    return n;
}

bool read_header(LineCursor& lines, Recording& rec, std::string& error) {
    // The 13 lines are the map file, the node column, the node row and one program path for each
    // of the 10 slots. The fixed line numbers in the errors below rely on this order.
    if (lines_left(lines, kHeaderLines) < kHeaderLines) {
        error = "the header is incomplete";
        return false;
    }
    rec.mapFile = std::string(lines.next());
    int64_t v;
    if (!parse_whole(lines.next(), INT16_MIN, INT16_MAX, v)) {
        error = "line 2: not a valid node column";
        return false;
    }
    rec.nodeColumn = static_cast<int16_t>(v);
    if (!parse_whole(lines.next(), INT16_MIN, INT16_MAX, v)) {
        error = "line 3: not a valid node row";
        return false;
    }
    rec.nodeRow = static_cast<int16_t>(v);
    for (int s = 1; s <= kMaxUnits; ++s) rec.programPaths[s] = std::string(lines.next());
    return true;
}

}  // namespace

RecordingResult parse_recording(std::string_view bytes, size_t maxBytes) {
    RecordingResult result;
    if (bytes.size() > maxBytes) {
        result.error = "the recording is too large";
        return result;
    }
    LineCursor lines(bytes);
    if (!read_header(lines, result.recording, result.error)) return result;
    SlotReader slots(lines, result.error);
    const size_t snapshotLines = static_cast<size_t>(kLinesPerSlot) * kMaxUnits;
    while (!lines.atEnd()) {
        // The header's closing empty line serves as the first click's separator, and each
        // snapshot's trailing empty line serves the next click.
        if (!trimmed(lines.next()).empty()) {
            result.error = "line " + std::to_string(lines.lineNumber()) + ": expected the empty line between clicks";
            result.recording = Recording{};
            return result;
        }
        if (lines.atEnd()) break;
        // Fewer than a full snapshot of lines left means the last battle was never fully written.
        // For example, a file that ends 100 lines into a snapshot keeps every earlier click.
        if (lines_left(lines, snapshotLines) < snapshotLines) {
            result.recording.truncated = true;
            break;
        }
        RecordedClick click;
        for (int s = 1; s <= kMaxUnits; ++s) {
            if (!slots.read(click.units[s])) {
                result.recording = Recording{};   // nothing of a refused file is used
                return result;
            }
        }
        result.recording.clicks.push_back(std::move(click));
    }
    result.ok = true;
    return result;
}

RecordingResult read_recording(const std::string& path, size_t maxBytes) {
    RecordingResult result;
    struct stat info {};
    // The size of a regular file is checked before anything is read. Other kinds of files fall
    // through to the read, which is given the same limit.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.error = "the recording is too large";
        return result;
    }
    std::string reason;
    std::optional<std::string> bytes = read_whole_file(path, &reason, maxBytes);
    if (!bytes) {
        result.error = "the recording cannot be read: " + reason;
        return result;
    }
    // The size is checked again on the bytes actually read.
    return parse_recording(*bytes, maxBytes);
}

}  // namespace mandibax
