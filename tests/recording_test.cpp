/*
 * Checks the battle recording. savemovie stores a text snapshot of every unit slot for each click,
 * finish_recording completes the file, and read_recording or parse_recording give it back as a
 * Recording of clicks and slots. Writing goes through a StagedFile, so the old recording stays
 * whole until finish_recording. A failure is told once and marks recordingFailed, and a second
 * battle cannot write the same file at the same time. header, slot and snapshot build the text of
 * a well-formed recording by hand for the reader tests; RecordedBattle and play_three_clicks build
 * one by playing.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <iterator>

#include "base/staged_file.h"
#include "engine/click_loop.h"
#include "replay/recording_reader.h"
#include "replay/recording_writer.h"
#include "tests/golden_support.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::TestBattle;

// Declared here so that the writer tests above their definitions can use them as an old recording.
std::string header();
std::string snapshot();

// Two units at 640x480 cells (13 x 12 pixels) on a run's first battle.
struct RecordedBattle {
    TestBattle b;
    BattleContext& ctx = b.ctx;
    RecordedBattle() {
        // Each battle gets its own temporary folder; a recording name without a folder is placed
        // in it.
        ctx.path = test::make_temp_folder();
        ctx.settings.mapFile = "Default.map";
        // Battle 0 here; the clicks of this battle read back as battle 1.
        ctx.state.battleNumber = 0;
        b.useSlots(2);
        // These read back as the node column and row, 22 and 15.
        ctx.state.nodeX = 22;
        ctx.state.nodeY = 15;
        Unit& u1 = ctx.units[1];
        // Positions are in pixels, with cells 13 wide and 12 high: column 4, row 3 for unit 1, and
        // column 40, row 27 for unit 2.
        u1.x = 4 * 13;
        u1.y = 3 * 12;
        u1.heading = kEast;
        Unit& u2 = ctx.units[2];
        u2.x = 40 * 13;
        u2.y = 27 * 12;
        u2.heading = kNorth;
        u2.programLines[1] = "Fire Weapon";
        u2.programLines[2] = "discharge energy";
    }
    // The file this battle records to when recordFile is left unchanged.
    std::string file() const { return ctx.path + "/Battle.rec"; }
};

// Click 1 stands still; click 2 moves unit 1 half a cell and launches a
// missile; click 3 finishes the move while laying mines, with a grenade out.
void play_three_clicks(BattleContext& ctx) {
    Unit& u1 = ctx.units[1];
    Unit& u2 = ctx.units[2];
    // Each savemovie call adds the state as it stands then, under that click number.
    savemovie(ctx, 1);
    // 52 + 6 = 58 pixels, so column 58/13.
    u1.x += 6;
    u1.fuel = 2490;
    u2.missileInFlight = 1;
    u2.missileHeading = kNorth;
    u2.missileX = u2.x;
    u2.missileY = static_cast<int16_t>(u2.y - 5);
    u2.ammo = 20;
    savemovie(ctx, 2);
    // 58 + 7 = 65 pixels, column 5 exactly; laying mines makes unit 1's action code 3.
    u1.x += 7;
    u1.layingMines = 1;
    u1.grenadeInFlight = 1;
    u1.grenadeHeading = kEast;
    // 65 + 13 = 78 pixels, so grenade column 6.
    u1.grenadeX = static_cast<int16_t>(u1.x + 13);
    u1.grenadeY = u1.y;
    u2.missileInFlight = 0;
    u2.lineNumber = 2;
    u2.damage = 3;
    u2.score = 40;
    u2.heat = 2;
    u2.burnRate = 3;
    savemovie(ctx, 3);
    // Only here does the recording reach Battle.rec.
    finish_recording(ctx);
}

TEST(Recording, ThreeClicksOfTwoUnits) {
    RecordedBattle r;
    play_three_clicks(r.ctx);
    std::string text = test::read_file(r.file());
    test::expect_golden("three_click_recording.rec", text);
    auto lines = [&] {
        size_t n = 0;
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
        return n;
    }();
    // 14 header lines, then 211 per click: one line for each field of every slot, and a blank line
    // ending the click.
    EXPECT_EQ(lines, 14u + 3u * 211u);
}

TEST(Recording, ReaderGivesBackWhatWasWritten) {
    RecordedBattle r;
    play_three_clicks(r.ctx);
    // Uses the reader's default size limit.
    RecordingResult result = read_recording(r.file());
    ASSERT_TRUE(result.ok) << result.error;
    const Recording& rec = result.recording;
    EXPECT_EQ(rec.mapFile, "Default.map");
    EXPECT_EQ(rec.nodeColumn, 22);
    EXPECT_EQ(rec.nodeRow, 15);
    // The header keeps a program path per slot, blank for slots without one.
    EXPECT_EQ(rec.programPaths[1], "unit1.ai");
    EXPECT_EQ(rec.programPaths[3], "");
    EXPECT_FALSE(rec.truncated);
    ASSERT_EQ(rec.clicks.size(), 3u);
    const RecordedSlot& moving = rec.clicks[1].units[1];
    // 58 pixels over a 13-pixel cell; the reader gives the column as a double.
    EXPECT_DOUBLE_EQ(moving.column, 58.0 / 13.0);
    EXPECT_EQ(moving.fuel, 2490);
    EXPECT_EQ(rec.clicks[1].units[2].missileInFlight, 1);
    EXPECT_EQ(rec.clicks[1].units[2].actionCode, 2);
    const RecordedSlot& mining = rec.clicks[2].units[1];
    EXPECT_EQ(mining.column, 5.0);
    EXPECT_EQ(mining.actionCode, 3);
    EXPECT_EQ(mining.grenadeColumn, 6.0);
    EXPECT_EQ(rec.clicks[2].units[2].actionCode, 1);
    EXPECT_EQ(rec.clicks[2].units[2].score, 40);
    for (const RecordedClick& click : rec.clicks) {
        // Slots beyond the two in play are written as dead.
        for (int s = 3; s <= kMaxUnits; ++s) EXPECT_EQ(click.units[s].dead, 1);
        EXPECT_EQ(click.units[1].name, "AI #01");
        EXPECT_EQ(click.units[1].battleNumber, 1);
    }
}

// The code is 3 whenever the unit lays mines, whatever its line number. Otherwise it comes from
// the current line: it is 0 when the number lies outside 1 to kMaxLines, and the line is matched
// regardless of case and leading blanks, with "fire weapon" found even after an if.
TEST(Recording, ActionCodeFromTheCurrentLineAndMineLaying) {
    struct Case {
        const char* line;
        int16_t lineNumber;
        int16_t layingMines;
        int expected;
    };
    const Case cases[] = {
        {"move forward", 1, 0, 0},
        {"  DISCHARGE ENERGY", 1, 0, 1},
        {"if a = 1 fire weapon", 1, 0, 2},
        {"fire weapon", 1, 1, 3},
        {"fire weapon", 0, 0, 0},
        {"fire weapon", kMaxLines + 1, 0, 0},
        {"fire weapon", -5, 1, 3},
    };
    for (const Case& c : cases) {
        Unit u;
        u.programLines[1] = c.line;
        u.lineNumber = c.lineNumber;
        u.layingMines = c.layingMines;
        EXPECT_EQ(recorded_action_code(u), c.expected) << c.line << " " << c.lineNumber;
    }
}

// The text is pixels over cell size, with at most 15 significant digits and no decimal point for
// whole numbers; 58/13 = 4.4615384615384615... is shown as 4.46153846153846, and a cell size of 0
// gives "0".
TEST(Recording, CellPositions) {
    EXPECT_EQ(cell_position_text(52, 13), "4");
    EXPECT_EQ(cell_position_text(58, 13), "4.46153846153846");
    EXPECT_EQ(cell_position_text(1, 13), "0.0769230769230769");
    EXPECT_EQ(cell_position_text(-6, 12), "-0.5");
    EXPECT_EQ(cell_position_text(0, 21), "0");
    EXPECT_EQ(cell_position_text(5, 0), "0");
}

// Two clicks of battle 1, then initialise_battle moves on to battle 2, and its click is appended
// to the same file.
TEST(Recording, SecondBattleAppendsAndANewRunReplaces) {
    RecordedBattle r;
    savemovie(r.ctx, 1);
    savemovie(r.ctx, 2);
    initialise_battle(r.ctx);   // battle 2 of the run
    ASSERT_EQ(r.ctx.state.battleNumber, 2);
    savemovie(r.ctx, 1);
    finish_recording(r.ctx);
    RecordingResult run = read_recording(r.file());
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(run.recording.clicks.size(), 3u);
    EXPECT_EQ(run.recording.clicks[1].units[1].battleNumber, 1);
    EXPECT_EQ(run.recording.clicks[2].units[1].battleNumber, 2);

    // Setting battle number 1 starts a new run, whose recording replaces the old one with its own
    // map and clicks.
    r.ctx.state.battleNumber = 1;   // a new run
    r.ctx.settings.mapFile = "other.map";
    savemovie(r.ctx, 1);
    finish_recording(r.ctx);
    RecordingResult fresh = read_recording(r.file());
    ASSERT_TRUE(fresh.ok) << fresh.error;
    EXPECT_EQ(fresh.recording.mapFile, "other.map");
    EXPECT_EQ(fresh.recording.clicks.size(), 1u);
}

TEST(Recording, FullPathInTheNameField) {
    RecordedBattle r;
    std::string elsewhere = test::make_temp_folder() + "/match.rec";
    // A full path is used as it is, not joined to ctx.path.
    r.ctx.settings.recordFile = elsewhere;
    savemovie(r.ctx, 1);
    finish_recording(r.ctx);
    EXPECT_TRUE(std::filesystem::exists(elsewhere));
    EXPECT_FALSE(std::filesystem::exists(r.file()));
}

// A recording that cannot be made is told, naming the file, and marks the
// run; the battle goes on and nothing is created on the way.
TEST(Recording, UnwritableFileIsToldAndMarked) {
    // Longer than common file systems allow for a single name.
    const std::string longName = std::string(300, 'r') + ".rec";
    // A missing folder, a name that is the folder itself, and an over-long name.
    for (const std::string& name : {std::string("no-such-folder/x.rec"), std::string("."), longName}) {
        RecordedBattle r;
        r.ctx.settings.recordFile = name;
        savemovie(r.ctx, 1);
        savemovie(r.ctx, 2);
        finish_recording(r.ctx);
        // However many clicks fail, the failure is told once.
        ASSERT_EQ(r.b.frontEnd.messages.size(), 1u) << name;
        // The name is joined to ctx.path, and the system's reason follows the colon.
        EXPECT_EQ(r.b.frontEnd.messages[0].rfind("Could not write " + r.ctx.path + "/" + name + ": ", 0), 0u)
            << r.b.frontEnd.messages[0];
        EXPECT_TRUE(r.ctx.recordingFailed) << name;
        EXPECT_FALSE(std::filesystem::exists(r.ctx.path + "/no-such-folder"));
        // Nothing was created in the battle folder, not even a temporary file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(r.ctx.path), {}), 0) << name;
    }
}

// The old recording stays until the new run's recording is complete.
TEST(Recording, TheOldRecordingStaysUntilTheRunEnds) {
    RecordedBattle r;
    // A complete earlier recording of one click.
    const std::string old = header() + snapshot();
    test::write_file(r.file(), old);
    savemovie(r.ctx, 1);
    savemovie(r.ctx, 2);
    // Two clicks later, the file still holds the old bytes.
    EXPECT_EQ(test::read_file(r.file()), old);
    finish_recording(r.ctx);
    RecordingResult fresh = read_recording(r.file());
    ASSERT_TRUE(fresh.ok) << fresh.error;
    // After finish_recording, the file holds the two new clicks.
    EXPECT_EQ(fresh.recording.clicks.size(), 2u);
    EXPECT_FALSE(r.ctx.recordingFailed);
}

// A disk that fills up during the run: the failure is told, the old
// recording is kept whole, and no temporary file is left.
TEST(Recording, AFullDiskKeepsTheOldRecording) {
    RecordedBattle r;
    const std::string old = header() + snapshot();
    test::write_file(r.file(), old);
    // The file-size limit is lowered so that writes past 20000 bytes fail; SIGXFSZ is ignored so
    // the process is not killed and the write fails with "File too large" instead. Both settings
    // are restored afterwards.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 20000;   // room for the header and a few clicks
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Forty clicks go well past the limit.
    for (int16_t click = 1; click <= 40; ++click) savemovie(r.ctx, click);
    finish_recording(r.ctx);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    ASSERT_EQ(r.b.frontEnd.messages.size(), 1u);
    EXPECT_NE(r.b.frontEnd.messages[0].find("File too large"), std::string::npos) << r.b.frontEnd.messages[0];
    EXPECT_TRUE(r.ctx.recordingFailed);
    // The old recording is unchanged.
    EXPECT_EQ(test::read_file(r.file()), old);
    // The folder holds only Battle.rec, so the staged file was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(r.ctx.path), {}), 1);
}

// While a run records to a file, a second run recording to it is refused.
TEST(Recording, ASecondWriterIsRefused) {
    // Two battles record to the same file in the same folder, with their clicks interleaved.
    RecordedBattle first, second;
    second.ctx.path = first.ctx.path;
    savemovie(first.ctx, 1);
    // The first battle's recording is under way, so this write and every later one of the second
    // battle is refused.
    savemovie(second.ctx, 1);
    savemovie(second.ctx, 2);
    savemovie(first.ctx, 2);
    finish_recording(second.ctx);
    finish_recording(first.ctx);
    ASSERT_EQ(second.b.frontEnd.messages.size(), 1u);
    EXPECT_NE(second.b.frontEnd.messages[0].find("another battle is writing it"), std::string::npos);
    EXPECT_TRUE(second.ctx.recordingFailed);
    // The first battle is unaffected, and its two clicks are read back.
    EXPECT_TRUE(first.b.frontEnd.messages.empty());
    RecordingResult rec = read_recording(first.file());
    ASSERT_TRUE(rec.ok) << rec.error;
    EXPECT_EQ(rec.recording.clicks.size(), 2u);
}

// The writer never makes a file larger than the bound the reader takes.
TEST(Recording, StagedFileStopsAtItsBound) {
    std::string path = test::make_temp_folder() + "/bounded.rec";
    std::string error;
    // A bound of 100 bytes: an append that would pass it is refused as a whole, adds nothing, and
    // leaves room for later appends.
    std::unique_ptr<StagedFile> f = StagedFile::begin(path, 100, error);
    ASSERT_TRUE(f) << error;
    EXPECT_TRUE(f->append(std::string(60, 'a'), error)) << error;
    EXPECT_FALSE(f->append(std::string(60, 'b'), error));
    // 60 + 40 reaches the bound exactly and is accepted.
    EXPECT_TRUE(f->append(std::string(40, 'c'), error)) << error;
    ASSERT_TRUE(f->commit(error)) << error;
    // commit puts the appended bytes at the path.
    EXPECT_EQ(test::read_file(path), std::string(60, 'a') + std::string(40, 'c'));
}

// A name with no extension gets ".rec" added and a message; a name with any extension is kept as
// typed and without a message, even when that extension is not .rec.
TEST(RecordingFileName, ExtensionRule) {
    struct Case {
        const char* typed;
        const char* kept;
        bool told;
    };
    const Case cases[] = {
        {"Battle", "Battle.rec", true},
        {"final.REC", "final.REC", false},
        {"my.record.txt", "my.record.txt", false},
        {"", ".rec", true},
        {"/home/me/fights.rec", "/home/me/fights.rec", false},
    };
    for (const Case& c : cases) {
        HeadlessFrontEnd fe;
        EXPECT_EQ(checked_recording_file_name(fe, c.typed), c.kept) << c.typed;
        if (c.told) {
            ASSERT_EQ(fe.messages.size(), 1u) << c.typed;
            EXPECT_EQ(fe.messages[0], "Recording files must end with the '.rec' extension.");
        } else {
            EXPECT_TRUE(fe.messages.empty()) << c.typed;
        }
    }
}

std::string header() {
    // Map name, node column and row, then one line per program path, blank where there is none;
    // fourteen lines in all.
    return "Default.map\r\n 22 \r\n 15 \r\nunit1.ai\r\nunit2.ai\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
}

// One slot of 21 lines; the dead flag and the column are parameters so that tests can put bad
// values there.
std::string slot(const char* dead = "0", const char* column = "4") {
    return std::string(dead) + "\r\n2\r\n" + column +
           "\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\nAI #01\r\n30\r\n0\r\n2500\r\n0\r\n0\r\n1\r\n1\r\n";
}

std::string snapshot() {
    std::string s;
    // Every slot, then the blank line that ends a click.
    for (int i = 0; i < kMaxUnits; ++i) s += slot();
    return s + "\r\n";
}

TEST(RecordingReader, AcceptsLfLineEndsAndKeepsCompleteClicksOfACutOffFile) {
    // Two clicks; removing every CR checks that LF alone ends a line.
    std::string two = header() + snapshot() + snapshot();
    std::string lf;
    for (char c : two)
        if (c != '\r') lf += c;
    RecordingResult r = parse_recording(lf);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.recording.clicks.size(), 2u);

    // A click cut off after two slots: the complete first click is kept, and the recording is
    // marked truncated.
    std::string cut = header() + snapshot() + slot() + slot();
    RecordingResult partial = parse_recording(cut);
    ASSERT_TRUE(partial.ok) << partial.error;
    EXPECT_EQ(partial.recording.clicks.size(), 1u);
    EXPECT_TRUE(partial.recording.truncated);

    // A header with no clicks is a valid, empty recording.
    RecordingResult headerOnly = parse_recording(header());
    ASSERT_TRUE(headerOnly.ok) << headerOnly.error;
    EXPECT_TRUE(headerOnly.recording.clicks.empty());
}

TEST(RecordingReader, RefusesMalformedInput) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string badDead;
    // The dead flag of the fifth slot is 2; only 0 and 1 are accepted.
    for (int i = 0; i < kMaxUnits; ++i) badDead += slot(i == 4 ? "2" : "0");
    std::string badColumn;
    // The tenth slot's column is "nan", which is refused as a number.
    for (int i = 0; i < kMaxUnits; ++i) badColumn += slot("0", i == 9 ? "nan" : "4");
    std::string overflow = snapshot();
    // 99999 does not fit the 16-bit fuel field.
    overflow.replace(overflow.find("2500"), 4, "99999");
    const Case cases[] = {
        {"Empty", ""},
        {"ShortHeader", "Default.map\r\n 22 \r\n"},
        {"NodeNotANumber", "Default.map\r\nabc\r\n 15 \r\n" + std::string(11, '\n')},
        {"SeparatorNotEmpty", header().substr(0, header().size() - 2) + "x\r\n" + snapshot()},
        {"DeadFlagTwo", header() + badDead + "\r\n"},
        {"ColumnNotANumber", header() + badColumn + "\r\n"},
        {"FuelBeyond16Bits", header() + overflow},
        {"BinaryGarbage", std::string("\0\xff\xfe\r\n\r\n", 6) + std::string(5000, '\xff')},
        {"BadSecondClick", header() + snapshot() + badDead + "\r\n"},
    };
    // Every malformed case is refused with an error and no clicks, even when a good click comes
    // first, as in the last case; unlike a cut-off file, a bad click voids the whole recording.
    for (const Case& c : cases) {
        RecordingResult r = parse_recording(c.bytes);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_FALSE(r.error.empty()) << c.name;
        EXPECT_TRUE(r.recording.clicks.empty()) << c.name;
    }
}

TEST(RecordingReader, RefusesFilesAboveTheSizeLimitAndMissingFiles) {
    std::string folder = test::make_temp_folder();
    test::write_file(folder + "/big.rec", header() + snapshot() + snapshot());
    // A 1000-byte limit is below the size of a header and two clicks, so the file is refused; a
    // limit of 1 MiB lets it through.
    RecordingResult big = read_recording(folder + "/big.rec", 1000);
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(big.error, "the recording is too large");
    RecordingResult fits = read_recording(folder + "/big.rec", 1 << 20);
    EXPECT_TRUE(fits.ok) << fits.error;
    // A missing file is an error that gives a reason.
    RecordingResult missing = read_recording(folder + "/none.rec");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
}

}  // namespace
}  // namespace mandibax
