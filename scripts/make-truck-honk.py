#!/usr/bin/env python3
"""Synthesises resources/sounds/TruckHonk.wav: two short toots of a small truck horn.

Each toot is a two-note chord a major third apart, half square and half sawtooth,
built from band-limited harmonics (no aliasing), through a low-pass filter, with the
pitch sagging a little as the horn starts and stops. Standard library only, so the
sound can be re-made anywhere: python3 scripts/make-truck-honk.py [output.wav]
"""

import math
import pathlib
import struct
import sys
import wave

RATE = 48000
LOW_HZ = 370.0
HIGH_HZ = LOW_HZ * 2 ** (4 / 12)  # a major third up: about 466 Hz
LEAD_IN = 0.004
TOOTS = ((0.15, 1.0), (0.22, 0.92))  # (length s, level): the second a touch softer
GAP = 0.08
TAIL = 0.11  # silence after the last toot, so the file ends cleanly
FADE_IN = 0.005
FADE_OUT = 0.040
SAG = 0.035  # fraction the pitch sags at each end of a toot
SAG_IN = 0.025  # seconds the pitch takes to settle after the start
SAG_OUT = 0.050  # seconds over which it sags before the end
CUTOFF_HZ = 2500.0
HARMONIC_LIMIT_HZ = 9000.0
PEAK_DBFS = -3.0


def pitch_factor(t, length):
    """1 in the middle of a toot, a little flat at each end (eased)."""
    start = max(0.0, 1.0 - t / SAG_IN)
    end = max(0.0, 1.0 - (length - t) / SAG_OUT)
    return 1.0 - SAG * (start * start + end * end)


def envelope(t, length):
    rise = min(1.0, t / FADE_IN)
    fall = min(1.0, (length - t) / FADE_OUT)
    return max(0.0, min(rise, 0.5 - 0.5 * math.cos(math.pi * fall)))


def voice(phase, base_hz):
    """Half square, half sawtooth at the phase (in cycles), summed to the harmonic limit."""
    total = 0.0
    count = int(HARMONIC_LIMIT_HZ / base_hz)
    for k in range(1, count + 1):
        s = math.sin(2 * math.pi * k * phase) / k
        total += 0.5 * s * (2 if k % 2 else 0)  # square: odd harmonics only
        total += 0.5 * s  # sawtooth: every harmonic
    return total


def toot(length):
    samples = []
    phase_low = phase_high = 0.0
    for n in range(int(length * RATE)):
        t = n / RATE
        bend = pitch_factor(t, length)
        phase_low += LOW_HZ * bend / RATE
        phase_high += HIGH_HZ * bend / RATE
        mix = voice(phase_low, LOW_HZ) + 0.85 * voice(phase_high, HIGH_HZ)
        samples.append(mix * envelope(t, length))
    return samples


def low_pass(samples, cutoff):
    """Two cascaded Butterworth biquads (4th order), run forwards."""
    w = 2 * math.pi * cutoff / RATE
    alpha = math.sin(w) / (2 * (1 / math.sqrt(2)))
    cos_w = math.cos(w)
    a0 = 1 + alpha
    b0 = b2 = (1 - cos_w) / 2 / a0
    b1 = (1 - cos_w) / a0
    a1 = -2 * cos_w / a0
    a2 = (1 - alpha) / a0
    for _ in range(2):
        x1 = x2 = y1 = y2 = 0.0
        out = []
        for x in samples:
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y)
        samples = out
    return samples


def honk():
    samples = [0.0] * int(LEAD_IN * RATE)
    for index, (length, level) in enumerate(TOOTS):
        if index:
            samples += [0.0] * int(GAP * RATE)
        samples += [level * s for s in toot(length)]
    samples += [0.0] * int(TAIL * RATE)
    samples = low_pass(samples, CUTOFF_HZ)
    peak = max(abs(s) for s in samples)
    gain = 10 ** (PEAK_DBFS / 20) / peak
    return [round(32767 * gain * s) for s in samples]


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    path = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "resources/sounds/TruckHonk.wav"
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in honk()))
    print(path)


if __name__ == "__main__":
    main()
