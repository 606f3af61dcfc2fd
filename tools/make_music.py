#!/usr/bin/env python3
"""Writes the game's music as Standard MIDI Files (format 1, General MIDI).

Each piece is a score in this file: a chord chart and melody lines per
section, and an arrangement that turns the chords into pads, arpeggios,
bass lines and drum grooves. Every piece ends on a bar line with the
harmony it opens with, so the player can loop it by starting it again.

Usage: make_music.py OUTPUT_FOLDER
  writes bugtitle.mid, bugdream.mid, carapace.mid, hivemind.mid, rush.mid.

Melody notation: tokens such as "c#5q." (pitch, octave, length) or "rh"
(rest); lengths w h q e s (whole .. sixteenth), "." makes one dotted, "+"
joins lengths ("h+e"). "|" marks a bar line and is checked. Chords: "Dm7",
"Fmaj7", "G/F", "Bb", bars apart by "|", two chords in one bar share it.
"""
import itertools
import os
import random
import re
import struct
import sys

PPQ = 480

# General MIDI programs, numbered 1..128 as the standard lists them.
GM = {
    "vibraphone": 12, "overdriven guitar": 30, "distortion guitar": 31, "picked bass": 35,
    "fretless bass": 36, "synth bass": 40, "contrabass": 44, "harp": 47, "timpani": 48,
    "strings": 49, "slow strings": 50, "choir": 53, "trumpet": 57, "brass section": 62,
    "french horn": 61, "flute": 74, "square lead": 81, "saw lead": 82, "warm pad": 90,
    "polysynth pad": 91,
}

# General MIDI percussion keys (channel 10).
DRUM_KEYS = {
    "kick": 36, "side": 37, "snare": 38, "clap": 39, "floor": 41, "chh": 42, "phh": 44,
    "low": 45, "ohh": 46, "mid": 47, "crash": 49, "high": 50, "ride": 51, "tamb": 54,
    "shaker": 70,
}
DRUM_LEVELS = {"X": 118, "x": 96, "o": 72, "g": 44}

NOTE_NAMES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
LENGTHS = {"w": 4.0, "h": 2.0, "q": 1.0, "e": 0.5, "s": 0.25}

CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "sus4": (0, 5, 7), "sus2": (0, 2, 7), "6": (0, 4, 7, 9),
    "dim": (0, 3, 6),
}


# ----------------------------------------------------------------- notation

def pitch_class(name):
    pc = NOTE_NAMES[name[0].lower()]
    for accidental in name[1:]:
        pc += 1 if accidental == "#" else -1
    return pc % 12


class Chord:
    def __init__(self, symbol):
        m = re.fullmatch(r"([A-G][#b]?)(maj7|m7|m|7|6|sus4|sus2|dim|)(?:/([A-G][#b]?))?", symbol)
        if not m:
            raise ValueError("unknown chord " + symbol)
        self.symbol = symbol
        self.root = pitch_class(m.group(1))
        self.tones = [(self.root + i) % 12 for i in CHORD_SHAPES[m.group(2)]]
        self.bass = pitch_class(m.group(3)) if m.group(3) else self.root


def parse_chart(text, bar_length):
    """One list per bar of (offset, length, Chord)."""
    bars = []
    for bar in text.split("|"):
        symbols = bar.split()
        share = bar_length / len(symbols)
        bars.append([(k * share, share, Chord(s)) for k, s in enumerate(symbols)])
    return bars


def parse_length(text):
    total = 0.0
    for part in text.split("+"):
        m = re.fullmatch(r"([whqes])(\.?)", part)
        if not m:
            raise ValueError("bad length " + text)
        total += LENGTHS[m.group(1)] * (1.5 if m.group(2) else 1.0)
    return total


def parse_line(text, bar_length, transpose=0):
    """(offset, length, pitch or None) from a melody line; bar marks must fall
    on bar lines, and the line must fill whole bars."""
    notes = []
    position = 0.0
    for token in text.split():
        if token == "|":
            if position % bar_length:
                raise ValueError("bar mark at %.2f in: %s" % (position, text))
            continue
        m = re.fullmatch(r"(r|[a-g][#b]?)(\d?)([whqes.+]+)", token)
        if not m:
            raise ValueError("bad token " + token)
        length = parse_length(m.group(3))
        if m.group(1) != "r":
            pitch = 12 * (int(m.group(2)) + 1) + pitch_class(m.group(1)) + transpose
            notes.append((position, length, pitch))
        position += length
    if position % bar_length:
        raise ValueError("line does not fill whole bars: " + text)
    return notes, position


# ----------------------------------------------------------------- parts and styles

class Part:
    """One track: a channel, its instrument and its notes in quarter notes."""

    def __init__(self, name, channel, program, volume=100, pan=64, reverb=40, chorus=0,
                 legato=0.92, velocity=84):
        self.name = name
        self.channel = channel
        self.program = program
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.legato = legato
        self.velocity = velocity  # of its melody lines
        self.notes = []

    def add(self, start, length, pitch, velocity):
        self.notes.append((start, length, pitch, max(1, min(127, int(round(velocity))))))


