#!/usr/bin/env python3
"""The crowd chick and its baked clips. The model's vertices move on the graphics card: for every clip, frame and
vertex the texture holds the position (two texels, high and low bytes over the box below) and the normal (one texel),
rows BlockStartY + 3 * vertex + 0, 1, 2, one column per frame and a last column that repeats the first frame."""
import json
import math

from kit.gltf import Model, _vector
from kit.palette import CONTENT, INK, ORANGE, WHITE, YELLOW
from kit.png import save_png
from kit.shapes import ball, box, join
from kit.space import add, euler, rotate, sub

FPS = 30
LOW, SIZE = (-0.8, -0.2, -0.8), 1.6  # the box that positions are stored in
BODY, HEAD, LEFT_WING, RIGHT_WING, LEFT_FOOT, RIGHT_FOOT = range(6)
PIVOTS = {BODY: (0, 0.4, 0), HEAD: (0, 0.66, 0), LEFT_WING: (-0.27, 0.5, 0), RIGHT_WING: (0.27, 0.5, 0),
          LEFT_FOOT: (-0.12, 0.1, 0), RIGHT_FOOT: (0.12, 0.1, 0)}


def chick():
    body = ball(0.32, YELLOW, sides=10, bands=5).sized(1, 0.95, 1.05).at(0, 0.4, 0)
    head = join([ball(0.21, YELLOW, sides=10, bands=5).at(0, 0.82, 0.04),
                 box(0.1, 0.07, 0.14, ORANGE).at(0, 0.8, 0.27),
                 box(0.05, 0.07, 0.03, INK).at(-0.08, 0.88, 0.22), box(0.05, 0.07, 0.03, INK).at(0.08, 0.88, 0.22),
                 ball(0.06, ORANGE, sides=6, bands=3).sized(0.5, 1.2, 1).at(0, 1.05, 0.02)])
    wing = ball(0.14, WHITE, sides=6, bands=3).sized(0.45, 1, 1.2)
    foot = box(0.1, 0.05, 0.16, ORANGE).at(0, 0.025, 0.04)
    return join([body.on_bone(BODY), head.on_bone(HEAD), wing.at(-0.3, 0.45, 0).on_bone(LEFT_WING),
                 wing.at(0.3, 0.45, 0).on_bone(RIGHT_WING), foot.at(-0.12, 0, 0).on_bone(LEFT_FOOT),
                 foot.at(0.12, 0, 0).on_bone(RIGHT_FOOT)])


def pose(clip, phase):
    """Per part, a turn (pitch, yaw, roll in degrees) about its pivot and then a move."""
    wave = math.sin(2 * math.pi * phase)
    parts = {part: ((0, 0, 0), (0, 0, 0)) for part in PIVOTS}
    if clip == "Idle":
        bob = (0, 0.02 * wave, 0)
        for part in (BODY, HEAD, LEFT_WING, RIGHT_WING):
            parts[part] = ((0, 0, 0), bob)
        parts[HEAD] = ((6 * wave, 0, 0), bob)
        parts[LEFT_WING] = ((0, 0, -8 * wave - 8), bob)
        parts[RIGHT_WING] = ((0, 0, 8 * wave + 8), bob)
    elif clip == "Walk":
        sway, bob = 8 * wave, (0, 0.04 * abs(wave), 0)
        for part in (BODY, HEAD):
            parts[part] = ((0, 0, sway), bob)
        parts[LEFT_WING] = ((0, 0, sway - 20), bob)
        parts[RIGHT_WING] = ((0, 0, sway + 20), bob)
        parts[LEFT_FOOT] = ((0, 0, 0), (0, 0.06 * max(wave, 0), 0.08 * wave))
        parts[RIGHT_FOOT] = ((0, 0, 0), (0, 0.06 * max(-wave, 0), -0.08 * wave))
    else:
        jump = (0, 0.4 * math.sin(math.pi * phase), 0)
        flap = 45 + 40 * math.sin(6 * math.pi * phase)
        for part in PIVOTS:
            parts[part] = ((0, 0, 0), jump)
        parts[HEAD] = ((-10 * math.sin(math.pi * phase), 0, 0), jump)
        parts[LEFT_WING] = ((0, 0, -flap), jump)
        parts[RIGHT_WING] = ((0, 0, flap), jump)
    return parts


def moved(position, normal, part, parts):
    (pitch, yaw, roll), move = parts[part]
    turn = euler(pitch, yaw, roll)
    pivot = PIVOTS[part]
    return add(add(rotate(turn, sub(position, pivot)), pivot), move), rotate(turn, normal)


def vertices(shape):
    """In the order the model file keeps them, which is the order of first use."""
    seen = {}
    for triangle in shape.triangles:
        for corner in reversed(triangle):
            key = (_vector(corner.position), _vector(corner.normal), corner.colour, corner.bone)
            if key not in seen:
                seen[key] = (corner.position, corner.normal, corner.bone)
    return list(seen.values())


def byte(value):
    return max(0, min(255, int(round(value))))


def texels(position, normal):
    stored = [max(0.0, min(1.0, (p - low) / SIZE)) * 65535 for p, low in zip(position, LOW)]
    high = tuple(byte(int(s) >> 8) for s in stored) + (255,)
    low = tuple(byte(int(s) & 255) for s in stored) + (255,)
    return high, low, tuple(byte((n * 0.5 + 0.5) * 255) for n in normal) + (255,)


def main():
    shape = chick()
    model = Model()
    model.node("Body", shape=shape, material="Toon")
    model.save("crowd/Chick")

    corners = vertices(shape)
    clips = [("Idle", 1.0), ("Walk", 0.8), ("Cheer", 1.0)]
    width = max(round(length * FPS) for _, length in clips) + 1
    rows, atlas = [], []
    for name, length in clips:
        frames = round(length * FPS)
        atlas.append({"Name": name, "ClipLength": length, "ClipFrameCount": frames, "BlockStartY": len(rows),
                      "BlockStartX": 0})
        block = [[(0, 0, 0, 255)] * width for _ in range(3 * len(corners))]
        for frame in range(frames + 1):
            parts = pose(name, (frame % frames) / frames)
            for index, (position, normal, part) in enumerate(corners):
                for row, texel in enumerate(texels(*moved(position, normal, part, parts))):
                    block[3 * index + row][frame] = texel
        rows += block
    # Rows go bottom up in the texture, as its coordinates do.
    save_png("textures/crowd/ChickAnim", rows[::-1])
    document = {"Type": "AnimeAtlas", "FramePerSec": FPS, "UvGroup": atlas}
    (CONTENT / "textures/crowd/ChickAtlas.json").write_text(json.dumps(document, indent=1) + "\n")
    print(f"{len(corners)} vertices, {width} x {len(rows)} texels")


if __name__ == "__main__":
    main()
