/*
 * Recognises the "if" condition lines and evaluates them for the current unit. The phrases sit in
 * constant tables: simple ones carry a predicate, and compared ones carry fixed columns for the
 * operator, number and command. condition_patterns uses a compile-time table, keyed by a line's
 * fourth character, to name the groups the line may belong to. Each *_conditions function then
 * tests one group and returns Met, NotMet or NoMatch, together with where the command after the
 * condition begins. if_value instead splits its line into BattleState.words.
 */
#include "interpreter/conditions.h"

#include <algorithm>
#include <array>

#include "mechanics/arena_cells.h"
#include "base/text_format.h"
#include "interpreter/action_commands.h"
#include "interpreter/line_failure.h"

#include "mechanics/missiles.h"

#include "mechanics/grenades.h"

namespace mandibax {
namespace {

using Result = ConditionTest::Result;

// Every phrase begins "if "; its fourth and middle characters tell most of
// them apart before the whole phrase is compared.
bool begins(std::string_view line, std::string_view phrase) {
    // line[3] and line[middle] are only read after the size test, and every phrase is longer than
    // 4 characters, so both indices are in range.
    const size_t middle = phrase.size() / 2;
    return line.size() >= phrase.size() && line[3] == phrase[3] && line[middle] == phrase[middle] &&
           line.compare(0, phrase.size(), phrase) == 0;
}

// A phrase that must begin the line; its command starts two characters
// after the phrase, past the blank that follows it.
struct SimplePhrase {
    std::string_view phrase;
    // Evaluated against the context and the current unit.
    bool (*met)(const BattleContext&, const Unit&);
};

template <size_t N>
ConditionTest test_simple(const BattleContext& ctx, std::string_view line, const SimplePhrase (&phrases)[N]) {
    for (const SimplePhrase& p : phrases) {
        if (!begins(line, p.phrase)) continue;
        ConditionTest t;
        t.result = p.met(ctx, ctx.units[ctx.state.currentUnit]) ? Result::Met : Result::NotMet;
        // commandStart is a 0-based index: "if no ammo then fire" has a 15-character phrase, so
        // the command starts at index 16, the "f". It is clamped to the line size, so a line
        // ending with the phrase gives an empty command.
        t.commandStart = std::min(p.phrase.size() + 1, line.size());
        return t;
    }
    return {};
}

// Compared conditions: phrase, blank, operator, blank, a two-character
// number, blank, "then", blank, command. Columns count from 1; a number of
// three digits shifts everything after it and breaks the command.
struct ComparedPhrase {
    std::string_view phrase;
    // Columns are 1-based: for "if damage is > 50 then fire" the operator is column 14, the number
    // columns 16 to 17, and column 23 the blank before "fire".
    size_t operatorColumn;
    size_t numberColumn;
    size_t commandColumn;
    double (*value)(const BattleContext&, const Unit&);
    double (*limit)(const BattleContext&, double number);
};

std::string_view columns(std::string_view line, size_t column, size_t width) {
    // A column past the end gives empty text; substr clips a field that runs past the end, so a
    // one-digit number ending the line is read alone.
    if (column > line.size()) return {};
    return line.substr(column - 1, width);
}

// Any other operator character makes the comparison false.
bool compare(char op, double a, double b) {
    switch (op) {
        case '>':
            return a > b;
        case '<':
            return a < b;
        case '=':
            return a == b;
        default:
            return false;
    }
}

template <size_t N>
ConditionTest test_compared(const BattleContext& ctx, std::string_view line,
                           const ComparedPhrase (&phrases)[N]) {
    for (const ComparedPhrase& p : phrases) {
        if (!begins(line, p.phrase)) continue;
        std::string_view op = columns(line, p.operatorColumn, 1);
        // Only two characters are read, so "100" is read as 10 and its last digit pushes the
        // command one column right.
        const double number = leading_number(columns(line, p.numberColumn, 2));
        const Unit& u = ctx.units[ctx.state.currentUnit];
        // A missing operator gives NotMet, not NoMatch: the phrase still claims the line.
        const bool met = !op.empty() && compare(op[0], p.value(ctx, u), p.limit(ctx, number));
        ConditionTest t;
        t.result = met ? Result::Met : Result::NotMet;
        // The index lands on the blank before the command, and trimCommand has it trimmed away.
        t.commandStart = std::min(p.commandColumn - 1, line.size());
        t.trimCommand = true;
        return t;
    }
    return {};
}

// The limit for coordinates and ammo is the written number as it stands. Damage and fuel instead
// scale the number by their maximum: "if damage is > 50" with maxDamage 10 tests damage > 5.
double itself(const BattleContext&, double number) { return number; }

// Readiness is asked for the current unit's slot; the Unit argument goes unused.
constexpr SimplePhrase kReady[] = {
    {"if missile ready then", [](const BattleContext& c, const Unit&) { return missile_ready(c, c.state.currentUnit); }},
    {"if missile not ready then", [](const BattleContext& c, const Unit&) { return !missile_ready(c, c.state.currentUnit); }},
    {"if grenade ready then", [](const BattleContext& c, const Unit&) { return grenade_ready(c, c.state.currentUnit); }},
    {"if grenade not ready then", [](const BattleContext& c, const Unit&) { return !grenade_ready(c, c.state.currentUnit); }},
};

// bumped values other than 0 and 1 meet neither phrase.
constexpr SimplePhrase kBump[] = {
    {"if bump barrier then", [](const BattleContext&, const Unit& u) { return u.bumped == 1; }},
    {"if not bump barrier then", [](const BattleContext&, const Unit& u) { return u.bumped == 0; }},
};

// heading_shield_conditions tries these before the coordinate phrases, which share their group.
constexpr SimplePhrase kHeadingShield[] = {
    {"if facing north then", [](const BattleContext&, const Unit& u) { return u.heading == kNorth; }},
    {"if facing east then", [](const BattleContext&, const Unit& u) { return u.heading == kEast; }},
    {"if facing south then", [](const BattleContext&, const Unit& u) { return u.heading == kSouth; }},
    {"if facing west then", [](const BattleContext&, const Unit& u) { return u.heading == kWest; }},
    {"if not facing north then", [](const BattleContext&, const Unit& u) { return u.heading != kNorth; }},
    {"if not facing east then", [](const BattleContext&, const Unit& u) { return u.heading != kEast; }},
    {"if not facing south then", [](const BattleContext&, const Unit& u) { return u.heading != kSouth; }},
    {"if not facing west then", [](const BattleContext&, const Unit& u) { return u.heading != kWest; }},
    {"if shield is up then", [](const BattleContext&, const Unit& u) { return u.shield == 1; }},
    {"if shield is down then", [](const BattleContext&, const Unit& u) { return u.shield == 0; }},
};

// The unit's arena column and row, from unit_column and unit_row, are compared with the written
// number, unscaled.
constexpr ComparedPhrase kCoordinates[] = {
    {"if x coordinate is", 20, 22, 29,
     [](const BattleContext& c, const Unit&) { return double(unit_column(c, c.state.currentUnit)); }, itself},
    {"if y coordinate is", 20, 22, 29,
     [](const BattleContext& c, const Unit&) { return double(unit_row(c, c.state.currentUnit)); }, itself},
};

// Damage and fuel are compared with a percentage of their maximum.
constexpr ComparedPhrase kAmounts[] = {
    {"if damage is", 14, 16, 23, [](const BattleContext&, const Unit& u) { return double(u.damage); },
     [](const BattleContext& c, double n) { return double(c.settings.maxDamage) * n / 100.0; }},
    {"if fuel is", 12, 14, 21, [](const BattleContext&, const Unit& u) { return double(u.fuel); },
     [](const BattleContext& c, double n) { return double(c.settings.startFuel) * n / 100.0; }},
    {"if ammo is", 12, 14, 21, [](const BattleContext&, const Unit& u) { return double(u.ammo); }, itself},
};

// These test the value generate_random last stored in randomValue; they share the amount group.
constexpr SimplePhrase kRandom[] = {
    {"if random is 1 then", [](const BattleContext&, const Unit& u) { return u.randomValue == 1; }},
    {"if random is 2 then", [](const BattleContext&, const Unit& u) { return u.randomValue == 2; }},
    {"if random is 3 then", [](const BattleContext&, const Unit& u) { return u.randomValue == 3; }},
    {"if random is 4 then", [](const BattleContext&, const Unit& u) { return u.randomValue == 4; }},
};

// These compare the word the unit's last scan left in lastScan.
constexpr SimplePhrase kScan[] = {
    {"if scan found barrier then",
     [](const BattleContext&, const Unit& u) { return u.lastScan == "barrier"; }},
    {"if scan found mine then", [](const BattleContext&, const Unit& u) { return u.lastScan == "mine"; }},
    {"if scan found enemy then", [](const BattleContext&, const Unit& u) { return u.lastScan == "enemy"; }},
    {"if scan found friend then", [](const BattleContext&, const Unit& u) { return u.lastScan == "friend"; }},
    {"if scan found flag then", [](const BattleContext&, const Unit& u) { return u.lastScan == "flag"; }},
    {"if scan found nothing then",
     [](const BattleContext&, const Unit& u) { return u.lastScan == "nothing"; }},
};

// Ammo at or below zero counts as none.
constexpr SimplePhrase kNoAmmo[] = {
    {"if no ammo then", [](const BattleContext&, const Unit& u) { return u.ammo <= 0; }},
};

// This only matches the phrase, without evaluating the condition; condition_patterns uses it to
// classify a line.
template <size_t N>
bool any_phrase_begins(std::string_view line, const SimplePhrase (&phrases)[N]) {
    for (const SimplePhrase& p : phrases)
        if (begins(line, p.phrase)) return true;
    return false;
}

template <size_t N>
bool any_phrase_begins(std::string_view line, const ComparedPhrase (&phrases)[N]) {
    for (const ComparedPhrase& p : phrases)
        if (begins(line, p.phrase)) return true;
    return false;
}

// "if value" lines have no phrase table; this prefix alone marks them.
constexpr std::string_view kIfValue = "if value";

// For each possible fourth character of a line, the condition groups that
// have a phrase with that character there: most groups are ruled out by it.
struct GroupsByFourthCharacter {
    // Bit sets of LinePattern groups, indexed by the byte at index 3 of a phrase.
    std::array<PatternSet, 256> groups{};
    template <size_t N>
    constexpr void add(LinePattern group, const SimplePhrase (&phrases)[N]) {
        for (const SimplePhrase& p : phrases) groups[static_cast<unsigned char>(p.phrase[3])] |= pattern_bit(group);
    }
    template <size_t N>
    constexpr void add(LinePattern group, const ComparedPhrase (&phrases)[N]) {
        for (const ComparedPhrase& p : phrases) groups[static_cast<unsigned char>(p.phrase[3])] |= pattern_bit(group);
    }
};

// Each phrase adds its group under its fourth character: "n" collects the bump, heading/shield and
// no-ammo groups ("if not bump", "if not facing", "if no ammo"), while "v" names IfValue alone.
constexpr GroupsByFourthCharacter make_groups() {
    GroupsByFourthCharacter g;
    g.add(LinePattern::ReadyCondition, kReady);
    g.add(LinePattern::BumpCondition, kBump);
    g.groups[static_cast<unsigned char>(kIfValue[3])] |= pattern_bit(LinePattern::IfValue);
    g.add(LinePattern::HeadingShieldCondition, kHeadingShield);
    g.add(LinePattern::HeadingShieldCondition, kCoordinates);
    g.add(LinePattern::AmountCondition, kAmounts);
    g.add(LinePattern::AmountCondition, kRandom);
    g.add(LinePattern::ScanCondition, kScan);
    g.add(LinePattern::NoAmmoCondition, kNoAmmo);
    return g;
}

constexpr GroupsByFourthCharacter kGroups = make_groups();

}  // namespace

// Both orders of the two-character operators are accepted, ">=" and "=>" alike; anything else, an
// empty word included, gives Never.
ValueComparison value_comparison(std::string_view op) {
    using C = ValueComparison;
    if (op == ">") return C::Greater;
    if (op == "<") return C::Less;
    if (op == "=") return C::Equal;
    if (op == "<>") return C::Unequal;
    if (op == ">=" || op == "=>") return C::AtLeast;
    if (op == "<=" || op == "=<") return C::AtMost;
    return C::Never;
}

// A line may match several groups, and every match is returned. Lines under 4 characters, or whose
// fourth character starts no phrase, give 0 before any text is compared.
PatternSet condition_patterns(std::string_view line) {
    if (line.size() < 4) return 0;
    const PatternSet candidates = kGroups.groups[static_cast<unsigned char>(line[3])];
    if (candidates == 0) return 0;
    using P = LinePattern;
    PatternSet found = 0;
    auto test = [&](P group, bool matches) {
        if (matches) found |= pattern_bit(group);
    };
    auto candidate = [&](P group) { return (candidates & pattern_bit(group)) != 0; };
    if (candidate(P::ReadyCondition)) test(P::ReadyCondition, any_phrase_begins(line, kReady));
    if (candidate(P::BumpCondition)) test(P::BumpCondition, any_phrase_begins(line, kBump));
    if (candidate(P::IfValue)) test(P::IfValue, line.starts_with(kIfValue));
    if (candidate(P::HeadingShieldCondition))
        test(P::HeadingShieldCondition,
             any_phrase_begins(line, kHeadingShield) || any_phrase_begins(line, kCoordinates));
    if (candidate(P::AmountCondition))
        test(P::AmountCondition, any_phrase_begins(line, kAmounts) || any_phrase_begins(line, kRandom));
    if (candidate(P::ScanCondition)) test(P::ScanCondition, any_phrase_begins(line, kScan));
    if (candidate(P::NoAmmoCondition)) test(P::NoAmmoCondition, any_phrase_begins(line, kNoAmmo));
    return found;
}

ConditionTest ready_conditions(const BattleContext& ctx, std::string_view line) {
    return test_simple(ctx, line, kReady);
}

ConditionTest bump_conditions(const BattleContext& ctx, std::string_view line) {
    return test_simple(ctx, line, kBump);
}

// The first table that matches decides; the coordinate phrases are only tried when no simple
// phrase begins the line.
ConditionTest heading_shield_conditions(const BattleContext& ctx, std::string_view line) {
    ConditionTest t = test_simple(ctx, line, kHeadingShield);
    return t.result != Result::NoMatch ? t : test_compared(ctx, line, kCoordinates);
}

// The compared amount phrases come first, and the random phrases are the fallback.
ConditionTest amount_conditions(const BattleContext& ctx, std::string_view line) {
    ConditionTest t = test_compared(ctx, line, kAmounts);
    return t.result != Result::NoMatch ? t : test_simple(ctx, line, kRandom);
}

ConditionTest scan_conditions(const BattleContext& ctx, std::string_view line) {
    return test_simple(ctx, line, kScan);
}

ConditionTest no_ammo_condition(const BattleContext& ctx, std::string_view line) {
    return test_simple(ctx, line, kNoAmmo);
}

// "if value" a op b "then" command: the line, with a blank appended, is split
// at every blank, so an empty operand keeps the following words in place.
ConditionTest if_value(BattleContext& ctx, std::string_view line) {
    // Past this prefix the result is always Met or NotMet, never NoMatch.
    if (!line.starts_with(kIfValue)) return {};
    BattleState& st = ctx.state;
    int n = 0;
    size_t start = 0;
    size_t commandStart = line.size();
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != ' ') continue;
        // words is filled from index 1; once kWordLimit words are stored, any further word throws
        // LineFailure.
        if (n == kWordLimit) throw LineFailure("too many words");
        st.words[++n].assign(line.substr(start, i - start));
        // Word 6 ends at the blank after "then", so in "if value 3 < 5 then fire" the command
        // starts at "fire". With fewer than six words commandStart stays at the line's end, which
        // gives an empty command.
        if (n == 6) commandStart = std::min(i + 1, line.size());
        start = i + 1;
    }
    st.wordCount = static_cast<int16_t>(n);
    auto word = [&](int k) -> std::string_view {
        return k <= n ? std::string_view(st.words[k]) : std::string_view();
    };
    ConditionTest t;
    // Words 3 and 5 are the operands and word 4 the operator; a missing word reads as empty text.
    t.result =
        value_holds(value_comparison(word(4)), leading_number(word(3)), leading_number(word(5))) ? Result::Met
                                                                                                : Result::NotMet;
    t.commandStart = commandStart;
    return t;
}

}  // namespace mandibax