class Bar:
    """What a style sees of one bar."""

    def __init__(self, start, length, chords, next_chord, index, section, rng):
        self.start = start
        self.length = length
        self.chords = chords
        self.next_chord = next_chord
        self.index = index
        self.section = section
        self.rng = rng

    @property
    def last(self):
        return self.index == self.section.bar_count - 1

    def chord_at(self, offset):
        for start, length, chord in self.chords:
            if start <= offset < start + length:
                return chord
        return self.chords[-1][2]

    def velocity(self, base):
        return base * self.section.dynamics + self.rng.uniform(-4.0, 4.0)


def voice(chord, previous, low, high, count):
    """Chord tones between low and high, close to the previous voicing so the
    voices move as little as they can."""
    needed = set(chord.tones if len(chord.tones) <= count else
                 [t for k, t in enumerate(chord.tones) if k != 2])
    candidates = [n for n in range(low, high + 1) if n % 12 in chord.tones]
    best, best_cost = None, None
    for combo in itertools.combinations(candidates, count):
        if combo[-1] - combo[0] > 19 or not needed <= {n % 12 for n in combo}:
            continue
        cost = sum(4 for a, b in zip(combo, combo[1:]) if b - a < 2)
        if previous:
            cost += sum(abs(a - b) for a, b in zip(combo, previous))
        else:
            cost += abs(sum(combo) / count - (low + high) / 2)
        if best_cost is None or cost < best_cost:
            best, best_cost = combo, cost
    return best


def held(low, high, count, velocity):
    """A pad holding each chord, voice-led from chord to chord."""
    state = {"previous": None}

    def play(part, bar):
        for offset, length, chord in bar.chords:
            notes = voice(chord, state["previous"], low, high, count)
            state["previous"] = notes
            for n in notes:
                part.add(bar.start + offset, length, n, bar.velocity(velocity))
    return play


def stabs(rhythm, low, high, count, velocity):
    """Chord hits: rhythm holds (offset, length, accent) per bar."""
    state = {"previous": None}

    def play(part, bar):
        for offset, length, accent in rhythm:
            chord = bar.chord_at(offset)
            notes = voice(chord, state["previous"], low, high, count)
            state["previous"] = notes
            for n in notes:
                part.add(bar.start + offset, length, n, bar.velocity(velocity + accent))
    return play


def chord_ladder(chord, low):
    """The chord's tones from low upwards over three octaves."""
    return [n for n in range(low, low + 37) if n % 12 in chord.tones]


def arpeggio(pattern, step, low, velocity, accent_every=None):
    """Runs through the chord tones by index; a pattern index counts ladder
    steps above the first chord tone at or over low."""
    def play(part, bar):
        steps = int(round(bar.length / step))
        for k in range(steps):
            offset = k * step
            ladder = chord_ladder(bar.chord_at(offset), low)
            pitch = ladder[pattern[k % len(pattern)]]
            lift = 12 if accent_every and k % accent_every == 0 else 0
            part.add(bar.start + offset, step, pitch, bar.velocity(velocity + lift))
    return play


def bass_degree(chord, next_chord, degree, low):
    root = low + (chord.bass - low) % 12
    fifth = low + (chord.root + 7 - low) % 12
    if fifth < root:
        fifth += 12
    if degree == "R":
        return root
    if degree == "8":
        return root + 12
    if degree == "5":
        return fifth
    if degree == "-5":
        return fifth - 12 if fifth - 12 >= low - 5 else fifth
    if degree == "3":
        third = chord.tones[1]
        return root + (third - chord.bass) % 12
    if degree == ">":
        # A chromatic step into the next chord's bass note.
        target = low + (next_chord.bass - low) % 12
        return target - 1 if target - 1 >= low else target + 1
    raise ValueError(degree)


def bass(rhythm, low=28, velocity=96):
    """A bass line: rhythm holds (offset, length, degree, accent) per bar; the
    approach degree ">" only sounds when the chord changes at the next bar."""
    def play(part, bar):
        for offset, length, degree, accent in rhythm:
            chord = bar.chord_at(offset)
            if degree == ">" and bar.next_chord.bass == chord.bass:
                degree = "5"
            pitch = bass_degree(chord, bar.next_chord, degree, low)
            part.add(bar.start + offset, length, pitch, bar.velocity(velocity + accent))
    return play


def drums(groove, fill=None, crash=True):
    """A drum groove: per instrument a string with one character per
    sixteenth (X accent, x hit, o soft, g ghost, . rest). The fill replaces
    the groove in a section's last bar; a crash marks each section's start."""
    def play(part, bar):
        pattern = fill if fill and bar.last and bar.section.fill else groove
        for name, steps in pattern.items():
            if len(steps) * 0.25 != bar.length:
                raise ValueError("drum line %s is not one bar long" % name)
            for k, hit in enumerate(steps):
                if hit != ".":
                    part.add(bar.start + k * 0.25, 0.25, DRUM_KEYS[name], bar.velocity(DRUM_LEVELS[hit]))
        if crash and bar.index == 0:
            part.add(bar.start, 1.0, DRUM_KEYS["crash"], bar.velocity(108))
    return play


