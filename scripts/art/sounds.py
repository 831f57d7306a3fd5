#!/usr/bin/env python3
"""The sound banks: short synthesised effects, and the lobby's and the battle's music with their beat markers.

The effects are 8-bit-era synthesis (square, triangle and noise voices with simple envelopes), mono so that the game
can place them in space; the music is composed by `music.py`. Everything is written at 22.05 kHz and compressed by
`oggenc` (vorbis-tools) so that the banks stay small. Run it again after changing a sound; the output is stable for
the same encoder.
"""
import json
import math
import random
import struct
import subprocess
import tempfile
from pathlib import Path

import music
from kit.palette import CONTENT

RATE = 22050
AUDIO = CONTENT / "audio"


def save_clip(name, samples, rate=RATE):
    """Writes a mono clip as `name`.ogg and returns its content name."""
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(frames), b"WAVE", b"fmt ", 16, 1, 1, rate, 2 * rate,
                         2, 16, b"data", len(frames))
    path = AUDIO / f"{name}.ogg"
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        wav = Path(folder) / "clip.wav"
        wav.write_bytes(header + frames)
        subprocess.run(["oggenc", "-Q", "-q", "4", "-s", "1", "-o", str(path), str(wav)], check=True)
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


def dense(samples, drive, peak, smooth):
    """Rounded off by a soft clip, its edges smoothed by a one-pole low-pass so that the encoder does not overshoot
    them, and scaled to reach `peak`: the harder the drive, the fuller the sound for the same peak. The fight's sounds
    are made so, to be heard over the battle's music while a sound and the music together stay short of full scale."""
    top = math.tanh(drive * max(abs(s) for s in samples))
    out, last = [], 0.0
    for sample in samples:
        last = smooth * last + (1 - smooth) * math.tanh(drive * sample) / top
        out.append(last)
    highest = max(abs(s) for s in out)
    return [peak * s / highest for s in out]


def at_most(samples, peak):
    """Turned down, if need be, so as to peak at `peak`: whatever plays in the fight leaves the music room above it."""
    highest = max(abs(s) for s in samples)
    return samples if highest <= peak else [s * peak / highest for s in samples]


def effects():
    return {
        # Compressed, the peaks below come out 7 to 36 % higher, to about -7.5 dBFS: as high as the music at its peak.
        "swing": dense(noise(0.2, 0.15, 0.45, smooth=0.3, seed=2), 12, 0.4, 0.6),
        "skill": dense(mix(tone(0.35, 300, 900, decay=0.15, volume=0.3), noise(0.3, 0.12, 0.2, seed=3)), 4, 0.37, 0.3),
        "roll": noise(0.25, 0.09, 0.4, smooth=0.8, seed=4),
        "dodge": dense(tone(0.18, 700, 1400, voice=triangle, decay=0.12, volume=0.45), 5, 0.4, 0.3),
        "hit": dense(mix(noise(0.22, 0.12, 0.6, smooth=0.3, seed=5), tone(0.22, 160, 60, voice=triangle, decay=0.12)),
                     8, 0.32, 0.4),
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


def body_layers(clips):
    """The character's body event: each action sounds when "State" comes to its value."""
    states = {"swing": 2, "skill": 2.1, "roll": 2.5, "dodge": 2.8, "hit": 3, "kill": 4}
    layers = [{"Clips": clips[name], "When": {"State": value}} for name, value in states.items()]
    # A hurt body sounds the same clip as the blow's hit, at the same place and frame: at full volume the two would
    # add up to twice the hit's peak and sound no clearer.
    layers[list(states).index("hit")]["Volume"] = 0.5
    return layers


def save_bank(name, bank):
    (AUDIO / f"{name}.json").write_text(json.dumps(bank, indent=2) + "\n")


def main():
    clips = {name: save_clip(f"sfx/{name}", at_most(samples, 0.45)) for name, samples in effects().items()}
    tunes = music.main(AUDIO)

    def song(path, tempo, sections=(), volume=0.8):
        # "Kick" falls on the first beat of the second bar, where the lobby's drums come in. Each section of the tune
        # opens with "Intro" and livens up with "Kickin" two bars later.
        bar = 4 * 60 / tempo
        markers = [{"Name": "Kick", "Time": round(bar, 4)}]
        for start in sections:
            markers += [{"Name": "Intro", "Time": round(start * bar, 4)},
                        {"Name": "Kickin", "Time": round((start + 2) * bar, 4)}]
        return {"Group": "Music", "Tempo": tempo, "BeatsPerBar": 4, "Volume": volume,
                "Markers": sorted(markers, key=lambda marker: marker["Time"]),
                "Parameters": {"LR": {"Default": 0}},
                "Layers": {"Clips": path, "Loop": True, "PanBy": {"LR": [[-1, -1], [1, 1]]}}}

    groups = ["Music", "SFX", "VO"]
    # The bank that lasts the whole run: a screen made before the lobby's bank is in still finds its click.
    save_bank("Master", {
        "Groups": groups,
        "Events": {
            "event:/UI/Click": {"Group": "SFX", "Parameters": {"Button": {"Default": 0}},
                                "Layers": [{"Clips": clips["click"], "When": {"Button": 0}},
                                           {"Clips": clips["click"], "Pitch": 1.5, "When": {"Button": 1}}]},
        },
    })
    save_bank("Lobby", {
        "Groups": groups,
        "Events": {
            # The salon's decoration turns slowly from the start of each section and livelier from its third bar.
            "event:/Music/Lobby": song(*tunes["lobby"], sections=range(0, music.LOBBY_BARS, 8)),
            "event:/UI/Reward": {"Group": "SFX", "Layers": clips["pickup"]},
            "event:/UI/StartMatch": {"Group": "SFX", "Layers": clips["skill"]},
            "event:/UI/StopMatch": {"Group": "SFX", "Layers": clips["roll"]},
        },
    })
    battle = {
        "Groups": groups,
        "Buses": ["ResonanceAudio"],
        "Events": {
            # Under the fight: about -24.5 dBFS a tenth of a second, which leaves the fight's sounds room above it.
            "event:/Music/Battle": song(*tunes["battle"], volume=0.38),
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
            "event:/BattleGround/Count": {"Group": "SFX", "Layers": clips["click"]},
            "event:/BattleGround/Alarm": {"Group": "SFX", "Layers": clips["pickup"]},
            "event:/UI/StartMatch": {"Group": "SFX", "Layers": clips["skill"]},
            "event:/UI/StopMatch": {"Group": "SFX", "Layers": clips["roll"]},
        },
        "Table": {"line_power": clips["voice_power"], "line_skill": clips["voice_skill1"]},
    }
    # The fight a step down from the levels its sounds were made at, the music a little less, so that two of its
    # loudest sounds at once over the music (a blow's swing and its hit, a swing cancelled into a skill) stay a
    # decibel short of full scale, while a swing still stands 6 dB over the music.
    for name, event in battle["Events"].items():
        if name != "event:/Music/Battle":
            event["Volume"] = 0.87
    save_bank("Battle", battle)


if __name__ == "__main__":
    main()
