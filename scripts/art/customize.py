#!/usr/bin/env python3
"""The icons of the character screen: a bottle of each dye in its own colour, the three kinds of outfit ability and the
gear and spring that upgrade battle items, each in a dark rim."""
import json

from kit.palette import CONTENT, INK, WHITE, rgb
from kit.png import save_png
from uikit import circle, gear, polygon, rounded_box, segment, star_points, union

SIZE = 96
SAMPLES = 4


def painted(shape, colour, rim=0.84):
    """The shape dark, its inside (shrunk about the centre) in the colour with a light gleam at the upper left."""
    inner = lambda x, y: shape(x / rim, y / rim)
    gleam = circle(-0.22, 0.18, 0.16)
    rows = []
    for row in range(SIZE):
        pixels = []
        for column in range(SIZE):
            outside, body, shine = 0, 0, 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) / SIZE * 2 - 1
                    y = 1 - (row + (sy + 0.5) / SAMPLES) / SIZE * 2
                    if shape(x, y):
                        outside += 1
                        if inner(x, y):
                            body += 1
                            shine += gleam(x, y)
            share = body / outside if outside else 0
            lit = shine / body if body else 0
            fill = [colour[i] + (WHITE[i] - colour[i]) * lit * 0.8 for i in range(3)]
            pixels.append((*[round(INK[i] + (fill[i] - INK[i]) * share) for i in range(3)],
                           round(255 * outside / SAMPLES ** 2)))
        rows.append(pixels)
    return rows


def bottle():
    return union(circle(0, -0.28, 0.62), rounded_box(0.2, 0.84, 0.08), rounded_box(0.32, 0.12, 0.06))


def power():
    return polygon(star_points(0.92, 0.42, -0.04))


def guard():
    return polygon([(-0.78, 0.72), (0, 0.92), (0.78, 0.72), (0.7, -0.1), (0, -0.92), (-0.7, -0.1)])


def speed():
    return union(polygon([(-0.9, 0.62), (-0.25, 0.0), (-0.9, -0.62), (-0.62, -0.62), (0.03, 0.0), (-0.62, 0.62)]),
                 polygon([(-0.15, 0.62), (0.5, 0.0), (-0.15, -0.62), (0.13, -0.62), (0.78, 0.0), (0.13, 0.62)]),
                 segment(0.55, 0.0, 0.92, 0.0, 0.001))


def spring():
    """A coil seen from the side, with flat ends."""
    turns = [(-0.5 if i % 2 else 0.5, -0.62 + i * 0.155) for i in range(9)]
    coil = [segment(*a, *b, 0.09) for a, b in zip(turns, turns[1:])]
    return union(*coil, segment(-0.55, -0.74, 0.55, -0.74, 0.08), segment(-0.55, 0.74, 0.55, 0.74, 0.08))


def dye_colour(name):
    text = (CONTENT / "config" / "dyes" / (name + ".json")).read_text()
    return rgb(json.loads(text)["DyeColorDif"].lstrip("#"))


def main():
    for name in ["Cherry", "Sky", "Mint", "Sun", "Plum", "Snow"]:
        save_png("sprites/items/Dye_" + name, painted(bottle(), dye_colour(name)))
    save_png("sprites/items/B000001", painted(power(), rgb("ff8f33")))
    save_png("sprites/items/B000002", painted(guard(), rgb("3f8cf2")))
    save_png("sprites/items/B000003", painted(speed(), rgb("3fa86b")))
    save_png("sprites/items/Gear", painted(gear(), rgb("a7b4c2")))
    save_png("sprites/items/Spring", painted(spring(), rgb("d9dee4")))


if __name__ == "__main__":
    main()