def silent(part, bar):
    del part, bar


# ----------------------------------------------------------------- pieces

class Section:
    def __init__(self, name, chart, lines=None, styles=None, dynamics=1.0, fill=True):
        self.name = name
        self.chart = chart
        self.lines = lines or {}
        self.styles = styles or {}
        self.dynamics = dynamics
        self.fill = fill
        self.bar_count = 0


class Piece:
    def __init__(self, file, title, tempo, meter, key, parts, seed):
        self.file = file
        self.title = title
        self.tempo = tempo
        self.meter = meter  # (beats, note value)
        self.bar_length = meter[0] * 4.0 / meter[1]
        self.key = key  # (sharps or -flats, 1 for minor)
        self.parts = {p.name: p for p in parts}
        self.order = [p.name for p in parts]
        self.rng = random.Random(seed)
        self.length = 0.0
        self.markers = []
        self.first_chord = None
        self.last_chord = None

    def play(self, section):
        bars = parse_chart(section.chart, self.bar_length)
        section.bar_count = len(bars)
        self.markers.append((self.length, section.name))
        for name, line in section.lines.items():
            text, transpose = line if isinstance(line, tuple) else (line, 0)
            notes, length = parse_line(text, self.bar_length, transpose)
            if abs(length - len(bars) * self.bar_length) > 1e-9:
                raise ValueError("%s: line for %s is %.2f beats, the chart %d bars" %
                                 (section.name, name, length, len(bars)))
            part = self.parts[name]
            for offset, note_length, pitch in notes:
                accent = 8 if offset % self.bar_length == 0 else 0
                part.add(self.length + offset, note_length, pitch,
                         (part.velocity + accent) * section.dynamics + self.rng.uniform(-4.0, 4.0))
        for k, chords in enumerate(bars):
            next_chord = bars[k + 1][0][2] if k + 1 < len(bars) else chords[-1][2]
            bar = Bar(self.length + k * self.bar_length, self.bar_length, chords, next_chord, k,
                      section, self.rng)
            for name, style in section.styles.items():
                style(self.parts[name], bar)
        if self.first_chord is None:
            self.first_chord = bars[0][0][2]
        self.last_chord = bars[-1][-1][2]
        self.length += len(bars) * self.bar_length

    def seconds(self):
        return self.length * 60.0 / self.tempo


# Rhythm helpers for styles: (offset, length, accent) and bass (offset, length, degree, accent).
def quarters(count, length=0.9, accent_first=10):
    return [(k * 1.0, length, accent_first if k == 0 else 0) for k in range(count)]


