// Map files, the checksum rule, the map list and the background catalogue.
#include <gtest/gtest.h>

#include <filesystem>

#include "maps/background_catalogue.h"
#include "maps/map_checksum.h"
#include "maps/map_codes.h"
#include "maps/map_file.h"
#include "maps/map_list.h"
#include "maps/map_preview.h"
#include "maps/map_source.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::make_temp_folder;
using test::read_file;
using test::write_file;

// Returns a copy of the row-major cell string with the cell at index row * kMapWidth + column
// replaced, so calls can nest; row and column must lie inside the grid.
std::string with_cell(std::string cells, int row, int column, char code) {
    cells[static_cast<size_t>(row * kMapWidth + column)] = code;
    return cells;
}

// The rows of a file body, each followed by `lineEnd`.
std::string rows_of(const std::string& cells, const std::string& lineEnd) {
    std::string out;
    // Each row is the kMapWidth-long slice of the flat string, and the line end is a parameter so
    // the same grid can be laid out with CRLF or LF.
    for (int row = 0; row < kMapHeight; ++row) out += cells.substr(row * kMapWidth, kMapWidth) + lineEnd;
    return out;
}

TEST(MapFile, WrittenFileHasRowsAndChecksumLineWithCrLf) {
    std::string cells = with_cell(blank_map_cells(), 3, 4, 'F');
    // Round trip: the bytes are the rows, each ended by CRLF, then a "chksum=" line holding
    // map_checksum of the cells, and parsing them gives back the same cells with a passing
    // checksum.
    std::string bytes = map_file_bytes(cells);
    EXPECT_EQ(bytes, rows_of(cells, "\r\n") + "chksum=" + std::to_string(map_checksum(cells)) + "\r\n");
    MapFileText back = parse_map_text(bytes);
    EXPECT_EQ(back.cells, cells);
    EXPECT_TRUE(checksum_matches(back));
}

TEST(MapFile, WriterPadsShortTextWithBlankFloorAndDropsExtra) {
    // The writer always emits a full grid: "HH" comes back as the blank map with its first two
    // cells set, and text longer than kMapCellCount loses the surplus.
    EXPECT_EQ(parse_map_text(map_file_bytes("HH")).cells, with_cell(with_cell(blank_map_cells(), 0, 0, 'H'), 0, 1, 'H'));
    EXPECT_EQ(parse_map_text(map_file_bytes(blank_map_cells() + "HHH")).cells, blank_map_cells());
}

TEST(MapFile, BlankLinesDoNotShiftTheGridButAShortRowDoes) {
    std::string cells = with_cell(with_cell(blank_map_cells(), 10, 20, 'H'), 31, 44, 'F');
    std::string spaced;
    for (int row = 0; row < kMapHeight; ++row)
        spaced += cells.substr(row * kMapWidth, kMapWidth) + "\r\n" + (row % 2 ? "   \r\n" : "\r\n");
    MapFileText read = parse_map_text(spaced + "chksum=" + std::to_string(map_checksum(cells)) + "\r\n");
    EXPECT_EQ(read.cells, cells);
    EXPECT_TRUE(checksum_matches(read));

    std::string shortRow = rows_of(cells, "\r\n");
    // With CRLF each row takes kMapWidth + 2 bytes, so this offset is the first byte of row 5.
    shortRow.erase(5 * (kMapWidth + 2), 1);   // row 5 loses its first cell
    // The reader joins row text end to end rather than placing it by line, so the short row moves
    // every later cell one place back and leaves the string one cell short.
    MapFileText shifted = parse_map_text(shortRow);
    EXPECT_EQ(map_code(shifted.cells, 10, 19), 'H');   // every later cell one to the left
    EXPECT_EQ(map_code(shifted.cells, 31, 43), 'F');
    EXPECT_EQ(map_code(shifted.cells, 31, 44), '0');   // missing last cell reads as blank
    EXPECT_FALSE(checksum_matches(parse_map_text(shortRow + "chksum=" + std::to_string(map_checksum(cells)))));
}

