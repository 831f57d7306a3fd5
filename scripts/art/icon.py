#!/usr/bin/env python3
"""The desktop icon of an installed game: the blocky letters ZQ on a rounded orange tile."""
import math
from pathlib import Path

from kit.palette import *
from kit.png import save_png
from logos import coverage, over, rounded_box_distance

SIZE = 256
LETTERS = {
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
}
CELL, ROUND = 17, 1
WORD_LEFT, WORD_TOP = (SIZE - 11 * CELL) // 2, (SIZE - 7 * CELL) // 2


def tile_distance(x, y):
    margin, radius = 8, 52
    qx, qy = abs(x - SIZE / 2) - (SIZE / 2 - margin - radius), abs(y - SIZE / 2) - (SIZE / 2 - margin - radius)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius


def cells():
    for index, letter in enumerate("ZQ"):
        for row, line in enumerate(LETTERS[letter]):
            for column, mark in enumerate(line):
                if mark == "#":
                    yield WORD_LEFT + index * 6 * CELL + column * CELL, WORD_TOP + row * CELL


def main():
    boxes = list(cells())
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            pixel = (0, 0, 0, 0)
            tile = tile_distance(x + 0.5, y + 0.5)
            pixel = over(pixel, INK, coverage(tile))
            # Lighter towards the top, as the game's buttons are.
            shade = y / SIZE
            face = tuple(ORANGE[i] * (0.75 + 0.25 * shade) + YELLOW[i] * (0.25 - 0.25 * shade) for i in range(3))
            pixel = over(pixel, face, coverage(tile + 8))
            near = [(left, top) for left, top in boxes if left - 8 <= x <= left + CELL + 8 and top - 8 <= y <= top + CELL + 8]
            for left, top in near:
                pixel = over(pixel, INK, coverage(rounded_box_distance(x + 0.5, y + 0.5, left, top, CELL, ROUND) - 5))
            for left, top in near:
                pixel = over(pixel, WHITE[:3], coverage(rounded_box_distance(x + 0.5, y + 0.5, left, top, CELL, ROUND)))
            row.append(tuple(round(channel) for channel in pixel[:3]) + (round(pixel[3] * 255),))
        rows.append(row)
    save_png("zq", rows, folder=Path(__file__).resolve().parents[2] / "cmake" / "desktop")


if __name__ == "__main__":
    main()