def title_theme():
    """Fanfare for the title screen: C major, brass over strings, a march."""
    p = Piece("bugtitle.mid", "Title Theme", 116, (4, 4), (0, 0), [
        Part("trumpet", 0, GM["trumpet"], volume=124, pan=70, reverb=50, velocity=96),
        Part("brass", 1, GM["brass section"], volume=88, pan=44, reverb=50),
        Part("strings", 2, GM["strings"], volume=84, pan=84, reverb=70, velocity=92),
        Part("bass", 3, GM["contrabass"], volume=86, pan=58, reverb=30),
        Part("timpani", 4, GM["timpani"], volume=92, pan=64, reverb=50),
        Part("drums", 9, 1, volume=94, reverb=40),
    ], seed=11)
    march = {"kick": "x.......x.......", "snare": "..x.o.x...x.o.x.", "chh": "x...x...x...x..."}
    roll = {"kick": "x.......x.......", "snare": "x.x.x.x.xxxxXXXX"}
    march_bass = bass([(0, 0.9, "R", 8), (1, 0.9, "5", 0), (2, 0.9, "R", 4), (3, 0.9, ">", 0)], low=36)
    fanfare = [(0, 0.7, 20), (0.75, 0.25, 0), (1, 0.9, 10), (2, 1.9, 15)]
    hits = bass([(0, 0.5, "R", 20), (2, 0.5, "5", 0), (3, 0.25, "R", -10), (3.5, 0.25, "R", 0)], low=38)
    theme_a = ("g4e. g4s c5q e5q. d5e | d5h b4q g4q | a4e. a4s c5q e5q a5q | g5q. e5e f5h")
    p.play(Section("Intro", "C | Ab | Bb | C", styles={
        "brass": stabs(fanfare, 55, 76, 4, 92),
        "strings": held(55, 79, 4, 54),
        "bass": bass([(0, 0.7, "R", 10), (0.75, 0.25, "R", 0), (1, 0.9, "R", 0), (2, 2.0, "R", 8)], low=36),
        "timpani": bass([(0, 0.7, "R", 20), (0.75, 0.25, "R", 0), (1, 0.9, "R", 0), (2, 1.0, "R", 10)], low=38),
        "drums": drums({"snare": "X..x....xxxx....", "kick": "x.......x......."}, roll)}))
    p.play(Section("Theme", "C | G | Am | F | C | F | G | G", lines={
        "trumpet": theme_a + " | e5e. e5s g5q e5q. c5e | f5h a5q f5q | g5q. f5e e5q d5q | d5h. rq"},
        styles={"brass": held(48, 67, 3, 62), "strings": held(55, 76, 4, 42), "bass": march_bass,
                "drums": drums(march, roll)}))
    p.play(Section("Theme again", "C | G | Am | F | C | Dm | G | C", lines={
        "trumpet": theme_a + " | e5e. e5s g5q c6q. b5e | a5q. f5e d5q f5q | g5q. f5e d5q b4q | c5w"},
        styles={"brass": stabs([(0, 0.45, 10), (1.5, 0.45, 0), (2, 0.9, 5)], 48, 67, 3, 70),
                "strings": held(55, 79, 4, 48), "bass": march_bass, "timpani": hits,
                "drums": drums(march, roll)}, dynamics=1.05))
    p.play(Section("Song", "Am | F | C | G | Am | F | D | G", lines={
        "strings": "a4q c5q e5h | f5q. e5e c5h | e5q g5q c6q. b5e | b5h g5q d5q | "
                   "c5q e5q a5h | a5q. g5e f5q c5q | f#5h a5q f#5q | g5h d5q f5q"},
        styles={"brass": held(48, 67, 3, 56), "trumpet": silent,
                "bass": bass([(0, 1.9, "R", 4), (2, 1.9, "5", 0)], low=36),
                "drums": drums({"kick": "x.......x.......", "snare": "......g.....o.g.",
                                "ride": "x.x.x.x.x.x.x.x."},
                               {"kick": "x.......x.......", "snare": "x.x.x.x.x.x.xxXX"}, crash=False)},
        dynamics=0.9))
    p.play(Section("Finale", "C | G | Am | F | Ab | Bb | C | C", lines={
        "trumpet": theme_a + " | c6q. bb5e ab5q eb5q | d6q. c6e bb5q f5q | e5e. g5s c6h. | c6h. rq",
        "strings": (theme_a + " | c6q. bb5e ab5q eb5q | d6q. c6e bb5q f5q | e5e. g5s c6h. | c6h. rq", -12)},
        styles={"brass": stabs(fanfare, 52, 72, 4, 84), "bass": march_bass, "timpani": hits,
                "drums": drums(march, roll)}, dynamics=1.12))
    return p


def bug_dream():
    """Calm piece for the setup screen: a flute over harp in a slow 6/8."""
    p = Piece("bugdream.mid", "Bug Dream", 84, (6, 8), (0, 0), [
        Part("flute", 0, GM["flute"], volume=124, pan=72, reverb=80, velocity=98),
        Part("vibes", 1, GM["vibraphone"], volume=96, pan=50, reverb=80, velocity=92),
        Part("harp", 2, GM["harp"], volume=104, pan=40, reverb=70),
        Part("pad", 3, GM["warm pad"], volume=92, pan=80, reverb=90, chorus=40),
        Part("bass", 4, GM["fretless bass"], volume=86, pan=64, reverb=40),
        Part("drums", 9, 1, volume=108, reverb=60),
    ], seed=12)
    harp = arpeggio([0, 2, 3, 4, 5, 3], 0.5, 48, 62, accent_every=6)
    pad = held(52, 74, 4, 50)
    lilt = bass([(0, 1.4, "R", 6), (1.5, 1.0, "5", 0), (2.5, 0.45, "8", -8)], low=29)
    sway = drums({"kick": "x...........", "side": "......o.....", "ride": "o.g.g.o.g.g."},
                 {"kick": "x...........", "low": "......o.o...", "floor": "..........o.",
                  "ride": "o.g.g......."}, crash=False)
    verse = "Fmaj7 | G/F | Em7 | Am7 | Dm7 | Em7 | Fmaj7 | Gsus4 G"
    melody_a = ("c5e f5e a5e g5q. | f5e g5e b5e a5q. | g5q. e5e d5e b4e | c5h. | "
                "a4e d5e f5e a5q. | g5e b5e g5e e5q. | f5q. e5e c5e a4e | c5q. b4q.")
    p.play(Section("Intro", "Fmaj7 | G/F | Fmaj7 | G/F", styles={
        "harp": harp, "pad": pad, "bass": bass([(0, 2.9, "R", 0)], low=29),
        "drums": drums({"shaker": "o.g.g.o.g.g."}, crash=False)}, dynamics=0.85))
    p.play(Section("Drift", verse, lines={"flute": melody_a},
                   styles={"harp": harp, "pad": pad, "bass": lilt, "drums": sway}))
    p.play(Section("Drift higher", verse, lines={
        "flute": "c5e f5e a5e c6q. | b5e a5e g5e d5q. | e5q. g5e b5e d6e | c6q. a5q. | "
                 "f5e a5e c6e d6q. | b5q. g5e e5e g5e | a5h. | c6q. b5q."},
        styles={"harp": harp, "pad": pad, "bass": lilt, "drums": sway}, dynamics=1.05))
    p.play(Section("Night", "Am7 | Em7 | Fmaj7 | Cmaj7 | Dm7 | Am7 | Bbmaj7 | Gsus4", lines={
        "vibes": "e5q. a5q. | g5q. b5e a5e g5e | a5q. c6e a5e f5e | g5q. e5q. | "
                 "f5e e5e d5e a5q. | c6q. b5e a5e e5e | d6q. a5q. | g5h."},
        styles={"harp": arpeggio([0, 1, 2, 3, 2, 1], 0.5, 48, 56), "pad": pad,
                "bass": bass([(0, 2.9, "R", 0)], low=29),
                "drums": drums({"ride": "o.....o.....", "shaker": "g.g.g.g.g.g."}, crash=False)},
        dynamics=0.9))
    p.play(Section("Drift home", verse, lines={"flute": melody_a, "vibes": melody_a},
                   styles={"harp": harp, "pad": pad, "bass": lilt, "drums": sway}))
    p.play(Section("Outro", "Fmaj7 | G/F | Em7 | Fmaj7", lines={
        "flute": "c6h. | b5h. | g5h. | a5q. rq."},
        styles={"harp": harp, "pad": pad, "bass": bass([(0, 2.9, "R", 0)], low=29),
                "drums": drums({"shaker": "o.g.g.o.g.g."}, crash=False)}, dynamics=0.85))
    return p