TEST(MapFile, ChecksumLineIsReadFromItsEighthCharacter) {
    struct Case { std::string line; std::optional<int32_t> value; };
    // The value starts right after the seven characters of "chksum=". Surrounding spaces are
    // tolerated, an empty or non-numeric value reads as 0, and a line without the exact key is no
    // checksum line.
    const Case cases[] = {
        {"chksum=4711", 4711},   {"chksum= 12 ", 12},   {"chksum=", 0},
        {"chksum=abc", 0},       {"CHKSUM=5", std::nullopt},  // the key is matched exactly
        {"no checksum here", std::nullopt},
    };
    for (const Case& c : cases) {
        MapFileText read = parse_map_text("0000\n" + c.line + "\n");
        EXPECT_EQ(read.checksum, c.value) << c.line;
        // The reader does not pad to a full grid, so the cells are just "0000" when the checksum
        // line is recognised; otherwise that line's text is appended to the cells.
        EXPECT_EQ(read.cells, c.value ? "0000" : "0000" + c.line) << c.line;
    }
}

TEST(MapFile, LfLineEndsReadLikeCrLf) {
    std::string cells = with_cell(blank_map_cells(), 7, 7, '9');
    MapFileText read = parse_map_text(rows_of(cells, "\n") + "chksum=" + std::to_string(map_checksum(cells)));
    EXPECT_EQ(read.cells, cells);
    EXPECT_TRUE(checksum_matches(read));
}

TEST(MapChecksum, OnlyFourCodesCountEachWithItsOwnWeight) {
    const std::string base = blank_map_cells();
    const int32_t blank = map_checksum(base);
    EXPECT_NE(blank, 0);
    EXPECT_NE(map_checksum(""), 0);   // a missing checksum line (read as 0) never passes
    const char uncounted[] = {'V', '1', '8', 'Z', 'I', 'R', 'S', 'x', ' '};
    // Baseline: 'V' at (5, 5) in place of the blank cell; swapping in any other uncounted code
    // must leave this sum unchanged.
    int32_t uncountedSum = map_checksum(with_cell(base, 5, 5, 'V'));
    for (char code : uncounted)
        EXPECT_EQ(map_checksum(with_cell(base, 5, 5, code)), uncountedSum) << code;
    // Each counted code, the blank '0' included, must give a sum different from every other
    // counted code and from the uncounted baseline.
    const char counted[] = {'0', 'F', '9', 'H'};
    for (char a : counted)
        for (char b : counted)
            if (a != b) {
                EXPECT_NE(map_checksum(with_cell(base, 5, 5, a)), map_checksum(with_cell(base, 5, 5, b)))
                    << a << b;
                EXPECT_NE(map_checksum(with_cell(base, 5, 5, a)), uncountedSum) << a;
            }
}

