#!/usr/bin/env python3
"""The makers' logo of the start-up: three party discs beside a blocky wordmark, on a rounded card."""
import math

from kit.palette import *
from kit.png import save_png

WIDTH, HEIGHT = 640, 320

# A five-by-seven letter per string; "#" is a filled cell.
LETTERS = {
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
}

DISCS = [((96, 140), 56, RED), ((142, 192), 56, YELLOW), ((172, 128), 56, BLUE)]
CELL, GAP, ROUND = 10, 0, 2
WORD_LEFT, WORD_TOP = 252, 126


def rounded_box_distance(x, y, left, top, size, radius):
    cx, cy = left + size / 2, top + size / 2
    qx, qy = abs(x - cx) - (size / 2 - radius), abs(y - cy) - (size / 2 - radius)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius


def card_distance(x, y):
    """Signed distance to the card: a rounded rectangle a little inside the picture."""
    margin, radius = 14, 56
    qx = abs(x - WIDTH / 2) - (WIDTH / 2 - margin - radius)
    qy = abs(y - HEIGHT / 2) - (HEIGHT / 2 - margin - radius)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius


def cells():
    for index, letter in enumerate("DRAVIK"):
        for row, line in enumerate(LETTERS[letter]):
            for column, mark in enumerate(line):
                if mark == "#":
                    yield WORD_LEFT + index * 6 * CELL + column * CELL, WORD_TOP + row * CELL


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def over(base, colour, alpha):
    out_alpha = alpha + base[3] * (1 - alpha)
    if out_alpha == 0:
        return (0, 0, 0, 0)
    mixed = [(colour[i] * alpha + base[i] * base[3] * (1 - alpha)) / out_alpha for i in range(3)]
    return (*mixed, out_alpha)


def main():
    boxes = list(cells())
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            pixel = (0, 0, 0, 0)
            card = card_distance(x + 0.5, y + 0.5)
            pixel = over(pixel, INK, coverage(card - 6) * 0.35)
            pixel = over(pixel, INK, coverage(card))
            pixel = over(pixel, SAND[:3], coverage(card + 6))
            for (cx, cy), radius, colour in DISCS:
                edge = math.hypot(x + 0.5 - cx, y + 0.5 - cy) - radius
                pixel = over(pixel, INK, coverage(edge - 5))
                pixel = over(pixel, colour[:3], coverage(edge))
            for left, top in boxes:
                if left - 8 <= x <= left + CELL + 8 and top - 8 <= y <= top + CELL + 8:
                    edge = rounded_box_distance(x + 0.5, y + 0.5, left, top, CELL - GAP, ROUND)
                    pixel = over(pixel, INK, coverage(edge - 4))
            for left, top in boxes:
                if left - 2 <= x <= left + CELL + 2 and top - 2 <= y <= top + CELL + 2:
                    edge = rounded_box_distance(x + 0.5, y + 0.5, left, top, CELL - GAP, ROUND)
                    pixel = over(pixel, WHITE[:3], coverage(edge))
            row.append(tuple(round(channel) for channel in pixel[:3]) + (round(pixel[3] * 255),))
        rows.append(row)
    save_png("sprites/logos/Dravik", rows)


if __name__ == "__main__":
    main()