def carapace_march():
    """Battle march in D minor: horn tune over driving string ostinato."""
    p = Piece("carapace.mid", "Carapace March", 120, (4, 4), (-1, 1), [
        Part("horn", 0, GM["french horn"], volume=108, pan=60, reverb=60),
        Part("strings", 1, GM["strings"], volume=76, pan=84, reverb=50, legato=0.5),
        Part("choir", 2, GM["choir"], volume=86, pan=40, reverb=80),
        Part("brass", 3, GM["brass section"], volume=86, pan=74, reverb=60),
        Part("bass", 4, GM["contrabass"], volume=100, pan=60, reverb=30),
        Part("timpani", 5, GM["timpani"], volume=96, pan=64, reverb=50),
        Part("drums", 9, 1, volume=96, reverb=40),
    ], seed=13)
    ostinato = arpeggio([0, 0, 2, 0, 3, 0, 2, 1], 0.5, 50, 74, accent_every=4)
    march = {"kick": "x.......x.......", "snare": "x.gxg.x.x.gxX.x.", "chh": "x.x.x.x.x.x.x.x."}
    fill = {"kick": "x.......x.......", "snare": "x.x.x.x.", "high": "........xx......",
            "mid": "..........xx....", "low": "............xx..", "floor": "..............xX"}
    fill["snare"] += "........"
    walk = bass([(0, 0.9, "R", 8), (1, 0.9, "R", 0), (2, 0.9, "5", 4), (3, 0.9, ">", 0)], low=38)
    boom = bass([(0, 0.5, "R", 16), (2.5, 0.25, "R", -8), (2.75, 0.25, "R", -4), (3, 0.5, "5", 4)], low=38)
    p.play(Section("Intro", "Dm | Dm | Bb | A", styles={
        "strings": ostinato, "bass": walk, "timpani": boom,
        "drums": drums({"snare": "x.gxg.x.x.gxX.x.", "kick": "x..............."}, fill)},
        dynamics=0.9))
    p.play(Section("March", "Dm | C | Bb | A | Dm | C | Bb A | Dm", lines={
        "horn": "d4e. d4s a4q a4e. g4s f4q | e4e. f4s g4q c4h | d4e. d4s bb4q bb4e. a4s g4q | a4h. e4q | "
                "d4e. d4s a4q d5q. c5e | c5e. bb4s a4q g4q e4q | f4q g4q e4q c#4q | d4h. rq"},
        styles={"strings": ostinato, "choir": held(50, 69, 3, 52), "bass": walk,
                "drums": drums(march, fill)}))
    p.play(Section("March higher", "Dm | C | Bb | A | Gm | Dm | E7 | A", lines={
        "horn": "d5e. d5s a5q a5e. g5s f5q | e5e. f5s g5q c5h | d5e. d5s bb5q bb5e. a5s g5q | a5h. e5q | "
                "g5e. f5s d5q bb4q d5q | f5e. e5s d5q a4h | g#4q b4q d5q e5q | e5h. rq"},
        styles={"strings": ostinato, "choir": held(50, 69, 3, 58), "bass": walk, "timpani": boom,
                "drums": drums(march, fill)}, dynamics=1.05))
    p.play(Section("Trenches", "Gm | Dm | Gm | A | Bb | F | Gm | A", lines={
        "horn": "bb4h. a4q | a4h f4h | g4q. a4e bb4q d5q | c#5h. a4q | "
                "d5h. f5q | f5q. e5e c5h | d5q. c5e bb4q g4q | a4w"},
        styles={"strings": arpeggio([0, 2, 1, 2], 0.5, 55, 64), "choir": held(52, 72, 4, 60),
                "bass": bass([(0, 1.9, "R", 4), (2, 1.9, "R", 0)], low=38),
                "drums": drums({"kick": "x.......x.......", "low": "....o.......o...",
                                "floor": "x.......x.o.....", "snare": "..........g....g"},
                               fill, crash=False)}, dynamics=0.88))
    p.play(Section("Charge", "Bb | C | D | A", lines={
        "horn": "f4e. f4s bb4q d5h | g4e. g4s c5q e5h | a4e. a4s d5q f#5h | e5q c#5q a4q e5q"},
        styles={"strings": ostinato, "brass": stabs([(0, 0.7, 15), (0.75, 0.25, 0), (1, 0.9, 5)], 50, 70, 3, 86),
                "bass": walk, "timpani": boom,
                "drums": drums({"kick": "x...x...x...x...", "snare": "xxx.xxx.xxx.xxxX", "chh": "x.x.x.x.x.x.x.x."},
                               fill)}, dynamics=1.1))
    p.play(Section("March home", "Dm | C | Bb | A | Dm | C | Bb A | Dm", lines={
        "horn": "d5e. d5s a5q a5e. g5s f5q | e5e. f5s g5q c5h | d5e. d5s bb5q bb5e. a5s g5q | a5h. e5q | "
                "d5e. d5s a5q d6q. c6e | c6e. bb5s a5q g5q e5q | f5q g5q e5q c#5q | d5h. rq"},
        styles={"strings": ostinato, "choir": held(50, 69, 3, 62),
                "brass": stabs([(0, 0.7, 10), (2, 0.45, 0)], 50, 70, 3, 72), "bass": walk, "timpani": boom,
                "drums": drums(march, fill)}, dynamics=1.12))
    return p


