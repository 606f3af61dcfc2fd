/*
 * Builds the arena for the next battle inside map(), which works through ctx.state in a fixed
 * order. It clears the grid, picks the background, reads the chosen map (or the default), draws a
 * random start order for the units and places the strategy node. A first pass then marks and
 * paints barriers and the border while driving the load screen, and can be cancelled. A second
 * pass puts units, flags and mines on their cells. Last, the map's cells are checked against its
 * stored checksum, and a mismatch sends the player back to the setup screen.
 */
#include "engine/arena_setup.h"

#include <algorithm>
#include <string>

#include "maps/background_catalogue.h"
#include "maps/map_checksum.h"
#include "maps/map_codes.h"
#include "maps/map_source.h"

namespace mandibax {
namespace {

const char* const kChecksumFailure =
    "CheckSum Failure: This map is bad or was not created with the map editor.";

// Every draw of the setup starts from a fresh clock seed.
int draw_up_to(BattleContext& ctx, int n) {
    ctx.random.reseedFromClock();
    return static_cast<int>(n * ctx.random.next()) + 1;
}

// Clamping to 0..kMaxUnits keeps the start-order loops and indexes in range for any unitCount,
// including negative ones.
int units_in_battle(const BattleState& st) { return std::clamp<int>(st.unitCount, 0, kMaxUnits); }

// Converts a grid cell to pixels plus an optional offset; for example row 2, column 3 with
// 16-pixel cells and dx 1 paints at x 49, y 32.
void paint_cell(BattleContext& ctx, int picture, int row, int column, int dx = 0, int dy = 0) {
    const BattleState& st = ctx.state;
    ctx.fe().paintit(picture, column * st.cellWidth + dx, row * st.cellHeight + dy, st.cellWidth,
                     st.cellHeight);
}

void load_background(BattleContext& ctx) {
    BackgroundChoice choice = choose_background(read_background_catalogue(ctx.path),
                                               ctx.settings.backgroundTitle, ctx.state.windowSize);
    // Writes the title actually chosen back into the settings, so a fallback choice replaces the
    // asked-for title.
    ctx.settings.backgroundTitle = choice.title;
    ctx.fe().loadArenaBackground(background_picture_path(ctx.path, choice.picture));
}

// The order in which "Z" cells take the units: a random permutation of 1..n.
void draw_start_order(BattleContext& ctx) {
    BattleState& st = ctx.state;
    // Entry 0 is never used; zeroing the array first keeps stale entries out of the duplicate
    // search below.
    st.startOrder.fill(0);
    int n = units_in_battle(st);
    for (int i = 1; i <= n; ++i) {
        int r = 0;
        // Rejection sampling: draws again until r is not already among entries 1..i-1, so the
        // result is a permutation of 1..n, with a yield between draws.
        do {
            r = draw_up_to(ctx, n);
            ctx.fe().yield();
        } while (std::find(st.startOrder.begin() + 1, st.startOrder.begin() + i, r) !=
                 st.startOrder.begin() + i);
        st.startOrder[i] = static_cast<int16_t>(r);
    }
}

bool blocks_random_node(char code) {
    return is_start_cell(code) || code == 'S' || is_barrier_object(code) || code == 'F' || code == '9';
}

// A random node never lands on a map object or start cell; those cells are
// barriers in this battle. A map with no free cell in reach gets no node
// rather than an endless search.
void place_node_at_random(BattleContext& ctx, const std::string& cells) {
    BattleState& st = ctx.state;
    for (int row = 0; row < kMapHeight; ++row)
        for (int column = 0; column < kMapWidth; ++column)
            if (blocks_random_node(map_code(cells, row, column))) st.grid[row][column] = kCellBarrier;
    bool anyFree = false;
    // The search starts at row 1 and column 1 because the draws below only give 1..kMapWidth-1 and
    // 1..kMapHeight-1.
    for (int row = 1; row < kMapHeight && !anyFree; ++row)
        for (int column = 1; column < kMapWidth && !anyFree; ++column)
            anyFree = st.grid[row][column] == kCellEmpty;
    // Without this check the draw loop below would never end on a fully blocked map; 0,0 means no
    // node.
    if (!anyFree) {
        st.nodeX = st.nodeY = 0;
        return;
    }
    do {
        st.nodeX = static_cast<int16_t>(draw_up_to(ctx, kMapWidth - 1));
        st.nodeY = static_cast<int16_t>(draw_up_to(ctx, kMapHeight - 1));
    } while (st.grid[st.nodeY][st.nodeX] != kCellEmpty);
}

void place_node(BattleContext& ctx, const std::string& cells) {
    BattleState& st = ctx.state;
    const BattleSettings& set = ctx.settings;
    // nodeDisabled wins over a fixed position; the fixed coordinates are taken as given, with no
    // barrier check.
    if (set.nodeDisabled) {
        st.nodeX = st.nodeY = 0;
    } else if (set.positionNode) {
        st.nodeX = static_cast<int16_t>(set.positionNodeX);
        st.nodeY = static_cast<int16_t>(set.positionNodeY);
    } else {
        place_node_at_random(ctx, cells);
    }
    // The target is three cells wide and high and starts one cell up and left, so it is centred on
    // the node cell.
    if (!set.nodeDisabled && (st.nodeX != 0 || st.nodeY != 0))
        ctx.fe().paintNodeTarget((st.nodeX - 1) * st.cellWidth, (st.nodeY - 1) * st.cellHeight,
                                 3 * st.cellWidth, 3 * st.cellHeight);
    // Marks the arena as being set up; map sets it back to 0 only after the second pass.
    st.settingUpArena = -1;
}

bool closes_border(char code) { return code == '0' || code == 'F' || code == '9' || is_start_cell(code); }

void lay_out_object(BattleContext& ctx, char code, int row, int column) {
    BattleState& st = ctx.state;
    int16_t& cell = st.grid[row][column];
    // On the border, empty cells, flags, mines and start cells all become barrier cells painted
    // with the border picture; other codes fall through.
    if (is_border_cell(row, column) && closes_border(code)) {
        cell = kCellBarrier;
        paint_cell(ctx, kPictureBorder, row, column);
        return;
    }
    if (code == '0') cell = kCellEmpty;
    // The node cell is never turned into a barrier here, even if the map puts an object there; 0,0
    // counts as no node.
    bool nodeCell = (st.nodeX != 0 || st.nodeY != 0) && row == st.nodeY && column == st.nodeX;
    if (nodeCell || !is_barrier_object(code)) return;
    cell = kCellBarrier;
    int picture = map_picture(code);
    // A barrier object is painted as a shadow offset by +1,+1, then its picture three times at
    // offsets 0, -1 and -2.
    paint_cell(ctx, kPictureShadow, row, column, 1, 1);
    paint_cell(ctx, picture, row, column);
    paint_cell(ctx, picture, row, column, -1, -1);
    paint_cell(ctx, picture, row, column, -2, -2);
}

// Barriers, the border and the load screen's progress. Returns false when
// the load screen was cancelled.
bool first_pass(BattleContext& ctx, const std::string& cells, int& progress) {
    // Progress goes up once per cell, so a full pass ends at kMapWidth * kMapHeight; running is
    // checked before each cell, so a cancel stops mid-pass.
    for (int row = 0; row < kMapHeight; ++row) {
        for (int column = 0; column < kMapWidth; ++column) {
            if (ctx.state.running == 0) return false;
            ctx.fe().setLoadProgress(++progress);
            lay_out_object(ctx, map_code(cells, row, column), row, column);
            ctx.fe().yield();
        }
    }
    return true;
}

// The unit a start cell takes, or 0. Every placement uses up one entry of
// the start order, also on a numbered cell.
int unit_for_start_cell(const BattleState& st, char code) {
    // Once every unit has been placed, further start cells take nobody.
    if (st.nextStart > units_in_battle(st)) return 0;
    if (code == 'Z') return st.startOrder[st.nextStart];
    int unit = start_cell_unit(code);
    // A numbered cell beyond the battle's unit count takes nobody; a second cell with the same
    // number moves that unit again.
    return unit != 0 && unit <= units_in_battle(st) ? unit : 0;
}

void spawn_objects(BattleContext& ctx, char code, int row, int column, int heading) {
    BattleState& st = ctx.state;
    if (int slot = unit_for_start_cell(st, code); slot != 0) {
        Unit& u = ctx.units[slot];
        u.x = static_cast<int16_t>(column * st.cellWidth);
        u.y = static_cast<int16_t>(row * st.cellHeight);
        u.heading = static_cast<int16_t>(heading);
        paint_cell(ctx, kPictureSpawn, row, column);
        // nextStart only advances when a unit is placed, so 'Z' cells use the start order in map
        // order.
        st.nextStart++;
    }
    if (code == 'F') {
        st.grid[row][column] = kCellFlag;
        paint_cell(ctx, kPictureFlag, row, column);
    } else if (code == '9') {
        st.grid[row][column] = kCellMine;
        paint_cell(ctx, kPictureMine, row, column);
    }
}

// Units, flags and mines.
void second_pass(BattleContext& ctx, const std::string& cells) {
    for (int row = 0; row < kMapHeight; ++row) {
        for (int column = 0; column < kMapWidth; ++column) {
            // A heading of 1..4 is drawn for every cell, with or without a unit, and each draw
            // reseeds from the clock.
            int heading = draw_up_to(ctx, 4);
            spawn_objects(ctx, map_code(cells, row, column), row, column, heading);
            ctx.fe().yield();
        }
    }
}

void set_follow_cam_status(BattleContext& ctx, const char* text) {
    if (ctx.state.followCamView == -1) ctx.fe().setLabel(LabelId::FollowCamStatus, text);
}

}  // namespace

void map(BattleContext& ctx) {
    BattleState& st = ctx.state;
    FrontEnd& fe = ctx.fe();

    set_follow_cam_status(ctx, "Locating Arena.");
    // The follow-cam labels are touched only while followCamView is -1.
    if (st.followCamView == -1) fe.setLabel(LabelId::FollowCamClicks, "0");
    for (auto& row : st.grid) row.fill(kCellEmpty);
    load_background(ctx);

    int progress = 0;
    fe.showLoadScreen(true);
    fe.setLoadProgress(progress);

    ChosenMap chosen = read_map_or_default(ctx.path, ctx.settings.mapFile);
    // Any map other than the one selected resets the setting to the default map's name.
    if (chosen.origin != MapOrigin::Selected) ctx.settings.mapFile = kDefaultMapName;
    const std::string& cells = chosen.map.cells;

    // Cells are exactly one sprite in size, which the painting and unit positions below rely on.
    st.cellHeight = st.spriteHeight;
    st.cellWidth = st.spriteWidth;
    st.transparentColor = fe.loadMapPictures(st.windowSize);
    fe.showBattleView(ctx.settings.viewMode == ViewMode::TextMode);
    // Must be 1 before the second pass, since unit_for_start_cell indexes the start order with it.
    st.nextStart = 1;
    draw_start_order(ctx);
    place_node(ctx, cells);

    // A cancelled load hides the load screen and returns with settingUpArena still -1 and running
    // at 0.
    if (!first_pass(ctx, cells, progress)) {
        fe.showLoadScreen(false);
        return;
    }
    // The arena painted so far becomes the background before the units, flags and mines are
    // painted over it.
    fe.keepArenaAsBackground();
    set_follow_cam_status(ctx, "Spawning Hardware.");
    second_pass(ctx, cells);

    st.settingUpArena = 0;
    st.loadProgress = static_cast<int16_t>(progress);

    // A map without a stored checksum is compared against 0.
    if (map_checksum(cells) == chosen.map.checksum.value_or(0)) return;
    fe.messageBox(kChecksumFailure);
    st.running = 0;
    fe.showSetupScreen();
}

}  // namespace mandibax
