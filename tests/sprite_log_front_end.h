// A headless front end that keeps every drawing call and sound cue, so tests
// can see what a command showed and where.
#pragma once

#include <ostream>
#include <vector>

#include "base/headless_front_end.h"

namespace mandibax::test {

struct DrawCall {
    char kind;  // 'P' paintit, 'D' drawit, 'S' saveScratch, 'R' restoreScratch
    int role;   // sprite for 'P', else 0
    int x, y, width, height;
    bool operator==(const DrawCall&) const = default;
};

inline void PrintTo(const DrawCall& c, std::ostream* os) {
    *os << c.kind << "(" << c.role << " @" << c.x << "," << c.y << " " << c.width << "x" << c.height << ")";
}

class SpriteLogFrontEnd : public HeadlessFrontEnd {
public:
    void paintit(int role, int x, int y, int w, int h) override { calls.push_back({'P', role, x, y, w, h}); }
    void drawit(int x, int y, int w, int h) override { calls.push_back({'D', 0, x, y, w, h}); }
    void saveScratch(int x, int y, int w, int h) override { calls.push_back({'S', 0, x, y, w, h}); }
    void restoreScratch(int x, int y, int w, int h) override { calls.push_back({'R', 0, x, y, w, h}); }
    void sounds(SoundCue cue) override { cues.push_back(static_cast<int>(cue)); }

    // The sprites painted, in order.
    std::vector<int> painted() const {
        std::vector<int> roles;
        for (const DrawCall& c : calls)
            if (c.kind == 'P') roles.push_back(c.role);
        return roles;
    }

    std::vector<DrawCall> calls;
    std::vector<int> cues;
};

}  // namespace mandibax::test