def hive_mind():
    """Electronic battle piece in E minor: saw lead over a running arpeggio."""
    p = Piece("hivemind.mid", "Hive Mind", 132, (4, 4), (1, 1), [
        Part("lead", 0, GM["saw lead"], volume=100, pan=64, reverb=50, chorus=30),
        Part("arp", 1, GM["square lead"], volume=92, pan=44, reverb=60, legato=0.6),
        Part("pad", 2, GM["polysynth pad"], volume=86, pan=84, reverb=80, chorus=60),
        Part("bass", 3, GM["synth bass"], volume=84, pan=64, reverb=10, legato=0.8),
        Part("drums", 9, 1, volume=96, reverb=30),
    ], seed=14)
    arp = arpeggio([0, 1, 2, 3, 4, 3, 2, 1], 0.25, 52, 60, accent_every=4)
    pulse = bass([(k * 0.5, 0.45, "R" if k % 4 != 3 else "8", 10 if k % 2 == 0 else -6) for k in range(7)] +
                 [(3.5, 0.45, ">", 0)], low=28)
    groove = {"kick": "x...x...x...x...", "clap": "....x.......x...", "chh": "xxoxxxoxxxoxxxox",
              "ohh": "..x...x...x...x."}
    fill = {"kick": "x...x...x...x...", "clap": "....x.......x...", "snare": "........x.x.xxXX",
            "chh": "xxoxxxoxxxox...."}
    p.play(Section("Intro", "Em | F/E | Em | F/E", styles={
        "arp": arp, "bass": bass([(k * 0.5, 0.45, "R", 0) for k in range(8)], low=28),
        "drums": drums({"kick": "x...x...x...x...", "chh": "..x...x...x...x."}, fill)}, dynamics=0.9))
    verse = "Em | C | D | Em | Em | C | Am | B7"
    p.play(Section("Swarm", verse, lines={
        "lead": "e5q. g5e b5q a5e g5e | e5q. g5e c6h | b5e a5e f#5q d5q f#5q | e5h. rq | "
                "e5e e5e g5e b5e e6q d6q | c6q. b5e g5q e5q | a5q. c6e b5q a5q | f#5q d#5q b4h"},
        styles={"arp": arp, "pad": held(52, 72, 4, 52), "bass": pulse, "drums": drums(groove, fill)}))
    p.play(Section("Swarm answers", verse, lines={
        "lead": "b5q. a5e g5q f#5e e5e | g5q. e5e c5h | d5e f#5e a5q d6q c6q | b5h. rq | "
                "e6e d6e b5e g5e e5q g5q | c6e b5e g5e e5e c5h | e5q. a5e c6q e6q | d#5h. f#5q"},
        styles={"arp": arp, "pad": held(52, 72, 4, 56), "bass": pulse, "drums": drums(groove, fill)},
        dynamics=1.05))
    p.play(Section("Queen", "Am | Em | F | C | Am | Em | F | B7", lines={
        "lead": "a5h. c6q | b5h g5h | a5q. g5e f5q c5q | e5w | "
                "e5q a5q c6q e6q | d6q. b5e g5h | f6q. e6e c6q a5q | b5h a5q f#5q"},
        styles={"arp": arpeggio([0, 2, 4, 2], 0.25, 52, 56), "pad": held(55, 76, 4, 62),
                "bass": bass([(0, 1.4, "R", 8), (1.5, 0.45, "R", 0), (2, 1.4, "5", 4), (3.5, 0.45, ">", 0)], low=28),
                "drums": drums({"kick": "x.....x...x.....", "clap": "....x.......x...", "ride": "x.x.x.x.x.x.x.x."},
                               fill)}))
    p.play(Section("Hum", "Em | F/E | Em | F/E", styles={
        "arp": arp, "pad": held(52, 72, 4, 48), "bass": bass([(0, 3.9, "R", 0)], low=28),
        "drums": drums({"chh": "x.x.x.x.x.x.x.x.", "shaker": "oooooooooooooooo"},
                       {"chh": "x.x.x.x.x.x.x.x.", "snare": "o.o.o.o.x.x.xxXX"}, crash=False)},
        dynamics=0.85))
    p.play(Section("Swarm home", "Em | C | D | Em | Em | C | Am B7 | Em", lines={
        "lead": "e5q. g5e b5q a5e g5e | e5q. g5e c6h | b5e a5e f#5q d5q f#5q | e5h. rq | "
                "e5e e5e g5e b5e e6q d6q | c6q. b5e g5q e5q | a5q c6q b5q d#5q | e5h. rq"},
        styles={"arp": arp, "pad": held(52, 72, 4, 58), "bass": pulse, "drums": drums(groove, fill)},
        dynamics=1.08))
    return p


