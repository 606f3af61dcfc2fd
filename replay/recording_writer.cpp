/*
 * Writes the recording text that recording_reader parses, with CR LF line ends. savemovie is
 * called for each click: click 1 of battle 1 opens a StagedFile with the header and first
 * snapshot, and later clicks append a snapshot followed by an empty line. finish_recording commits
 * the file. Any failure drops the recording, sets ctx.recordingFailed and shows a message, so
 * nothing more is recorded until the next run begins.
 */
#include "replay/recording_writer.h"

#include <cstdio>

#include "base/file_limits.h"
#include "base/staged_file.h"
#include "base/game_folder.h"
#include "base/text_format.h"

namespace mandibax {

namespace {

const char* const kCrLf = "\r\n";

void line(std::string& out, const std::string& value) {
    out += value;
    out += kCrLf;
}

void slot_lines(std::string& out, const BattleContext& ctx, const Unit& u) {
    const int w = ctx.state.cellWidth;
    const int h = ctx.state.cellHeight;
    line(out, std::to_string(u.dead));
    line(out, std::to_string(u.heading));
    line(out, cell_position_text(u.x, w));
    line(out, cell_position_text(u.y, h));
    line(out, std::to_string(u.missileInFlight));
    line(out, std::to_string(u.missileHeading));
    line(out, cell_position_text(u.missileX, w));
    line(out, cell_position_text(u.missileY, h));
    line(out, std::to_string(u.grenadeInFlight));
    line(out, std::to_string(u.grenadeHeading));
    line(out, cell_position_text(u.grenadeX, w));
    line(out, cell_position_text(u.grenadeY, h));
    line(out, std::to_string(recorded_action_code(u)));
    line(out, u.name);
    line(out, std::to_string(u.ammo));
    line(out, std::to_string(u.damage));
    line(out, std::to_string(u.fuel));
    line(out, std::to_string(u.heat));
    line(out, std::to_string(u.score));
    line(out, std::to_string(u.burnRate));
    line(out, std::to_string(ctx.state.battleNumber));
}

}  // namespace

std::string cell_position_text(int pixels, int cellSize) {
    // Pixels become cells, and a cell size of 0 gives "0" rather than a division by zero. For
    // example, 48 px in 16 px cells is "3", and 40 px is "2.5".
    if (cellSize == 0) return "0";
    if (pixels % cellSize == 0) return std::to_string(pixels / cellSize);
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", static_cast<double>(pixels) / cellSize);
    return text;
}

int recorded_action_code(const Unit& u) {
    int code = 0;
    if (u.lineNumber >= 1 && static_cast<size_t>(u.lineNumber) < u.programLines.size()) {
        std::string text = lower_case(u.programLines[u.lineNumber]);
        if (text.find("discharge energy") != std::string::npos) code = 1;
        // "fire weapon" is tested after "discharge energy", so a line holding both gives 2, and
        // laying mines overrides both with 3. The reader accepts only 0..3.
        if (text.find("fire weapon") != std::string::npos) code = 2;
    }
    if (u.layingMines == 1) code = 3;
    return code;
}

std::string recording_header(const BattleContext& ctx) {
    std::string out;
    line(out, ctx.settings.mapFile);
    // Each node coordinate line ends in a space; the reader trims it before parsing.
    line(out, sign_blank(ctx.state.nodeX) + " ");
    line(out, sign_blank(ctx.state.nodeY) + " ");
    for (int s = 1; s <= kMaxUnits; ++s) line(out, ctx.units[s].programPath);
    // This empty line is the separator the reader expects before the first snapshot.
    line(out, "");
    return out;
}

std::string recording_snapshot(const BattleContext& ctx) {
    std::string out;
    out.reserve(2048);
    for (int s = 1; s <= kMaxUnits; ++s) slot_lines(out, ctx, ctx.units[s]);
    return out;
}

std::string recording_file_path(const BattleContext& ctx) {
    return find_in_folder(ctx.path, ctx.settings.recordFile);
}

namespace {

void recording_failed(BattleContext& ctx, const std::string& message) {
    ctx.recordingFailed = true;
    ctx.fe().messageBox(message);
}

}  // namespace

void savemovie(BattleContext& ctx, int16_t click) {
    // The trailing empty line separates this snapshot from the next.
    std::string snapshot = recording_snapshot(ctx) + kCrLf;
    std::string error;
    if (click == 1 && ctx.state.battleNumber == 1) {
        // A new run: a recording still open belongs to a run cut short.
        finish_recording(ctx);
        ctx.recordingFailed = false;
        std::unique_ptr<StagedFile> file =
            StagedFile::begin(recording_file_path(ctx), kMaxRecordingFileBytes, error);
        // The header and first snapshot go in one append, so a failure leaves no half-begun file
        // in use.
        if (!file || !file->append(recording_header(ctx) + snapshot, error)) {
            recording_failed(ctx, error);
            return;
        }
        ctx.recording = std::move(file);
        return;
    }
    StagedFile* file = ctx.recording.get();
    if (file == nullptr) return;
    // The limit is tested before appending, so the file holds only whole snapshots and is
    // committed as a recording the reader accepts.
    if (file->tooLarge(snapshot.size())) {
        // What was recorded so far is a whole recording the viewer can play.
        recording_failed(ctx, "The recording " + ctx.settings.recordFile + " reached the largest size a recording may have (" +
                                  std::to_string(kMaxRecordingFileBytes) + " bytes) at click " +
                                  std::to_string(click) + " of battle " + std::to_string(ctx.state.battleNumber) +
                                  "; the rest of the run was not recorded.");
        finish_recording(ctx);
        return;
    }
    if (!file->append(snapshot, error)) {
        ctx.recording.reset();  // the old recording stays
        recording_failed(ctx, error);
    }
}

void finish_recording(BattleContext& ctx) {
    // The recording is taken out of ctx before committing, so a second call, or one with nothing
    // open, does nothing.
    std::shared_ptr<StagedFile> file = std::move(ctx.recording);
    ctx.recording.reset();
    std::string error;
    if (file && !file->commit(error)) recording_failed(ctx, error);
}

std::string checked_recording_file_name(FrontEnd& fe, const std::string& name) {
    // ".rec" is accepted anywhere in the name and in any case, so "run.REC" passes. Any other name
    // gets ".rec" appended after the message.
    if (lower_case(name).find(".rec") != std::string::npos) return name;
    fe.messageBox("Recording files must end with the '.rec' extension.");
    return name + ".rec";
}

}  // namespace mandibax
