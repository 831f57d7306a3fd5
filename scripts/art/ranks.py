#!/usr/bin/env python3
"""The rank medals: a shield for each rank level of the Single mode and a round badge for the Multiple mode, coloured
by tier (bronze, silver, gold, diamond) with one to three stars for the step inside the tier; and the gold, silver and
bronze medals of the first three places of a board."""
import math

from kit.palette import INK, WHITE, YELLOW, rgb, darker, lighter, mix
from kit.png import save_png
from uikit import circle, polygon, rounded_box, star_points, union

SIZE = 96
SAMPLES = 4
TIERS = [rgb("c98a52"), rgb("b9c3d9"), YELLOW, rgb("35d0c5")]


def paint(layers, size=SIZE):
    """Rows of pixels: each layer is (shape, colour), later layers on top, edges smoothed by sampling."""
    rows = []
    for row in range(size):
        pixels = []
        for column in range(size):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) / size * 2 - 1
                    y = 1 - (row + (sy + 0.5) / SAMPLES) / size * 2
                    colour = None
                    for shape, fill in layers:
                        if shape(x, y):
                            colour = fill(x, y) if callable(fill) else fill
                    if colour:
                        for i in range(3):
                            total[i] += colour[i]
                        total[3] += 1
            n = total[3]
            pixels.append((*(round(c / n) if n else 0 for c in total[:3]), round(255 * n / SAMPLES ** 2)))
        rows.append(pixels)
    return rows


def shaded(colour):
    """Lighter at the top, darker at the bottom."""
    return lambda x, y: mix(darker(colour, 0.3), lighter(colour, 0.35), (y + 1) / 2)


def shield(scale):
    return polygon([(-0.78 * scale, 0.8 * scale), (0.78 * scale, 0.8 * scale), (0.78 * scale, 0.05 * scale),
                    (0, -0.92 * scale), (-0.78 * scale, 0.05 * scale)])


def stars(count, cy, size):
    spacing = size * 2.1
    return [polygon([(px + (count - 1) * -spacing / 2 + i * spacing, py)
                     for px, py in star_points(size, size * 0.45, cy)]) for i in range(count)]


def shield_medal(tier, step):
    colour = TIERS[tier]
    layers = [(shield(1.0), INK), (shield(0.86), shaded(colour)), (shield(0.62), darker(colour, 0.15))]
    layers += [(star, WHITE) for star in stars(step, 0.12, 0.2)]
    return paint(layers)


def round_medal(tier, step):
    colour = TIERS[tier]
    layers = [(circle(0, 0, 0.96), INK), (circle(0, 0, 0.84), shaded(colour)), (circle(0, 0, 0.6), darker(colour, 0.15))]
    layers += [(star, WHITE) for star in stars(step, 0.0, 0.2)]
    return paint(layers)


def place_medal(colour):
    ribbon = union(polygon([(-0.55, 1.0), (-0.15, 1.0), (0.12, 0.2), (-0.25, 0.2)]),
                   polygon([(0.55, 1.0), (0.15, 1.0), (-0.12, 0.2), (0.25, 0.2)]))
    return paint([(ribbon, rgb("f2484b")), (circle(0, -0.25, 0.7), INK), (circle(0, -0.25, 0.58), shaded(colour)),
                  (polygon(star_points(0.32, 0.14, -0.27)), lighter(colour, 0.6))])


def main():
    for level in range(12):
        tier, step = divmod(level, 3)
        save_png(f"sprites/ranks/rank_{level + 1}", shield_medal(tier, step + 1))
        save_png(f"sprites/ranks/rank_{level + 1}_small", round_medal(tier, step + 1))
    for name, colour in [("Rank_Medal_1st", YELLOW), ("Rank_Medal_2nd", rgb("b9c3d9")),
                         ("Rank_Medal_3rd", rgb("c98a52"))]:
        save_png(f"sprites/ranks/{name}", place_medal(colour))


if __name__ == "__main__":
    main()
