#!/usr/bin/env python3
"""The marks of the minimap, the big map and the game view: white shapes in a dark rim, so that a tint colours the
body and keeps the rim dark."""
import math

from kit.palette import INK, WHITE
from kit.png import save_png
from uikit import circle, minus, polygon, ring, rounded_box, segment, union

SIZE = 64
SAMPLES = 4


def rimmed(shape, rim=0.8, size=SIZE):
    """The shape, its inside (the shape shrunk about the centre) white and the rest dark."""
    inner = lambda x, y: shape(x / rim, y / rim)
    rows = []
    for row in range(size):
        pixels = []
        for column in range(size):
            outside, body = 0, 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) / size * 2 - 1
                    y = 1 - (row + (sy + 0.5) / SAMPLES) / size * 2
                    if shape(x, y):
                        outside += 1
                        body += inner(x, y)
            share = body / outside if outside else 0
            colour = [round(INK[i] + (WHITE[i] - INK[i]) * share) for i in range(3)]
            pixels.append((*colour, round(255 * outside / SAMPLES ** 2)))
        rows.append(pixels)
    return rows


def fading_cone(size=SIZE):
    """The watched player's view: a wedge upward from the centre that fades with distance."""
    rows = []
    for row in range(size):
        pixels = []
        for column in range(size):
            x = (column + 0.5) / size * 2 - 1
            y = 1 - (row + 0.5) / size * 2
            distance = math.hypot(x, y)
            angle = abs(math.atan2(x, y))
            alpha = 0.0
            if y > 0 and angle < math.radians(38) and distance < 1:
                alpha = 0.55 * (1 - distance) * min(1, (math.radians(38) - angle) * 6)
            pixels.append((*WHITE[:3], round(255 * alpha)))
        rows.append(pixels)
    return rows


def pointer():
    """A disc with a tip that shows where the player faces."""
    return union(circle(0, -0.12, 0.62), polygon([(-0.42, 0.3), (0, 0.95), (0.42, 0.3)]))


def droplet():
    return union(circle(0, -0.25, 0.55), polygon([(-0.5, -0.05), (0, 0.9), (0.5, -0.05)]))


def gem():
    return polygon([(-0.85, 0.2), (-0.45, 0.7), (0.45, 0.7), (0.85, 0.2), (0, -0.85)])


MARKS = {
    "mark_player": pointer(),
    "mark_player_self": union(pointer(), ring(0, -0.12, 0.98, 0.78)),
    "mark_battle": union(segment(-0.7, -0.7, 0.7, 0.7, 0.2), segment(-0.7, 0.7, 0.7, -0.7, 0.2),
                         circle(0, 0, 0.32)),
    "mark_soul": droplet(),
    "mark_soul_carried": union(droplet(), minus(ring(0, 0, 0.98, 0.82), rounded_box(0.2, 1, 0.05))),
    "mark_obstacle": polygon([(-0.92, -0.75), (0, 0.9), (0.92, -0.75)]),
    "mark_treasure": gem(),
    "mark_treasure_taken": minus(gem(), lambda x, y: gem()(x / 0.55, y / 0.55)),
    "mark_footprint": circle(0, 0, 0.42),
    "mark_crate": union(rounded_box(0.8, 0.8, 0.18)),
}


def main():
    for name, shape in MARKS.items():
        save_png("sprites/marks/" + name, rimmed(shape))
    save_png("sprites/marks/mark_view", fading_cone(128))
    # The minimap's round rim, white so that the layout tints it.
    from uikit import rasterise
    save_png("sprites/marks/map_rim", rasterise(ring(0, 0, 0.99, 0.93), size=256))


if __name__ == "__main__":
    main()
