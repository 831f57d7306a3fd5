#!/usr/bin/env python3
"""The buffs' icons in the players' buff rows: a white sign on a tile of the buff's colour, good ones bright and bad
ones dark."""
from kit.palette import BLUE, GREEN, INK, ORANGE, PURPLE, RED, SLATE, TEAL, WHITE, YELLOW, darker
from kit.png import save_png
from uikit import circle, minus, polygon, ring, rounded_box, segment, star_points, union

SIZE = 64
SAMPLES = 4


def icon(tile_colour, sign):
    """The sign in white with a thin dark edge, on a rounded tile with a darker rim."""
    tile = rounded_box(0.96, 0.96, 0.3)
    inner = rounded_box(0.84, 0.84, 0.22)
    edge = lambda x, y: any(sign(x + dx, y + dy) for dx, dy in ((0.06, 0), (-0.06, 0), (0, 0.06), (0, -0.06)))
    rim = darker(tile_colour, 0.35)
    rows = []
    for row in range(SIZE):
        pixels = []
        for column in range(SIZE):
            shares = {"sign": 0, "edge": 0, "inner": 0, "tile": 0}
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) / SIZE * 2 - 1
                    y = 1 - (row + (sy + 0.5) / SAMPLES) / SIZE * 2
                    if sign(x, y):
                        shares["sign"] += 1
                    elif edge(x, y):
                        shares["edge"] += 1
                    elif inner(x, y):
                        shares["inner"] += 1
                    elif tile(x, y):
                        shares["tile"] += 1
            total = sum(shares.values())
            if not total:
                pixels.append((0, 0, 0, 0))
                continue
            colour = [0.0, 0.0, 0.0]
            for part, paint in (("sign", WHITE), ("edge", INK), ("inner", tile_colour), ("tile", rim)):
                for i in range(3):
                    colour[i] += paint[i] * shares[part] / total
            pixels.append((*(round(c) for c in colour), round(255 * total / SAMPLES ** 2)))
        rows.append(pixels)
    return rows


def fist():
    return union(rounded_box(0.42, 0.3, 0.14), circle(-0.3, 0.3, 0.14), circle(-0.05, 0.34, 0.14),
                 circle(0.2, 0.34, 0.14), lambda x, y: rounded_box(0.22, 0.2, 0.08)(x + 0.1, y + 0.42))


def shield():
    return polygon([(-0.55, 0.55), (0, 0.7), (0.55, 0.55), (0.5, -0.1), (0, -0.7), (-0.5, -0.1)])


def flame():
    return union(circle(0, -0.25, 0.38), polygon([(-0.36, -0.12), (-0.1, 0.7), (0.05, 0.25), (0.3, 0.5),
                                                   (0.36, -0.12)]))


def cross():
    return union(rounded_box(0.15, 0.55, 0.06), rounded_box(0.55, 0.15, 0.06))


def chevrons_down():
    def chevron(y0):
        return union(segment(-0.45, y0 + 0.3, 0, y0 - 0.1, 0.18), segment(0.45, y0 + 0.3, 0, y0 - 0.1, 0.18))
    return union(chevron(0.25), chevron(-0.25))


def chevrons_up():
    def chevron(y0):
        return union(segment(-0.45, y0 - 0.2, 0, y0 + 0.2, 0.18), segment(0.45, y0 - 0.2, 0, y0 + 0.2, 0.18))
    return union(chevron(0.28), chevron(-0.22))


def eye_closed():
    return union(minus(ring(0, 0.35, 0.65, 0.5), lambda x, y: y > 0.2), segment(-0.4, -0.25, -0.5, -0.45, 0.12),
                 segment(0, -0.3, 0, -0.52, 0.12), segment(0.4, -0.25, 0.5, -0.45, 0.12))


def crown():
    return union(polygon([(-0.6, -0.35), (-0.6, 0.35), (-0.3, 0.0), (0, 0.5), (0.3, 0.0), (0.6, 0.35), (0.6, -0.35)]),
                 rounded_box(0.6, 0.1, 0.04))


def coin():
    return union(minus(circle(0, 0, 0.58), circle(0, 0, 0.42)), rounded_box(0.1, 0.28, 0.04))


def wing():
    return union(polygon([(-0.6, -0.2), (0.55, 0.6), (0.3, 0.05), (0.5, 0.05), (0.2, -0.2), (0.35, -0.25),
                          (-0.1, -0.45)]))


def star():
    return polygon(star_points(0.62, 0.27))


ICONS = {
    "buff_might": (ORANGE, fist()),
    "buff_haste": (TEAL, chevrons_up()),
    "buff_fortify": (BLUE, shield()),
    "buff_rally": (YELLOW, star()),
    "buff_regen": (GREEN, cross()),
    "buff_veil": (PURPLE, eye_closed()),
    "buff_crowned": (YELLOW, crown()),
    "buff_bounty": (ORANGE, coin()),
    "buff_winged": (TEAL, wing()),
    "buff_burn": (darker(RED, 0.3), flame()),
    "buff_slow": (SLATE, chevrons_down()),
}


def main():
    for name, (colour, sign) in ICONS.items():
        save_png("sprites/buffs/" + name, icon(colour, sign))


if __name__ == "__main__":
    main()
