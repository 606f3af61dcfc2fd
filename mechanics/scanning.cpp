#include "mechanics/scanning.h"

#include <array>
#include <initializer_list>
#include <span>

#include "mechanics/arena_cells.h"
#include "base/text_format.h"
#include "base/debug_trace.h"

namespace mandibax {
namespace {

constexpr int kScanTicks = 2;  // on top of the tick every line costs
constexpr int kLineScanReach = 5;

constexpr int kCircleSprite = 36;
constexpr int kPerimeterSprite = 91;
// Beam sprites indexed by heading - 1 (north, east, south, west).
constexpr std::array<int, 4> kBeamSprite = {34, 33, 35, 10};

struct Offset {
    int dr = 0;
    int dc = 0;
};

// Compass positions 1..8 clockwise from north; entry 0 unused.
constexpr std::array<Offset, 9> kCompass = {{{0, 0},
                                             {-1, 0},
                                             {-1, 1},
                                             {0, 1},
                                             {1, 1},
                                             {1, 0},
                                             {1, -1},
                                             {0, -1},
                                             {-1, -1}}};

enum class Form { None, Perimeter, Position, Relative, Gps, Cross, Corner, Forward, Left, Right, LongRange };

Form form_of(std::string_view line) {
    // Every line naming "scan" comes here, most of them conditions: the
    // first character rules them out.
    if (line.empty() || (line[0] != 's' && line[0] != 'g' && line[0] != 'c' && line[0] != 'l'))
        return Form::None;
    if (line == "scan perimeter") return Form::Perimeter;
    if (line.substr(0, 13) == "scan position") return Form::Position;
    if (line.substr(0, 13) == "scan relative") return Form::Relative;
    if (line.substr(0, 11) == "gps scan x ") return Form::Gps;
    if (line == "cross scan") return Form::Cross;
    if (line == "corner scan") return Form::Corner;
    if (line == "scan forward") return Form::Forward;
    if (line == "scan left") return Form::Left;
    if (line == "scan right") return Form::Right;
    if (line == "long range scan") return Form::LongRange;
    return Form::None;
}

// The number at the start of `count` characters from `pos` (0-based), as a
// whole number; 0 when the text is shorter or holds no number.
int number_at(std::string_view line, size_t pos, size_t count) {
    if (pos >= line.size()) return 0;
    return static_cast<int>(round_half_even(leading_number(line.substr(pos, count))));
}


bool valid_heading(int heading) { return heading >= kNorth && heading <= kWest; }

// Compass position of a heading (1, 3, 5, 7).
int heading_position(int heading) { return 2 * heading - 1; }

// One scan of the current unit: the cells it reads, the flash it draws and
// the word it leaves.
class Scan {
public:
    explicit Scan(BattleContext& ctx)
        : ctx_(ctx), slot_(ctx.state.currentUnit), unit_(ctx.units[slot_]),
          row_(unit_row(ctx, slot_)), col_(unit_column(ctx, slot_)) {}

    // The cells at the given compass positions, in order; positions outside
    // 1..8 are left out.
    bool compass(std::initializer_list<int> positions) {
        count_ = 0;
        for (int p : positions)
            if (p >= 1 && p <= 8) add(relative(kCompass[p]));
        return examineCells();
    }

    bool gps(int row, int col) {
        count_ = 0;
        add({row, col, col * ctx_.state.cellWidth, row * ctx_.state.cellHeight});
        return examineCells();
    }

    bool perimeter() {
        count_ = 0;
        for (int p = 1; p <= 8; ++p) add(relative(kCompass[p]));
        if (!allInGrid()) return false;
        flashPerimeter();
        classifyInPasses();
        return true;
    }

    // Up to `reach` cells toward a heading, stopping at the first non-empty
    // one; reach 0 means no limit.
    bool line(int heading, int reach, bool selfCounts) {
        if (!valid_heading(heading)) return true;
        Offset step = kCompass[heading_position(heading)];
        for (int k = 1; reach == 0 || k <= reach; ++k) {
            int row = row_ + k * step.dr, col = col_ + k * step.dc;
            if (!inside_grid(row, col)) return false;
            int16_t code = ctx_.state.grid[row][col];
            if (k == 1 && code == kCellEmpty) flashBeam(heading, step);
            if (code == kCellEmpty) continue;
            word_ = selfCounts && code == slot_ ? "self" : finding(code);
            return true;
        }
        return true;
    }

    const char* word() const { return word_; }

private:
    struct Cell {
        int row, col, x, y;
    };

    void add(const Cell& c) { cells_[count_++] = c; }
    // The cells examined, in scan order.
    std::span<const Cell> cells() const { return {cells_.data(), count_}; }

    Cell relative(Offset o) const {
        return {row_ + o.dr, col_ + o.dc, unit_.x + o.dc * ctx_.state.cellWidth,
                unit_.y + o.dr * ctx_.state.cellHeight};
    }

    bool allInGrid() const {
        for (const Cell& c : cells())
            if (!inside_grid(c.row, c.col)) return false;
        return true;
    }