TEST(MapFile, WriteIsAtomicAndReportsFailure) {
    std::string folder = make_temp_folder();
    std::string path = folder + "/arena.map";
    write_file(path, "old contents");
    // An empty string means success. The old file is replaced by the full map bytes, and the
    // single directory entry shows that no extra file is left beside it.
    EXPECT_EQ(write_map_file(path, blank_map_cells()), "");
    EXPECT_EQ(read_file(path), map_file_bytes(blank_map_cells()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    std::string missing = folder + "/no/such/dir/arena.map";
    // Writing into a missing folder must return a non-empty message, create nothing and leave the
    // earlier map as it was.
    EXPECT_NE(write_map_file(missing, blank_map_cells()), "");
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(read_file(path), map_file_bytes(blank_map_cells()));
}

TEST(MapFile, UnreadablePathsGiveNothing) {
    std::string folder = make_temp_folder();
    EXPECT_FALSE(mapText(folder + "/absent.map"));
    EXPECT_FALSE(mapText(folder));   // a folder is not a map
    EXPECT_FALSE(mapText(""));
}

TEST(MapSource, FallsBackToDefaultDatThenToTheEmptyArena) {
    std::string folder = make_temp_folder();
    // With neither the named map nor DEFAULT.DAT present, the result is the built-in blank arena,
    // and its checksum must still pass.
    ChosenMap none = read_map_or_default(folder, "absent.map");
    EXPECT_EQ(none.origin, MapOrigin::BuiltIn);
    EXPECT_EQ(none.map.cells, blank_map_cells());
    EXPECT_TRUE(checksum_matches(none.map));

    std::string def = with_cell(blank_map_cells(), 1, 1, 'H');
    write_map_file(folder + "/DEFAULT.DAT", def);
    ChosenMap fallback = read_map_or_default(folder, "absent.map");
    EXPECT_EQ(fallback.origin, MapOrigin::DefaultFile);
    EXPECT_EQ(fallback.map.cells, def);

    std::filesystem::create_directories(folder + "/Maps");
    std::string own = with_cell(blank_map_cells(), 2, 2, 'F');
    write_map_file(folder + "/Maps/Arena.MAP", own);
    // Both a lower-case name with a backslash separator and the exact name must select
    // Maps/Arena.MAP.
    for (const char* name : {"maps\\arena.map", "Maps/Arena.MAP"}) {
        ChosenMap chosen = read_map_or_default(folder, name);
        EXPECT_EQ(chosen.origin, MapOrigin::Selected) << name;
        EXPECT_EQ(chosen.map.cells, own) << name;
    }
    EXPECT_EQ(read_map_or_default(folder, "").origin, MapOrigin::DefaultFile);
}

TEST(MapList, LowerCasedSortedMapFilesOnly) {
    std::string folder = make_temp_folder();
    // Only regular files ending in .map in any case are listed, lower-cased and sorted;
    // "beta.map.bak", "notes.txt" and the folder "dir.map" are left out.
    for (const char* name : {"Zeta.MAP", "alpha.map", "beta.map.bak", "notes.txt", "mid.Map"})
        write_file(folder + "/" + name, "x");
    std::filesystem::create_directories(folder + "/dir.map");
    EXPECT_EQ(map_list(folder), (std::vector<std::string>{"alpha.map", "mid.map", "zeta.map"}));
    EXPECT_TRUE(map_list(folder + "/absent").empty());
}

TEST(MapCodes, PreviewColours) {
    struct Case { char code; std::optional<uint32_t> colour; };
    // The start codes share one colour and 'H', 'V', '1' and '8' share another, while 'F' and '9'
    // each have their own. Codes with no colour, the blank '0' among them, get no preview box.
    const Case cases[] = {
        {'Z', 0xFF0000}, {'I', 0xFF0000}, {'O', 0xFF0000}, {'R', 0xFF0000}, {'S', 0xFF0000},
        {'H', 0x000000}, {'V', 0x000000}, {'1', 0x000000}, {'8', 0x000000},
        {'F', 0x800000}, {'9', 0x808080},
        {'0', std::nullopt}, {'T', std::nullopt}, {'x', std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(preview_colour(c.code), c.colour) << c.code;
}

TEST(MapPreview, BoxesOnlyForColouredCellsAtTheirTwipPosition) {
    std::string cells = with_cell(with_cell(with_cell(blank_map_cells(), 0, 0, 'O'), 31, 44, '9'), 2, 3, 'q');
    // Only coloured cells give boxes, in cell order, so 'q' at (2, 3) adds none. Left is column *
    // 60 and top is row * 62, so (31, 44) lands at 2640, 1922.
    std::vector<PreviewBox> boxes = preview_boxes(cells);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].left, 0);
    EXPECT_EQ(boxes[0].top, 0);
    EXPECT_EQ(boxes[0].colour, 0xFF0000u);   // unit 7's start cell: red, not black
    EXPECT_EQ(boxes[1].left, 60 * 44);
    EXPECT_EQ(boxes[1].top, 62 * 31);
    EXPECT_EQ(boxes[1].code, '9');
    EXPECT_TRUE(preview_boxes("").empty());
}

TEST(MapCodes, StartCellsAndTheirUnits) {
    // I, O and R give units 1, 7 and 10, their places counted from I. 'Z' is a start cell with no
    // unit, and 'S' is neither.
    EXPECT_EQ(start_cell_unit('I'), 1);
    EXPECT_EQ(start_cell_unit('O'), 7);
    EXPECT_EQ(start_cell_unit('R'), 10);
    for (char c : {'Z', 'S', 'H', 'A'}) EXPECT_EQ(start_cell_unit(c), 0) << c;
    EXPECT_TRUE(is_start_cell('Z'));
    EXPECT_FALSE(is_start_cell('S'));
}

// Column layout: the title fills the first 25 characters and each picture takes a 15-character
// field after it. The last line has only one picture, so its field 3 is empty.
const std::vector<std::string> kCatalogue = {
    "Blue Coblestone          sml_1.bmp      med_1.bmp      lrg_1.bmp",
    "Green Grass              grass.bmp      grass_m.bmp    grass_l.bmp",
    "Blue Coblestone Dark     dark_s.bmp     dark_m.bmp     dark_l.bmp",
    "Sand                     sand.bmp",
};

TEST(BackgroundCatalogue, FixedColumns) {
    EXPECT_EQ(background_titles(kCatalogue),
              (std::vector<std::string>{"Blue Coblestone", "Green Grass", "Blue Coblestone Dark", "Sand"}));
    EXPECT_EQ(background_picture_field(kCatalogue[1], 1), "grass.bmp");
    EXPECT_EQ(background_picture_field(kCatalogue[1], 2), "grass_m.bmp");
    EXPECT_EQ(background_picture_field(kCatalogue[1], 3), "grass_l.bmp");
    EXPECT_EQ(background_picture_field(kCatalogue[3], 3), "");
}

TEST(BackgroundCatalogue, ChoiceByTitle) {
    struct Case { std::string title; int size; std::string wantTitle, wantPicture; };
    // Titles match regardless of case as text contained in a line, and the returned title keeps
    // the caller's spelling; "blue coblestone" is found in both the first and third lines.
    const Case cases[] = {
        {"green grass", 2, "green grass", "grass_m.bmp"},
        {"GREEN GRASS", 3, "GREEN GRASS", "grass_l.bmp"},
        // a later line containing the title replaces an earlier one
        {"blue coblestone", 1, "blue coblestone", "dark_s.bmp"},
        {"Nowhere", 1, "Nowhere", ""},
        // no title: the default background, then lines containing its title
        {"", 2, "Blue Coblestone", "dark_m.bmp"},
    };
    for (const Case& c : cases) {
        BackgroundChoice got = choose_background(kCatalogue, c.title, c.size);
        EXPECT_EQ(got.title, c.wantTitle) << c.title;
        EXPECT_EQ(got.picture, c.wantPicture) << c.title;
    }
    // With no line containing the default title the size-3 picture is "\\lrg_1.bmp", yet an empty
    // catalogue gives an empty picture.
    EXPECT_EQ(choose_background({kCatalogue[1]}, "", 3).picture, "\\lrg_1.bmp");
    EXPECT_EQ(choose_background({}, "", 1).picture, "");
}

TEST(BackgroundCatalogue, ReadFromTheGameFolder) {
    std::string folder = make_temp_folder();
    EXPECT_TRUE(read_background_catalogue(folder).empty());
    // The catalogue comes from BField.dat in the folder, split into lines without their CR; with
    // no file it is empty.
    write_file(folder + "/BField.dat", kCatalogue[0] + "\r\n" + kCatalogue[1] + "\r\n");
    EXPECT_EQ(read_background_catalogue(folder), (std::vector<std::string>{kCatalogue[0], kCatalogue[1]}));
    write_file(folder + "/SML_1.BMP", "x");
    // A leading backslash is dropped and the file is found whatever its case, with the path
    // returning the name as stored on disk.
    EXPECT_EQ(background_picture_path(folder, "\\sml_1.bmp"), folder + "/SML_1.BMP");
    EXPECT_EQ(background_picture_path(folder, ""), "");
}

}  // namespace
}  // namespace mandibax