def mandible_rush():
    """Fast battle piece in A minor: galloping guitars and rock drums."""
    p = Piece("rush.mid", "Mandible Rush", 152, (4, 4), (0, 1), [
        Part("lead", 0, GM["overdriven guitar"], volume=124, pan=70, reverb=50, velocity=96),
        Part("rhythm", 1, GM["distortion guitar"], volume=78, pan=40, reverb=30, legato=0.7),
        Part("strings", 2, GM["slow strings"], volume=86, pan=88, reverb=80),
        Part("bass", 3, GM["picked bass"], volume=88, pan=64, reverb=10, legato=0.8),
        Part("drums", 9, 1, volume=90, reverb=30),
    ], seed=15)
    gallop = []
    for beat in range(4):
        gallop += [(beat, 0.45, 10 if beat % 2 == 0 else 4), (beat + 0.5, 0.22, -8), (beat + 0.75, 0.22, -6)]
    power = stabs(gallop, 40, 57, 3, 82)
    bass_gallop = bass([(o, l, "R", a) for o, l, a in gallop], low=28)
    rock = {"kick": "x.xx....x.xx....", "snare": "....x.......x...", "chh": "x.x.x.x.x.x.x.x."}
    fill = {"kick": "x.xx....x.......", "snare": "....x...x.x.", "high": "............xx..",
            "floor": "..............xX"}
    fill["snare"] += "...."
    p.play(Section("Intro", "Am | F | G | E", styles={
        "rhythm": power, "bass": bass_gallop, "drums": drums(rock, fill)}, dynamics=0.92))
    p.play(Section("Charge", "Am | F | G | Am | Am | F | G | E", lines={
        "lead": "a4q c5q e5q. d5e | c5q a4q f4h | g4q b4q d5q. c5e | b4q c5q a4h | "
                "e5q a5q g5q. e5e | f5q e5q c5h | d5q g5q f5q. d5e | e5w"},
        styles={"rhythm": power, "bass": bass_gallop, "strings": held(52, 72, 3, 50),
                "drums": drums(rock, fill)}))
    p.play(Section("Charge again", "Am | F | G | Am | Dm | F | E | E", lines={
        "lead": "a4q c5q e5q. d5e | c5q a4q f4h | g4q b4q d5q. f5e | e5h. rq | "
                "f5q. e5e d5q a4q | c5q. d5e c5q a4q | g#4q b4q e5q g#5q | e5w"},
        styles={"rhythm": power, "bass": bass_gallop, "strings": held(52, 72, 3, 54),
                "drums": drums(rock, fill)}, dynamics=1.04))
    p.play(Section("Climb", "F | G | Am | Am | F | G | E | E", lines={
        "lead": "a5h g5q f5q | g5h d5q b4q | c5q. d5e e5q a5q | a5h. g5q | "
                "f5q. e5e f5q a5q | g5q. f5e d5q b4q | g#5h e5h | b5h. rq"},
        styles={"rhythm": power, "bass": bass_gallop, "strings": held(55, 76, 4, 62),
                "drums": drums({"kick": "x.xx....x.xx....", "snare": "....x.......x...",
                                "ride": "x.x.x.x.x.x.x.x."}, fill)}, dynamics=1.08))
    p.play(Section("Breakdown", "Dm | Am | Dm | E | Dm | Am | F | E", lines={
        "lead": "d5w | c5h e5h | f5h. a5q | g#5w | "
                "a5q. f5e d5q f5q | e5q. c5e a4h | c5q. d5e f5q a5q | g#5h b5h"},
        styles={"rhythm": stabs([(0, 1.9, 10), (2.5, 1.4, 0)], 40, 57, 3, 76),
                "bass": bass([(0, 1.9, "R", 6), (2.5, 1.4, "R", 0)], low=28),
                "strings": held(55, 76, 4, 66),
                "drums": drums({"kick": "x.........x.....", "snare": "........x.......",
                                "chh": "x...x...x...x..."},
                               {"kick": "x.........x.....", "snare": "........x.x.xxXX"})}, dynamics=0.9))
    p.play(Section("Charge home", "Am | F | G | Am | Dm | F | E | Am", lines={
        "lead": "a4q c5q e5q. d5e | c5q a4q f4h | g4q b4q d5q. c5e | b4q c5q a4h | "
                "d5q f5q a5q. g5e | f5q e5q c5h | b4q e5q g#5q b5q | a5h. rq"},
        styles={"rhythm": power, "bass": bass_gallop, "strings": held(52, 72, 3, 56),
                "drums": drums(rock, fill)}, dynamics=1.1))
    p.play(Section("Outro", "Am | F | E | Am", styles={
        "rhythm": power, "bass": bass_gallop, "strings": held(52, 72, 3, 50),
        "drums": drums(rock, fill)}))
    return p


