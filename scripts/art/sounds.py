#!/usr/bin/env python3
"""The sound banks: short synthesised effects, and a looped tune with beat markers each for the lobby and the battle.

Everything is 8-bit-era synthesis (square, triangle and noise voices with simple envelopes), written as 16-bit mono
WAV files at a low rate so that the banks stay small. Run it again after changing a sound; the output is stable.
"""
import json
import math
import random
import struct

from kit.palette import CONTENT

RATE = 11025
MUSIC_RATE = 8000
AUDIO = CONTENT / "audio"


def save_wav(name, samples, rate=RATE):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(frames), b"WAVE", b"fmt ", 16, 1, 1, rate, 2 * rate,
                         2, 16, b"data", len(frames))
    path = AUDIO / f"{name}.wav"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(header + frames)
    return f"audio/{name}"


def square(phase):
    return 1.0 if (phase % 1.0) < 0.5 else -1.0


def triangle(phase):
    p = phase % 1.0
    return 4 * p - 1 if p < 0.5 else 3 - 4 * p


def tone(seconds, start, end=None, voice=square, attack=0.005, decay=None, volume=0.5, rate=RATE):
    """A pitch glide from `start` to `end` Hz with a short attack and an exponential tail."""
    end = start if end is None else end
    count = int(seconds * rate)
    decay = seconds / 4 if decay is None else decay
    phase, out = 0.0, []
    for i in range(count):
        t = i / rate
        frequency = start + (end - start) * (i / count)
        phase += frequency / rate
        envelope = min(1.0, t / attack) * math.exp(-t / decay)
        out.append(voice(phase) * envelope * volume)
    return out


def noise(seconds, decay, volume=0.5, smooth=0.0, seed=1, rate=RATE):
    """White noise through a one-pole low-pass: `smooth` near 1 gives a dull thud, 0 a bright hiss."""
    generator = random.Random(seed)
    count, last, out = int(seconds * rate), 0.0, []
    for i in range(count):
        last = smooth * last + (1 - smooth) * generator.uniform(-1, 1)
        out.append(last * math.exp(-(i / rate) / decay) * volume)
    return out


def mix(*layers):
    length = max(len(layer) for layer in layers)
    return [sum(layer[i] for layer in layers if i < len(layer)) for i in range(length)]


def effects():
    return {
        "swing": noise(0.18, 0.06, 0.45, smooth=0.55, seed=2),
        "skill": mix(tone(0.35, 300, 900, decay=0.12, volume=0.3), noise(0.3, 0.1, 0.2, seed=3)),
        "roll": noise(0.25, 0.09, 0.4, smooth=0.8, seed=4),
        "dodge": tone(0.15, 700, 1400, voice=triangle, decay=0.05, volume=0.45),
        "hit": mix(noise(0.2, 0.05, 0.6, smooth=0.3, seed=5), tone(0.2, 160, 60, voice=triangle, decay=0.06)),
        "kill": mix(tone(0.12, 660, decay=0.08, volume=0.3), tone(0.4, 990, decay=0.15, volume=0.3)),
        "step_normal": noise(0.08, 0.02, 0.35, smooth=0.85, seed=6),
        "step_grass": noise(0.1, 0.03, 0.3, smooth=0.4, seed=7),
        "step_metal": mix(noise(0.06, 0.015, 0.2, seed=8), tone(0.12, 1800, voice=triangle, decay=0.03, volume=0.2)),
        "click": tone(0.05, 1200, decay=0.015, volume=0.4),
        "pickup": tone(0.08, 880, decay=0.05, volume=0.3) + tone(0.14, 1320, decay=0.07, volume=0.3),
        "spark": mix(tone(0.12, 2400, 1600, decay=0.03, volume=0.25), noise(0.1, 0.02, 0.25, seed=9)),
        "boom": mix(noise(0.6, 0.18, 0.7, smooth=0.9, seed=10), tone(0.5, 90, 35, voice=triangle, decay=0.15)),
        "voice_power": tone(0.3, 220, 330, voice=triangle, decay=0.12, volume=0.5),
        "voice_skill1": tone(0.25, 260, 390, voice=triangle, decay=0.1, volume=0.5),
        "voice_skill2": tone(0.3, 300, 200, voice=triangle, decay=0.12, volume=0.5),
        # Loops: whole periods, so that they join without a click.
        "ring": [0.25 * math.sin(2 * math.pi * 55 * i / RATE) * (0.7 + 0.3 * math.sin(2 * math.pi * 2 * i / RATE))
                 for i in range(RATE)],
        "arc": [0.2 * square(110 * i / RATE) * (0.6 + 0.4 * math.sin(2 * math.pi * 5 * i / RATE)) for i in range(RATE)],
    }


NOTES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(note):
    """Hz of a note such as "C4" or "A3"."""
    return 440 * 2 ** ((NOTES[note[0]] + 12 * (int(note[1]) + 1) - 69) / 12)


def tune(tempo, melody, bass, bars=2):
    """A drum, bass and lead loop of `bars` four-beat bars; each melody and bass entry lasts half a beat."""
    beat = 60 / tempo
    length = int(bars * 4 * beat * MUSIC_RATE)
    out = [0.0] * length

    def add(samples, at):
        start = int(at * MUSIC_RATE)
        for i, value in enumerate(samples):
            if start + i < length:
                out[start + i] += value

    for index in range(bars * 4):
        at = index * beat
        add(tone(0.18, 120, 45, voice=triangle, decay=0.05, volume=0.5, rate=MUSIC_RATE), at)
        if index % 2 == 1:
            add(noise(0.12, 0.04, 0.25, seed=index, rate=MUSIC_RATE), at)
        add(noise(0.03, 0.01, 0.08, seed=100 + index, rate=MUSIC_RATE), at + beat / 2)
    for index, note in enumerate(bass):
        if note != "-":
            add(tone(beat / 2, pitch(note), voice=triangle, decay=beat / 2, volume=0.35, rate=MUSIC_RATE),
                index * beat / 2)
    for index, note in enumerate(melody):
        if note != "-":
            add(tone(beat / 2 * 0.9, pitch(note), decay=beat / 3, volume=0.12, rate=MUSIC_RATE), index * beat / 2)
    return out


