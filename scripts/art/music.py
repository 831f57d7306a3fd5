#!/usr/bin/env python3
"""The lobby's and the battle's music: a small composer of chords, bass, melody and drums in stereo.

Each tune is a loop of several eight-bar sections, a minute and more long, so that it can be heard for minutes before
it comes round again. The loop is a whole number of bars at the tempo its bank declares, so the bank's beats and
markers fall on the music; notes that ring past the loop's end wrap round to its start, so the loop joins without a
click. The tunes are written as stereo WAV files and compressed by `oggenc` (vorbis-tools) into the content; the
output is stable for the same encoder.
"""
import math
import operator
import random
import struct
import subprocess
import tempfile
from pathlib import Path

RATE = 22050
TARGET_RMS = 10 ** (-15 / 20)

SCALE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORDS = {"C": (0, 4, 7), "Dm": (2, 5, 9), "Em": (4, 7, 11), "E": (4, 8, 11), "F": (5, 9, 0), "G": (7, 11, 2),
          "Am": (9, 0, 4), "G7": (7, 11, 2, 5), "Fmaj7": (5, 9, 0, 4), "Cmaj7": (0, 4, 7, 11), "Am7": (9, 0, 4, 7)}


def hz(midi):
    return 440 * 2 ** ((midi - 69) / 12)


def low_pass(samples, cutoff):
    alpha = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    last, out = 0.0, []
    for value in samples:
        last += alpha * (value - last)
        out.append(last)
    return out


class Instruments:
    """Notes rendered once and kept, since a tune plays the same few notes again and again."""

    def __init__(self):
        self._kept = {}

    def _keep(self, key, make):
        if key not in self._kept:
            self._kept[key] = make()
        return self._kept[key]

    def pad(self, midi, seconds, detune):
        """A soft pair of detuned saws through a low-pass: one side of a chord's voice."""
        def make():
            count, out = int(seconds * RATE), []
            frequency = hz(midi) * 2 ** (detune / 1200)
            phase, second = 0.0, 0.37
            for i in range(count):
                t = i / RATE
                phase = (phase + frequency / RATE) % 1.0
                second = (second + frequency * 1.003 / RATE) % 1.0
                envelope = min(1.0, t / 0.25) * min(1.0, (seconds - t) / 0.3)
                out.append((phase + second - 1.0) * envelope)
            return low_pass(low_pass(out, 900), 1800)
        return self._keep(("pad", midi, seconds, detune), make)

    def bass(self, midi, seconds):
        def make():
            count, out, phase = int(seconds * RATE), [], 0.0
            frequency = hz(midi)
            for i in range(count):
                t = i / RATE
                phase = (phase + frequency / RATE) % 1.0
                wave = (1.0 if phase < 0.5 else -1.0) * 0.5 + (4 * abs(phase - 0.5) - 1)
                out.append(wave * min(1.0, t / 0.004) * math.exp(-t / (seconds * 0.9)) * min(1.0, (seconds - t) / 0.01))
            return low_pass(low_pass(out, 500), 700)
        return self._keep(("bass", midi, seconds), make)

    def lead(self, midi, seconds):
        """A narrow pulse with a late vibrato: the tune's singing voice."""
        def make():
            count, out, phase = int(seconds * RATE), [], 0.0
            for i in range(count):
                t = i / RATE
                vibrato = 1 + 0.006 * min(1.0, max(0.0, t - 0.15) / 0.2) * math.sin(2 * math.pi * 5.5 * t)
                phase = (phase + hz(midi) * vibrato / RATE) % 1.0
                wave = (1.0 if phase < 0.3 else -0.43)
                envelope = min(1.0, t / 0.01) * (0.55 + 0.45 * math.exp(-t / 0.12)) * min(1.0, (seconds - t) / 0.03)
                out.append(wave * envelope)
            return low_pass(low_pass(out, 2600), 3500)
        return self._keep(("lead", midi, seconds), make)

    def pluck(self, midi, seconds):
        def make():
            count, out, phase = int(seconds * RATE), [], 0.0
            for i in range(count):
                t = i / RATE
                phase = (phase + hz(midi) / RATE) % 1.0
                out.append((4 * abs(phase - 0.5) - 1) * min(1.0, t / 0.002) * math.exp(-t / 0.09))
            return out
        return self._keep(("pluck", midi, seconds), make)

    def kick(self):
        def make():
            count, out, phase = int(0.32 * RATE), [], 0.0
            for i in range(count):
                t = i / RATE
                phase += (45 + 110 * math.exp(-t / 0.03)) / RATE
                out.append(math.sin(2 * math.pi * phase) * math.exp(-t / 0.11) * min(1.0, t / 0.001))
            return out
        return self._keep("kick", make)

    def snare(self):
        def make():
            generator = random.Random(7)
            count, out, last, phase = int(0.25 * RATE), [], 0.0, 0.0
            for i in range(count):
                t = i / RATE
                white = generator.uniform(-1, 1)
                last += 0.6 * (white - last)
                phase += 185 / RATE
                out.append((white - 0.5 * last) * 0.8 * math.exp(-t / 0.07)
                           + 0.5 * math.sin(2 * math.pi * phase) * math.exp(-t / 0.04))
            return out
        return self._keep("snare", make)

    def hat(self, open_):
        def make():
            generator = random.Random(11 if open_ else 13)
            count, out, last = int((0.2 if open_ else 0.06) * RATE), [], 0.0
            for i in range(count):
                white = generator.uniform(-1, 1)
                out.append((white - last) * 0.5 * math.exp(-(i / RATE) / (0.07 if open_ else 0.015)))
                last = white
            return out
        return self._keep(("hat", open_), make)


