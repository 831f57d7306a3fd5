#!/usr/bin/env python3
"""The skill button's icons, one for each character's skill: a white sign with a thick dark edge on nothing, so that it
reads on the tinted face of the touch button as on the desktop's round key, and a plain spark for a character that
names none."""
import math

from buffs import fist
from kit.palette import INK, WHITE
from kit.png import save_png
from uikit import minus, polygon, ring, rounded_box, segment, star_points, union

SIZE = 128
SAMPLES = 4
EDGE = 0.07


def glyph(sign):
    """The sign in white inside a dark edge of EDGE, with soft borders."""
    steps = [(EDGE * math.cos(a * math.pi / 8), EDGE * math.sin(a * math.pi / 8)) for a in range(16)]
    edge = lambda x, y: any(sign(x + dx, y + dy) for dx, dy in steps)
    rows = []
    for row in range(SIZE):
        pixels = []
        for column in range(SIZE):
            white = dark = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) / SIZE * 2 - 1
                    y = 1 - (row + (sy + 0.5) / SAMPLES) / SIZE * 2
                    if sign(x, y):
                        white += 1
                    elif edge(x, y):
                        dark += 1
            total = white + dark
            if not total:
                pixels.append((0, 0, 0, 0))
                continue
            colour = [(WHITE[i] * white + INK[i] * dark) / total for i in range(3)]
            pixels.append((*(round(c) for c in colour), round(255 * total / SAMPLES ** 2)))
        rows.append(pixels)
    return rows


def scaled(shape, factor, dx=0.0, dy=0.0):
    return lambda x, y: shape((x - dx) / factor, (y - dy) / factor)


def dashing_punch():
    """A fist thrown to the right, with the streaks of its rush behind it."""
    hand = scaled(lambda x, y: fist()(-y, x), 1.05, 0.3, 0.0)
    streaks = union(segment(-0.86, 0.34, -0.5, 0.34, 0.07), segment(-0.94, 0.0, -0.44, 0.0, 0.07),
                    segment(-0.86, -0.34, -0.5, -0.34, 0.07))
    return union(hand, streaks)


def war_cry():
    """A horn held to the mouth, and the cry going out of it in waves."""
    horn = polygon([(-0.86, 0.16), (-0.14, 0.5), (-0.14, -0.5), (-0.86, -0.16)])
    grip = rounded_box(0.1, 0.18, 0.05)
    handle = lambda x, y: grip(x + 0.62, y + 0.3)
    waves = minus(union(ring(-0.3, 0, 0.7, 0.57), ring(-0.3, 0, 0.98, 0.85)), lambda x, y: abs(y) > 1.0 * (x + 0.3))
    return union(horn, handle, waves)


def arrow(angle):
    """An arrow loosed from the bow at the bottom left, turned that far from the diagonal."""
    length = 1.55
    shaft = segment(0.1, 0, length - 0.3, 0, 0.06)
    tip = polygon([(length, 0), (length - 0.36, 0.2), (length - 0.36, -0.2)])
    sign = union(shaft, tip)
    c, s = math.cos(math.pi / 4 + angle), math.sin(math.pi / 4 + angle)

    def inside(x, y):
        x, y = x + 0.62, y + 0.62
        return sign(x * c + y * s, -x * s + y * c)
    return inside


def three_arrows():
    """Three arrows loosed in a fan."""
    return union(arrow(-0.5), arrow(0), arrow(0.5))


def spark():
    return polygon(star_points(0.8, 0.34))


ICONS = {
    "skill_brawler": dashing_punch(),
    "skill_heavy": war_cry(),
    "skill_ranger": three_arrows(),
    "skill_generic": spark(),
}


def main():
    for name, sign in ICONS.items():
        save_png("sprites/skills/" + name, glyph(sign))


if __name__ == "__main__":
    main()
