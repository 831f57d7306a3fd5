#!/usr/bin/env python3
"""The atlas of blob shadows: a soft round blob on the left, a wider oval for vehicles and crates on the right."""
import math

from kit.png import save_png

SIZE = 64


def blob(u, v, stretch):
    """Alpha of a soft-edged ellipse centred in a cell, u and v from -1 to 1."""
    d = math.hypot(u / stretch, v)
    return max(0.0, min(1.0, (1.0 - d) / 0.45)) ** 1.5


def main():
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(2 * SIZE):
            cell, cx = divmod(x, SIZE)
            u = (cx + 0.5) / SIZE * 2 - 1
            v = (y + 0.5) / SIZE * 2 - 1
            alpha = blob(u, v, 1.0) if cell == 0 else blob(u * 1.0, v * 1.4, 1.0)
            row.append((255, 255, 255, int(round(alpha * 255))))
        rows.append(row)
    save_png("sprites/shadows/Blob", rows)


if __name__ == "__main__":
    main()