class Track:
    """A stereo loop of whole bars; what rings past its end comes in again at its start."""

    def __init__(self, tempo, bars):
        self.beat = 60 / tempo
        self.length = round(bars * 4 * self.beat * RATE)
        self.left = [0.0] * self.length
        self.right = [0.0] * self.length
        self.lead = [0.0] * self.length

    def add(self, samples, beat, gain=1.0, pan=0.0, bus=None):
        """Adds `samples` from `beat` on, panned from -1 (left) to 1 (right); a separate bus takes them unpanned."""
        angle = (pan + 1) * math.pi / 4
        targets = [(bus, gain)] if bus is not None else [(self.left, gain * math.cos(angle) * 1.41),
                                                         (self.right, gain * math.sin(angle) * 1.41)]
        start = round(beat * self.beat * RATE) % self.length
        for target, level in targets:
            scaled = [value * level for value in samples]
            done = 0
            while done < len(scaled):
                at = (start + done) % self.length
                piece = scaled[done:done + self.length - at]
                target[at:at + len(piece)] = map(operator.add, target[at:at + len(piece)], piece)
                done += len(piece)

    def echo(self, delay_left, delay_right, feedback):
        """Sends the lead bus to both sides with a different echo on each, so that the tune sounds wide."""
        for target, delay in ((self.left, delay_left), (self.right, delay_right)):
            shift = round(delay * self.beat * RATE)
            sent = list(self.lead)
            level = 1.0
            for _ in range(3):
                sent = sent[-shift:] + sent[:-shift]
                level *= feedback
                target[:] = map(lambda a, b, g=level: a + g * b, target, sent)
            target[:] = map(operator.add, target, self.lead)

    def finish(self):
        """Brings the loop to the target loudness, with a soft knee against the few peaks above it."""
        self.echo(0.75, 1.5, 0.3)
        energy = sum(v * v for v in self.left) + sum(v * v for v in self.right)
        scale = TARGET_RMS / math.sqrt(energy / (2 * self.length))

        def limit(value):
            value *= scale
            magnitude = abs(value)
            if magnitude <= 0.8:
                return value
            return math.copysign(0.8 + 0.12 * math.tanh((magnitude - 0.8) / 0.12), value)
        return [limit(v) for v in self.left], [limit(v) for v in self.right]


def voicing(chord, low=55):
    """The chord's notes as MIDI numbers, closely stacked from `low` up."""
    notes = []
    for pitch_class in CHORDS[chord]:
        note = low + (pitch_class - low) % 12
        notes.append(note)
    return sorted(notes)


