#!/usr/bin/env python3
"""Synthesises the battle's sound cues as wave files.

Every sound is built sample by sample from oscillators, seeded noise,
filters and envelopes, so the same source always gives the same bytes.
Output: mono, 16-bit PCM, 22050 Hz, each file normalised to a -1 dBFS peak.

Usage: make_sounds.py OUTPUT_FOLDER
  writes boom.wav, flag.wav, shoot.wav, onebug.wav, somebugs.wav,
  manybugs.wav and death.wav.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK_DBFS = -1.0
TAU = 2.0 * math.pi


# ----------------------------------------------------------------- building blocks

class Filter:
    """State-variable filter in trapezoidal form: stays stable however fast
    the cutoff sweeps, which the explosion relies on."""

    def __init__(self, resonance=0.7):
        self.k = 1.0 / resonance
        self.ic1 = 0.0
        self.ic2 = 0.0

    def step(self, x, cutoff):
        g = math.tan(math.pi * min(cutoff, RATE * 0.45) / RATE)
        a1 = 1.0 / (1.0 + g * (g + self.k))
        a2 = g * a1
        a3 = g * a2
        v3 = x - self.ic2
        v1 = a1 * self.ic1 + a2 * v3
        v2 = self.ic2 + a2 * self.ic1 + a3 * v3
        self.ic1 = 2.0 * v1 - self.ic1
        self.ic2 = 2.0 * v2 - self.ic2
        return v2, v1, x - self.k * v1 - v2  # low, band, high


def glide(start, end, t, time_constant):
    """Exponential approach from start to end, as pitch drops and sweeps do."""
    return end + (start - end) * math.exp(-t / time_constant)


def attack_decay(t, attack, decay):
    if t < 0.0:
        return 0.0
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def hold_release(t, attack, hold, release):
    """Rises over attack, stays up until hold, then fades over release."""
    if t < 0.0:
        return 0.0
    if t < attack:
        return t / attack
    if t < hold:
        return 1.0
    return math.exp(-(t - hold) / release)


def horn(phase, brightness):
    """A brass-like tone: a sine driven into saturation, brighter when louder."""
    drive = 0.5 + 1.8 * brightness
    return math.tanh(drive * math.sin(phase)) / math.tanh(drive)


class Voice:
    """A pitched voice whose frequency may change every sample."""

    def __init__(self):
        self.phase = 0.0

    def advance(self, frequency):
        self.phase += TAU * frequency / RATE
        if self.phase > TAU:
            self.phase -= TAU
        return self.phase


def note_hz(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


# ----------------------------------------------------------------- the sounds

def boom(rng):
    """Explosion: a pitch-dropping thump under noise whose low-pass closes,
    with a sprinkle of debris crackle."""
    n = int(1.5 * RATE)
    rumble = Filter(0.9)
    debris = Filter(2.0)
    thump = Voice()
    out = []
    for i in range(n):
        t = i / RATE
        noise = rng.random() * 2.0 - 1.0
        low, _, _ = rumble.step(noise, glide(4000.0, 110.0, t, 0.09))
        body = low * (0.75 * attack_decay(t, 0.003, 0.16) + 0.35 * attack_decay(t, 0.003, 0.55))
        sub = math.sin(thump.advance(glide(150.0, 38.0, t, 0.06))) * attack_decay(t, 0.002, 0.28)
        # Debris: sparse pops, rarer and softer as the blast dies away.
        fall = math.exp(-t / 0.25)
        spark = (rng.random() * 2.0 - 1.0) * fall if rng.random() < 0.015 * fall else 0.0
        _, crackle, _ = debris.step(spark, 1800.0)
        out.append(math.tanh(1.6 * (body * 1.4 + sub * 0.9 + crackle * 1.5)))
    return out


def chime_bell(out, start, hz, loudness):
    """Adds one struck bell: inharmonic partials, the high ones dying first."""
    # The second, slightly detuned fundamental beats against the first, which
    # gives the slow shimmer of a real bell.
    partials = [(1.0, 0.6, 0.9), (1.0018, 0.4, 0.9), (2.0, 0.45, 0.5), (2.76, 0.3, 0.32),
                (4.07, 0.18, 0.2), (5.4, 0.1, 0.12), (6.8, 0.05, 0.08)]
    first = int(start * RATE)
    for ratio, amplitude, decay in partials:
        step = TAU * hz * ratio / RATE
        if hz * ratio > RATE * 0.45:
            continue
        for i in range(first, len(out)):
            t = (i - first) / RATE
            envelope = attack_decay(t, 0.002, decay)
            if envelope < 1e-4 and t > 0.01:
                break
            out[i] += loudness * amplitude * envelope * math.sin(step * (i - first))


def flag(rng):
    """Flag taken: a rising three-bell chime (G, C, E) ringing out together."""
    del rng
    out = [0.0] * int(1.3 * RATE)
    for start, semitones, loudness in [(0.0, -2, 0.7), (0.085, 3, 0.8), (0.17, 7, 1.0)]:
        chime_bell(out, start, note_hz(semitones + 12), loudness)
    return out


def shoot(rng):
    """A shot: a fast falling zap over a hissing crack and a small kick."""
    n = int(0.38 * RATE)
    zap = Voice()
    kick = Voice()
    hiss = Filter(0.8)
    out = []
    for i in range(n):
        t = i / RATE
        tone = horn(zap.advance(glide(1500.0, 170.0, t, 0.045)), 0.8) * attack_decay(t, 0.001, 0.07)
        _, _, high = hiss.step(rng.random() * 2.0 - 1.0, 1800.0)
        crack = high * attack_decay(t, 0.0005, 0.022)
        low = math.sin(kick.advance(glide(180.0, 55.0, t, 0.03))) * attack_decay(t, 0.001, 0.05)
        out.append(0.55 * tone + 0.6 * crack + 0.8 * low)
    return out


def chirp(out, rng, start, loudness):
    """One insect chirp: a short warbling FM blip near 3 kHz."""
    first = int(start * RATE)
    length = int((0.035 + 0.03 * rng.random()) * RATE)
    base = 2200.0 + 1600.0 * rng.random()
    wings = 25.0 + 20.0 * rng.random()
    carrier = Voice()
    for i in range(length):
        if first + i >= len(out):
            break
        t = i / RATE
        hz = base * (1.0 + 0.12 * math.sin(TAU * wings * t))
        envelope = math.sin(math.pi * i / length) ** 2
        out[first + i] += loudness * envelope * math.sin(carrier.advance(hz))


def call(seconds, notes, chord_hold, chirps, rng, drum=False):
    """A start call: horn notes in order (start, semitones from A4, length),
    the last chord held, insect chirps scattered over it, and for the biggest
    call a drum hit under the first note."""
    out = [0.0] * int(seconds * RATE)
    for start, semitones, length in notes:
        voice = Voice()
        hz = note_hz(semitones)
        first = int(start * RATE)
        end = max(length, chord_hold - start) if chord_hold else length
        for i in range(first, len(out)):
            t = (i - first) / RATE
            envelope = hold_release(t, 0.025, end, 0.12)
            if t > end and envelope < 1e-4:
                break
            vibrato = 1.0 + 0.006 * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.2)
            # A short scoop up to pitch, as a player lips into the note.
            scoop = 1.0 - 0.03 * math.exp(-t / 0.025)
            out[i] += 0.32 * envelope * horn(voice.advance(hz * vibrato * scoop), envelope)
    # Take the edge off the top harmonics, as a bell of brass does.
    mellow = Filter(0.7)
    out = [mellow.step(s, 4500.0)[0] for s in out]
    for k in range(chirps):
        chirp(out, rng, 0.05 + rng.random() * (seconds - 0.3), 0.12 + 0.1 * rng.random())
    if drum:
        body = Filter(1.0)
        thump = Voice()
        for i in range(len(out)):
            t = i / RATE
            low, _, _ = body.step(rng.random() * 2.0 - 1.0, glide(2500.0, 200.0, t, 0.05))
            out[i] += (0.5 * low * attack_decay(t, 0.002, 0.12) +
                       0.7 * math.sin(thump.advance(glide(120.0, 45.0, t, 0.08))) * attack_decay(t, 0.002, 0.3))
    return out


def onebug(rng):
    """One unit: a two-note rising call (A, E) and a lone chirp."""
    return call(0.95, [(0.0, 0, 0.16), (0.17, 7, 0.55)], None, 2, rng)


def somebugs(rng):
    """Some units: a three-note call (A, C#, E) held as a chord, a few chirps."""
    return call(1.35, [(0.0, 0, 0.14), (0.15, 4, 0.14), (0.30, 7, 0.8)], 1.1, 7, rng)


def manybugs(rng):
    """Many units: a four-note fanfare onto a full A major chord over a drum,
    with a whole swarm chirping."""
    notes = [(0.0, -12, 0.12), (0.13, -8, 0.12), (0.26, -5, 0.12), (0.39, 0, 0.9),
             (0.39, 4, 0.9), (0.39, 7, 0.9), (0.39, -12, 0.9)]
    return call(1.9, notes, 1.55, 28, rng, drum=True)


def death(rng):
    """A unit dies: a buzzing wail falling away, crackling out."""
    n = int(1.4 * RATE)
    wail = Voice()
    fizz = Filter(1.5)
    sputter = target = 0.0
    out = []
    for i in range(n):
        t = i / RATE
        hz = glide(560.0, 60.0, t, 0.45) * (1.0 + 0.02 * math.sin(TAU * 7.0 * t) * t)
        buzz = 0.6 + 0.4 * math.sin(TAU * glide(45.0, 12.0, t, 0.5) * t)
        tone = horn(wail.advance(hz), 0.7) * buzz * hold_release(t, 0.01, 0.35, 0.35)
        _, band, _ = fizz.step(rng.random() * 2.0 - 1.0, glide(3000.0, 400.0, t, 0.4))
        # The fizz sputters: its level jumps every few milliseconds.
        if i % 90 == 0:
            target = 0.05 + 0.3 * rng.random() ** 2
        sputter += 0.05 * (target - sputter)
        crackle = band * sputter * attack_decay(t, 0.005, 0.45)
        out.append(0.8 * tone + crackle)
    return out


SOUNDS = [("boom.wav", boom), ("flag.wav", flag), ("shoot.wav", shoot), ("onebug.wav", onebug),
          ("somebugs.wav", somebugs), ("manybugs.wav", manybugs), ("death.wav", death)]


# ----------------------------------------------------------------- output

def finish(samples):
    """Short fades against clicks at either end, then scale to the peak."""
    fade = int(0.004 * RATE)
    samples = list(samples)
    for i in range(min(fade, len(samples))):
        samples[i] *= i / fade
        samples[-1 - i] *= i / fade
    peak = max(abs(s) for s in samples)
    scale = 32767.0 * 10.0 ** (PEAK_DBFS / 20.0) / peak
    return [int(round(s * scale)) for s in samples]


def write_wave(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for seed, (name, make) in enumerate(SOUNDS, start=1):
        write_wave(os.path.join(folder, name), finish(make(random.Random(seed))))


if __name__ == "__main__":
    main()