PIECES = [title_theme, bug_dream, carapace_march, hive_mind, mandible_rush]


# ----------------------------------------------------------------- file writer

def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def meta(kind, data):
    return b"\xff" + bytes([kind]) + vlq(len(data)) + data


def track_chunk(events, end):
    """events: (tick, order, bytes); order puts set-up before note-offs before
    note-ons at one tick, so a repeated note is never cut by its predecessor."""
    body = bytearray()
    now = 0
    for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += vlq(tick - now) + data
        now = tick
    body += vlq(end - now) + meta(0x2F, b"")
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def ticks(quarters):
    return int(round(quarters * PPQ))


def conductor(piece, end):
    beats, value = piece.meter
    click = 24 * 4 // value * (3 if value == 8 else 1)
    events = [
        (0, 0, meta(0x03, piece.title.encode("ascii"))),
        (0, 0, meta(0x58, bytes([beats, value.bit_length() - 1, click, 8]))),
        (0, 0, meta(0x59, struct.pack(">bB", piece.key[0], piece.key[1]))),
        (0, 0, meta(0x51, (60000000 // piece.tempo).to_bytes(3, "big"))),
    ]
    events += [(ticks(at), 0, meta(0x06, name.encode("ascii"))) for at, name in piece.markers]
    return track_chunk(events, end)


def part_chunk(part, end):
    ch = part.channel
    events = [(0, 0, meta(0x03, part.name.encode("ascii")))]
    for control, value in [(121, 0), (7, part.volume), (10, part.pan), (91, part.reverb), (93, part.chorus)]:
        events.append((0, 0, bytes([0xB0 | ch, control, value])))
    events.append((0, 0, bytes([0xC0 | ch, part.program - 1])))
    by_pitch = {}
    for start, length, pitch, velocity in sorted(part.notes):
        by_pitch.setdefault(pitch, []).append([ticks(start), ticks(start + length * part.legato), velocity])
    for pitch, notes in by_pitch.items():
        for note, following in zip(notes, notes[1:] + [None]):
            on, off, velocity = note
            # A note never overlaps the next of its pitch nor sounds past the loop point.
            off = min(off, following[0] if following else end, end)
            off = max(off, on + 1)
            events.append((on, 2, bytes([0x90 | ch, pitch, velocity])))
            events.append((off, 1, bytes([0x80 | ch, pitch, 64])))
    return track_chunk(events, end)


def write_midi(path, piece):
    end = ticks(piece.length)
    chunks = [conductor(piece, end)] + [part_chunk(piece.parts[n], end) for n in piece.order]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ)
    with open(path, "wb") as f:
        f.write(header + b"".join(chunks))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for make in PIECES:
        piece = make()
        # The loop restarts the piece from its first bar, so it must come home.
        if piece.last_chord.symbol != piece.first_chord.symbol:
            raise ValueError("%s ends on %s but opens on %s" %
                             (piece.file, piece.last_chord.symbol, piece.first_chord.symbol))
        if piece.seconds() <= 60.0:
            raise ValueError("%s lasts only %.1f s" % (piece.file, piece.seconds()))
        write_midi(os.path.join(folder, piece.file), piece)


if __name__ == "__main__":
    main()