def scale_notes(key_offset, low, high):
    major = [0, 2, 4, 5, 7, 9, 11]
    return [n for n in range(low, high + 1) if (n - key_offset) % 12 in major]


class Melody:
    """A melody of motifs over the chords: strong beats take a chord tone near the last note, the others step along
    the scale; each phrase's second half answers its first with the same rhythm, ending on the chord's root."""

    RHYTHMS = [
        [(0, 1.5), (1.5, 0.5), (2, 1), (3, 1)],
        [(0, 1), (1, 0.5), (1.5, 0.5), (2, 2)],
        [(0.5, 0.5), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1)],
        [(0, 2), (2, 1), (3, 0.5), (3.5, 0.5)],
        [(0, 0.5), (0.5, 0.5), (1, 0.5), (1.5, 1.5), (3, 1)],
        [(0, 3), (3, 1)],
    ]

    def __init__(self, seed, scale):
        self.random = random.Random(seed)
        self.scale = scale
        self.last = scale[len(scale) // 2]

    def nearest(self, choices):
        return min(choices, key=lambda n: (abs(n - self.last), self.random.random()))

    def bar(self, chord, rhythm, ending=False):
        tones = [n for n in self.scale if n % 12 in CHORDS[chord]]
        notes = []
        for index, (at, length) in enumerate(rhythm):
            if ending and index == len(rhythm) - 1:
                root = [n for n in self.scale if n % 12 == CHORDS[chord][0]]
                note = self.nearest(root)
            elif at == int(at) and int(at) % 2 == 0:
                near = [n for n in tones if 0 < abs(n - self.last) <= 7] or tones
                note = self.nearest(near) if self.random.random() < 0.6 else self.random.choice(near)
            else:
                place = self.scale.index(self.nearest(self.scale))
                step = self.random.choice([-2, -1, -1, 1, 1, 2])
                note = self.scale[max(0, min(len(self.scale) - 1, place + step))]
            notes.append((at, length, note))
            self.last = note
        return notes

    def phrase(self, chords, rhythms):
        """Eight bars: four bars of motifs, then the same rhythms answered with new notes."""
        first = [self.bar(chord, rhythms[i % len(rhythms)]) for i, chord in enumerate(chords[:4])]
        second = [self.bar(chord, rhythms[i % len(rhythms)], ending=i == 3) for i, chord in enumerate(chords[4:])]
        return first + second


def compose(tempo, key, sections, seed):
    """Renders the `sections` in order. Each is (chords of eight bars, what plays): "pad", "bass", "drums",
    "half" (drums at half time), "arp", "lead", and "intro" (no kick in the section's first bar)."""
    generator = random.Random(seed)
    instruments = Instruments()
    bars = sum(len(chords) for chords, _ in sections)
    track = Track(tempo, bars)
    scale = scale_notes(key, 62, 86)
    bar_at = 0
    for number, (chords, parts) in enumerate(sections):
        melody = Melody(seed * 31 + number, scale)
        rhythms = generator.sample(Melody.RHYTHMS, 2)
        tune = melody.phrase(chords, rhythms) if "lead" in parts else []
        for index, chord in enumerate(chords):
            beat = (bar_at + index) * 4
            bar_seconds = 4 * track.beat
            if "pad" in parts:
                for note in voicing(chord):
                    track.add(instruments.pad(note, bar_seconds + 0.25, -6), beat, 0.05, -0.7)
                    track.add(instruments.pad(note, bar_seconds + 0.25, 6), beat, 0.05, 0.7)
            root = 36 + (CHORDS[chord][0] - 36) % 12
            if "bass" in parts:
                pattern = [(0, 1.5, 0), (1.5, 0.5, 0), (2, 1, 12), (3, 0.5, 0), (3.5, 0.5, 7)] if "drums" in parts \
                    else [(0, 2, 0), (2, 2, 7)]
                for at, length, offset in pattern:
                    track.add(instruments.bass(root + offset, length * track.beat), beat + at, 0.3)
            if "arp" in parts:
                notes = voicing(chord, 67)
                for step in range(8):
                    note = notes[step % len(notes)] + (12 if step >= 4 and step % 2 else 0)
                    track.add(instruments.pluck(note, 0.4), beat + step / 2, 0.11, -0.5 if step % 2 else 0.5)
            if "drums" in parts or "half" in parts:
                half = "half" in parts
                for step in range(8):
                    at = beat + step / 2
                    first_bar = index == 0 and "intro" in parts
                    if not first_bar and (step in ((0,) if half else (0, 4)) or (not half and step == 7 and index % 2)):
                        track.add(instruments.kick(), at, 0.55)
                    if not first_bar and step in ((4,) if half else (2, 6)):
                        track.add(instruments.snare(), at, 0.28, 0.1)
                    track.add(instruments.hat(step == 7 and index % 4 == 3), at, 0.16 if step % 2 else 0.1,
                              0.35 if step % 2 else -0.25)
            if tune:
                for at, length, note in tune[index]:
                    track.add(instruments.lead(note, length * track.beat * 0.92), beat + at, 0.13, bus=track.lead)
        bar_at += len(chords)
    return track.finish()


def save(path, left, right):
    """Writes the stereo loop as a compressed file at `path` (the suffix is the encoder's)."""
    frames = bytearray()
    for l, r in zip(left, right):
        frames += struct.pack("<hh", int(max(-1, min(1, l)) * 32767), int(max(-1, min(1, r)) * 32767))
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(frames), b"WAVE", b"fmt ", 16, 1, 2, RATE, 4 * RATE,
                         4, 16, b"data", len(frames))
    with tempfile.TemporaryDirectory() as folder:
        wav = Path(folder) / "tune.wav"
        wav.write_bytes(header + frames)
        path.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["oggenc", "-Q", "-q", "1", "-s", "1", "-o", str(path), str(wav)], check=True)


