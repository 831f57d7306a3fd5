#!/usr/bin/env python3
"""The lobby fountain's water: a round sheet of rings, fine enough for its waves to bend."""
from kit.gltf import save_shape
from kit.palette import TEAL, lighter
from kit.shapes import lathe

RADIUS, RINGS, SIDES = 2.42, 12, 32


def fountain_water():
    profile = [(RADIUS * (RINGS - ring) / RINGS, 0) for ring in range(RINGS + 1)]
    return lathe(profile, lighter(TEAL, 0.15), SIDES, smooth=True)


if __name__ == "__main__":
    save_shape("maps/FountainWater", fountain_water(), "Ground")