    int16_t code(const Cell& c) const { return ctx_.state.grid[c.row][c.col]; }

    bool examineCells() {
        if (!allInGrid()) return false;
        flashCircles();
        classifyInPasses();
        return true;
    }

    const char* finding(int16_t code) const {
        switch (code) {
            case kCellBarrier: return "barrier";
            case kCellFlag: return "flag";
            case kCellMine: return "mine";
            default: break;
        }
        if (code < 1 || code > kMaxUnits) return "";
        return ctx_.units[code].iffCode == unit_.iffCode ? "friend" : "enemy";
    }

    // Later passes overwrite earlier ones: a unit beats a mine, a mine a
    // flag, a flag a barrier; among units the last in scan order decides.
    void classifyInPasses() {
        auto pass = [&](auto matches) {
            for (const Cell& c : cells())
                if (matches(code(c))) word_ = finding(code(c));
        };
        pass([](int16_t v) { return v == kCellBarrier; });
        pass([](int16_t v) { return v == kCellFlag; });
        pass([](int16_t v) { return v == kCellMine; });
        pass([](int16_t v) { return v >= 1 && v <= kMaxUnits; });
    }

    void flashCircles() {
        int w = ctx_.state.spriteWidth, h = ctx_.state.spriteHeight;
        for (const Cell& c : cells())
            if (code(c) == kCellEmpty) ctx_.fe().paintit(kCircleSprite, c.x, c.y, w, h);
        for (const Cell& c : cells())
            if (code(c) == kCellEmpty) ctx_.fe().drawit(c.x, c.y, w, h);
    }

    void flashPerimeter() {
        const BattleState& st = ctx_.state;
        int x = unit_.x - st.cellWidth, y = unit_.y - st.cellHeight;
        int w = 3 * st.spriteWidth, h = 3 * st.spriteHeight;
        ctx_.fe().saveScratch(x, y, w, h);
        ctx_.fe().paintit(kPerimeterSprite, x, y, w, h);
        ctx_.fe().restoreScratch(x, y, w, h);
    }

    void flashBeam(int heading, Offset step) {
        const BattleState& st = ctx_.state;
        int x = unit_.x + step.dc * st.cellWidth, y = unit_.y + step.dr * st.cellHeight;
        ctx_.fe().paintit(kBeamSprite[heading - 1], x, y, st.spriteWidth, st.spriteHeight);
        ctx_.fe().drawit(x, y, st.spriteWidth, st.spriteHeight);
    }

    BattleContext& ctx_;
    int slot_;
    const Unit& unit_;
    int row_, col_;
    std::array<Cell, 8> cells_{};
    size_t count_ = 0;
    const char* word_ = "";
};

int turned_left(int heading) { return heading == kNorth ? kWest : heading - 1; }
int turned_right(int heading) { return heading == kWest ? kNorth : heading + 1; }

// "scan relative": position 1 is always ahead. Only results 9..14 wrap.
int relative_position(int n, int heading) {
    if (!valid_heading(heading)) return 0;
    int r = n + 2 * (heading - 1);
    return r >= 9 && r <= 14 ? r - 8 : r;
}

bool run_form(Scan& scan, Form form, std::string_view line, int heading) {
    switch (form) {
        case Form::Perimeter: return scan.perimeter();
        case Form::Position: return scan.compass({number_at(line, 14, 1)});
        case Form::Relative: return scan.compass({relative_position(number_at(line, 14, 1), heading)});
        case Form::Gps: {
            size_t y = line.find('y');
            // Without a "y" the two characters after the first one are read.
            size_t from = y == std::string_view::npos ? 1 : y + 2;
            return scan.gps(number_at(line, from, 2), number_at(line, 11, 2));
        }
        case Form::Cross: return scan.compass({1, 3, 5, 7});
        case Form::Corner: return scan.compass({2, 4, 6, 8});
        case Form::Forward: return scan.line(heading, kLineScanReach, false);
        case Form::Left: return scan.line(turned_left(heading), kLineScanReach, false);
        case Form::Right: return scan.line(turned_right(heading), kLineScanReach, false);
        case Form::LongRange: return scan.line(heading, 0, true);
        case Form::None: break;
    }
    return true;
}

}  // namespace

bool scanner(BattleContext& ctx) {
    BattleState& st = ctx.state;
    Unit& u = ctx.current();
    std::string_view line = st.currentLine;
    Form form = form_of(line);
    if (form == Form::None) {
        if (u.lastScan.empty()) u.lastScan = "nothing";
        return true;
    }
    st.ticksUsed = static_cast<int16_t>(st.ticksUsed + kScanTicks);
    u.lastScan.clear();
    Scan scan(ctx);
    if (!run_form(scan, form, line, u.heading)) return false;
    u.lastScan = *scan.word() ? scan.word() : "nothing";
    st.debugLine = ">>> scan identified: ";
    st.debugLine += u.lastScan;
    recordit(ctx);
    return true;
}

}  // namespace mandibax