LOBBY_TEMPO = 112
LOBBY_BARS = 48
BATTLE_TEMPO = 140


def lobby():
    """An easy-going C major: an intro whose kick comes in on the second bar, a tune, an arpeggiated bridge and the
    tune again over new chords."""
    a = ["C", "Am", "F", "G", "C", "Am", "Dm", "G"]
    b = ["Fmaj7", "G", "Em", "Am", "F", "G", "C", "C"]
    c = ["Am", "F", "C", "G", "Am", "F", "Dm", "E"]
    d = ["F", "G", "Em", "Am", "Dm", "G7", "C", "C"]
    return compose(LOBBY_TEMPO, 0, [
        (a, {"pad", "bass", "drums", "intro"}),
        (a, {"pad", "bass", "drums", "lead"}),
        (b, {"pad", "bass", "drums", "lead"}),
        (c, {"pad", "bass", "arp", "half"}),
        (c, {"pad", "bass", "arp", "drums", "lead"}),
        (d, {"pad", "bass", "drums", "lead"}),
    ], seed=3)


def battle():
    """A driving A minor: the drums from the start, two tunes, a half-time breakdown and a last climb."""
    a = ["Am", "F", "C", "G", "Am", "F", "G", "G"]
    b = ["Am", "Am", "F", "G", "Dm", "Em", "F", "G"]
    c = ["F", "G", "Am", "Am", "F", "G", "E", "E"]
    d = ["Am", "F", "C", "G", "Dm", "F", "G", "E"]
    return compose(BATTLE_TEMPO, 0, [
        (a, {"pad", "bass", "drums"}),
        (a, {"pad", "bass", "drums", "lead"}),
        (b, {"pad", "bass", "drums", "arp", "lead"}),
        (c, {"pad", "bass", "half", "arp"}),
        (a, {"pad", "bass", "drums", "arp", "lead"}),
        (d, {"pad", "bass", "drums", "lead"}),
    ], seed=5)


def main(audio):
    """Writes both tunes into the content's audio folder and returns each one's clip name and tempo."""
    save(audio / "music/lobby.ogg", *lobby())
    save(audio / "music/battle.ogg", *battle())
    return {"lobby": ("audio/music/lobby", LOBBY_TEMPO), "battle": ("audio/music/battle", BATTLE_TEMPO)}


if __name__ == "__main__":
    from kit.palette import CONTENT
    main(CONTENT / "audio")
