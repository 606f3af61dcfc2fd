// Which of the dispatcher's command patterns a line matches, found in one
// look at the line: a pass then runs only the handlers of those patterns,
// in the dispatch order, instead of testing two dozen patterns one by one.
#pragma once

#include <cstdint>
#include <string_view>

namespace mandibax {

// The patterns in the order a dispatch pass takes them. Each matches as the
// dispatch table says: the whole trimmed line, its beginning, or anywhere.
enum class LinePattern : uint8_t {
    Move,                    // "move forward", "move backward"
    Assign,                  // "assign" ...
    LayMinesOn,
    LaunchMissile,
    LaunchGrenade,
    SetGrenadeFuse,          // "set grenade fuse" ...
    ReadyCondition,          // "if missile ready then" and the other three
    LayMinesOff,
    Turn,                    // "turn right", "turn left"
    BumpCondition,
    Jump,                    // "goto", "gosub", "return" ...
    IffCode,                 // "iff code" ...
    DataLink,                // "data link" ...
    GenerateRandom,
    RaiseShield,
    LowerShield,
    Beep,
    CloakOn,
    CloakOff,
    IfValue,                 // "if value" ...
    DebugOn,
    DebugOff,
    Math,                    // "math" ...
    Cmath,                   // "cmath" ...
    HeadingShieldCondition,  // facing, coordinates and shield conditions
    AttemptRepairs,
    AmountCondition,         // damage, fuel, ammo and random conditions
    Scan,                    // "scan" anywhere in the line
    ScanCondition,
    NoAmmoCondition,
    // Not part of the pass: the weapon step after it, and the debug
    // password check before it.
    Weapon,                  // "fire weapon", "discharge energy", "self destruct"
    Password,                // "password" anywhere in the line
};

using PatternSet = uint32_t;

constexpr PatternSet pattern_bit(LinePattern p) { return PatternSet{1} << static_cast<unsigned>(p); }

// The patterns of a dispatch pass proper.
inline constexpr PatternSet kPassPatterns = pattern_bit(LinePattern::Weapon) - 1;

// Every pattern the line matches; `trimmed` is the line with its blanks trimmed.
PatternSet line_patterns(std::string_view trimmed);

}  // namespace mandibax
