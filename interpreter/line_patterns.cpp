/*
 * Turns a trimmed program line into the bit set of dispatcher patterns it matches. The line's
 * first character picks a few whole-line or prefix tests, and lines starting "if " get their bits
 * from condition_patterns. Words found anywhere in the line add their bits on top, so one line can
 * match several patterns.
 */
#include "interpreter/line_patterns.h"

#include "interpreter/conditions.h"

namespace mandibax {
namespace {

using P = LinePattern;

// A line shorter than the pattern never matches. There is no word boundary check: "gotox" counts
// as starting with "goto".
bool starts(std::string_view line, std::string_view pattern) {
    return line.size() >= pattern.size() && line.compare(0, pattern.size(), pattern) == 0;
}

// The patterns matched by the line's beginning or the whole line; the first
// character rules out all but a few.
PatternSet leading_patterns(std::string_view t) {
    // Reads t[0], so `t` must not be empty; line_patterns checks this. The tests compare bytes
    // exactly, so only lower-case text matches. The first test that passes decides the result, so
    // each case returns at most one bit, except for conditions.
    switch (t[0]) {
        case 'a':
            if (starts(t, "assign")) return pattern_bit(P::Assign);
            if (t == "attempt repairs") return pattern_bit(P::AttemptRepairs);
            return 0;
        case 'b':
            return t == "beep" ? pattern_bit(P::Beep) : 0;
        case 'c':
            if (t == "cloak on") return pattern_bit(P::CloakOn);
            if (t == "cloak off") return pattern_bit(P::CloakOff);
            if (starts(t, "cmath")) return pattern_bit(P::Cmath);
            return 0;
        case 'd':
            if (starts(t, "data link")) return pattern_bit(P::DataLink);
            if (t == "debug on") return pattern_bit(P::DebugOn);
            if (t == "debug off") return pattern_bit(P::DebugOff);
            if (t == "discharge energy") return pattern_bit(P::Weapon);
            return 0;
        case 'f':
            return t == "fire weapon" ? pattern_bit(P::Weapon) : 0;
        case 'g':
            if (starts(t, "goto") || starts(t, "gosub")) return pattern_bit(P::Jump);
            if (t == "generate random") return pattern_bit(P::GenerateRandom);
            return 0;
        case 'i':
            if (starts(t, "iff code")) return pattern_bit(P::IffCode);
            // The blank after "if" keeps "iff code" lines out of here. condition_patterns may
            // return several bits for one line.
            if (starts(t, "if ")) return condition_patterns(t);
            return 0;
        case 'l':
            if (t == "lay mines on") return pattern_bit(P::LayMinesOn);
            if (t == "lay mines off") return pattern_bit(P::LayMinesOff);
            if (t == "launch missile") return pattern_bit(P::LaunchMissile);
            if (t == "launch grenade") return pattern_bit(P::LaunchGrenade);
            if (t == "lower shield") return pattern_bit(P::LowerShield);
            return 0;
        case 'm':
            if (t == "move forward" || t == "move backward") return pattern_bit(P::Move);
            if (starts(t, "math")) return pattern_bit(P::Math);
            return 0;
        case 'r':
            // A prefix test, so "return" followed by any text still counts as a Jump.
            if (starts(t, "return")) return pattern_bit(P::Jump);
            if (t == "raise shield") return pattern_bit(P::RaiseShield);
            return 0;
        case 's':
            if (starts(t, "set grenade fuse")) return pattern_bit(P::SetGrenadeFuse);
            if (t == "self destruct") return pattern_bit(P::Weapon);
            return 0;
        case 't':
            return t == "turn right" || t == "turn left" ? pattern_bit(P::Turn) : 0;
        default:
            return 0;
    }
}

}  // namespace

PatternSet line_patterns(std::string_view trimmed) {
    // An empty line matches nothing. This check also protects leading_patterns from reading t[0].
    if (trimmed.empty()) return 0;
    PatternSet found = leading_patterns(trimmed);
    // Added to whatever the beginning matched. For example, "if scan ..." gives its condition bits
    // plus Scan.
    if (trimmed.find("scan") != std::string_view::npos) found |= pattern_bit(P::Scan);
    if (trimmed.find("password") != std::string_view::npos) found |= pattern_bit(P::Password);
    return found;
}

}  // namespace mandibax