def music():
    lobby = tune(112, melody="E5 G5 A5 G5 E5 - C5 D5 E5 G5 A5 C6 A5 G5 E5 -".split(),
                 bass="C3 C3 G2 G2 A2 A2 F2 G2 C3 C3 G2 G2 A2 A2 F2 G2".split())
    battle = tune(140, melody="A4 C5 E5 A5 G5 E5 D5 E5 A4 C5 E5 G5 A5 G5 E5 D5".split(),
                  bass="A2 A2 A3 A2 F2 F2 G2 G2 A2 A2 A3 A2 F2 F2 E2 E2".split())
    return {"lobby": (save_wav("music/lobby", lobby, MUSIC_RATE), 112),
            "battle": (save_wav("music/battle", battle, MUSIC_RATE), 140)}


def body_layers(clips):
    """The character's body event: each action sounds when "State" comes to its value."""
    states = {"swing": 2, "skill": 2.1, "roll": 2.5, "dodge": 2.8, "hit": 3, "kill": 4}
    return [{"Clips": clips[name], "When": {"State": value}} for name, value in states.items()]


def save_bank(name, bank):
    (AUDIO / f"{name}.json").write_text(json.dumps(bank, indent=2) + "\n")


def main():
    clips = {name: save_wav(f"sfx/{name}", samples) for name, samples in effects().items()}
    tunes = music()

    def song(path, tempo, markers=()):
        # The "Kick" marker falls on the first beat of the second bar; the others are (name, bar) pairs.
        bar = 4 * 60 / tempo
        return {"Group": "Music", "Tempo": tempo, "BeatsPerBar": 4, "Volume": 0.8,
                "Markers": [{"Name": "Kick", "Time": round(bar, 4)}] +
                           [{"Name": name, "Time": round(at * bar, 4)} for name, at in markers],
                "Parameters": {"LR": {"Default": 0}},
                "Layers": {"Clips": path, "Loop": True, "PanBy": {"LR": [[-1, -1], [1, 1]]}}}

    groups = ["Music", "SFX", "VO"]
    save_bank("Lobby", {
        "Groups": groups,
        "Events": {
            # The salon's decoration turns slowly from the start of each loop and livelier from its third bar.
            "event:/Music/Lobby": song(*tunes["lobby"], markers=[("Intro", 0), ("Kickin", 2)]),
            "event:/UI/Click": {"Group": "SFX", "Layers": clips["click"]},
            "event:/UI/Reward": {"Group": "SFX", "Layers": clips["pickup"]},
        },
    })
    save_bank("Battle", {
        "Groups": groups,
        "Buses": ["ResonanceAudio"],
        "Events": {
            "event:/Music/Battle": song(*tunes["battle"]),
            "event:/Character/Body": {"Group": "SFX", "Bus": "ResonanceAudio", "Spatial": True, "Sustain": True,
                                      "Parameters": {"State": {"Default": -1}}, "Layers": body_layers(clips)},
            "event:/Character/Voice": {"Group": "VO", "Spatial": True, "Sustain": True,
                                       "Layers": [{"Clips": clips["voice_power"], "When": {"State": 1}},
                                                  {"Clips": clips["voice_skill1"], "When": {"State": 2}},
                                                  {"Clips": clips["voice_skill2"], "When": {"State": 3}}]},
            # "State" 1 mutes the steps of an invisible player.
            "event:/Character/Step": {"Group": "SFX", "Bus": "ResonanceAudio", "Spatial": True, "MaxInstances": 8,
                                      "Layers": [{"Clips": clips["step_normal"], "When": {"Floor": 0, "State": 0},
                                                  "PitchSpread": 0.1},
                                                 {"Clips": clips["step_grass"], "When": {"Floor": 1, "State": 0}},
                                                 {"Clips": clips["step_metal"], "When": {"Floor": 2, "State": 0}}]},
            # Soft around the arena's opening ring (92 across), full once it is down to its last (18).
            "event:/World/Ring": {"Group": "SFX", "FadeOut": 0.5,
                                  "Parameters": {"Ring": {"Default": 800}},
                                  "Layers": {"Clips": clips["ring"], "Loop": True,
                                             "VolumeBy": {"Ring": [[18, 1], [92, 0.2]]}}},
            "event:/World/Arc": {"Group": "SFX", "Spatial": True, "Sustain": True, "FadeOut": 0.2,
                                 "Layers": {"Clips": clips["arc"], "Loop": True, "When": {"State": 0}}},
            "event:/Effect/Hit": {"Group": "SFX", "Spatial": True, "MaxInstances": 6, "Layers": clips["hit"]},
            "event:/Effect/Spark": {"Group": "SFX", "Spatial": True, "MaxInstances": 6, "Layers": clips["spark"]},
            "event:/Effect/Boom": {"Group": "SFX", "Spatial": True, "MaxInstances": 3, "Layers": clips["boom"]},
            "event:/Effect/Pickup": {"Group": "SFX", "Layers": clips["pickup"]},
            "event:/Effect/Line": {"Group": "VO", "Layers": {"ChosenByCode": True}},
        },
        "Table": {"line_power": clips["voice_power"], "line_skill": clips["voice_skill1"]},
    })


if __name__ == "__main__":
    main()
