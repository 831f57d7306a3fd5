#!/usr/bin/env python3
"""The stripes that run along the transfer rails, and the noise that the screen effects sample: a random map for the radial blur's streaks, one for the fog's ray
offsets, and a tiling cloud volume for the fog, written as a .vol file (the magic "ZQV1", width, height and depth as
little-endian 16-bit numbers, then RGBA bytes slice by slice, rows from the bottom up)."""
import math
import random
import struct

from kit.png import save_png
from kit.palette import CONTENT

SIZE = 64
VOLUME = (32, 32, 16)


def lattice(seed, period):
    rng = random.Random(seed)
    return [[[rng.random() for _ in range(period[2])] for _ in range(period[1])] for _ in range(period[0])]


def smooth(t):
    return t * t * (3 - 2 * t)


def value_noise(grid, period, x, y, z):
    """Trilinear value noise that wraps at the lattice's period."""
    x0, y0, z0 = int(math.floor(x)), int(math.floor(y)), int(math.floor(z))
    fx, fy, fz = smooth(x - x0), smooth(y - y0), smooth(z - z0)

    def at(i, j, k):
        return grid[(x0 + i) % period[0]][(y0 + j) % period[1]][(z0 + k) % period[2]]

    def mix(a, b, t):
        return a + (b - a) * t

    return mix(mix(mix(at(0, 0, 0), at(1, 0, 0), fx), mix(at(0, 1, 0), at(1, 1, 0), fx), fy),
               mix(mix(at(0, 0, 1), at(1, 0, 1), fx), mix(at(0, 1, 1), at(1, 1, 1), fx), fy), fz)


def cloud(x, y, z):
    """Three octaves of wrapping value noise, from 0 to 1."""
    total, weight = 0.0, 0.0
    for octave, grid, period in OCTAVES:
        scale = 2 ** octave
        total += value_noise(grid, period, x * period[0] / VOLUME[0], y * period[1] / VOLUME[1],
                             z * period[2] / VOLUME[2]) / scale
        weight += 1 / scale
    return total / weight


OCTAVES = [(octave, lattice(11 + octave, period), period)
           for octave, period in enumerate([(4, 4, 2), (8, 8, 4), (16, 16, 8)])]


def rail_stripes():
    """Across: a bright band with darker edges, so the tube reads as round; along: a light and a warm stripe."""
    rows = []
    for y in range(16):
        row = []
        for x in range(16):
            across = 0.75 + 0.25 * math.sin(math.pi * (x + 0.5) / 16)
            band = 1.0 if y < 8 else 0.82
            v = int(round(255 * across * band))
            row.append((v, v, v, 255))
        rows.append(row)
    save_png("sprites/rails/RailStripes", rows)


def main():
    rail_stripes()
    rng = random.Random(7)
    streaks = [[(v, v, v, 255) for v in (int(rng.random() * 255) for _ in range(SIZE))] for _ in range(SIZE)]
    save_png("sprites/noise/RadialNoise", streaks)
    offsets = [[tuple(int(rng.random() * 255) for _ in range(3)) + (255,) for _ in range(SIZE)] for _ in range(SIZE)]
    save_png("sprites/noise/RaymarchRandom", offsets)

    width, height, depth = VOLUME
    data = bytearray(b"ZQV1" + struct.pack("<HHH", width, height, depth))
    for z in range(depth):
        for y in range(height):
            for x in range(width):
                v = int(round(cloud(x, y, z) * 255))
                data += bytes((v, v, v, 255))
    path = CONTENT / "sprites/noise/CloudNoise.vol"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(bytes(data))


if __name__ == "__main__":
    main()