namespace mandibax {
namespace {

// The files supplied beside the program must stay readable by the game.
TEST(SuppliedContent, MapsPassTheirChecksumAndTheCatalogueParses) {
    const std::string content = std::string(MANDIBAX_SOURCE_DIR) + "/content";
    const std::string made = MANDIBAX_BUILD_CONTENT_DIR;
    for (const char* name : {"default.dat", "open.map", "maze.map", "fortress.map", "minefield.map",
                             "flags.map", "teams.map", "crossroads.map"}) {
        // Each supplied map must load from the build's content output, hold exactly kMapCellCount
        // cells and pass its checksum.
        std::optional<MapFileText> map = mapText(made + "/" + name);
        ASSERT_TRUE(map) << name;
        EXPECT_EQ(map->cells.size(), static_cast<size_t>(kMapCellCount)) << name;
        EXPECT_TRUE(checksum_matches(*map)) << name;
    }
    std::vector<std::string> lines = read_background_catalogue(content);
    EXPECT_EQ(background_titles(lines), (std::vector<std::string>{"Blue Coblestone", "Desert Sand", "Deep Space", "Moss Garden", "Plain Black"}));
    EXPECT_EQ(choose_background(lines, "blue COBLESTONE", 2).picture, "med_1.bmp");
    EXPECT_EQ(choose_background(lines, "Plain Black", 1).picture, "");
}

}  // namespace
}  // namespace mandibax
