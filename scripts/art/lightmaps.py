#!/usr/bin/env python3
"""The arena's baked light for a day and a dusk weather, seen from above.

The lightmaps cover the whole plan, so the ground reads them by world X and Z: colour (light twice over, so 128 leaves
a surface as it is), the directional map (the sun's direction, and how much of the light comes from it) and the shadow
mask (how much the sun reaches). Beside them go light probes on a grid at a character's height, and the surroundings
that a reflection probe sees, as a latitude-longitude picture.
"""
import json
import math

from kit.palette import CONTENT
from kit.png import save_png
from maps import ARENA, CELL, PLATEAU_HEIGHT, WALL_HEIGHT, Plan

SIZE = 128
BLOCKS = "#WT"
WEATHERS = {
    # sun towards the light, light colour, shade colour, how much comes from the sun
    "Day": ((0.329, 0.819, -0.470), (0.86, 0.84, 0.78), (0.56, 0.6, 0.78), 0.6),
    # The evening keeps a bright lilac sky light in the shade, so that its long shadows stay readable ground.
    "Dusk": ((-0.62, 0.36, -0.70), (1.0, 0.86, 0.72), (0.72, 0.7, 0.88), 0.5),
}


def height_at(plan, x, z):
    """The top of whatever stands at a world point: a block's, the plateau's or the ground's."""
    cell = (math.floor((x - plan.origin[0]) / CELL), math.floor((z - plan.origin[1]) / CELL))
    kind = plan.kind(cell)
    if kind in BLOCKS:
        return WALL_HEIGHT * 2
    if kind == "P":
        return PLATEAU_HEIGHT
    if kind in "^v<>":
        corners = plan.corners(cell)
        u = (x - corners[0][0]) / CELL
        v = (z - corners[0][2]) / CELL
        low = corners[0][1] * (1 - v) + corners[1][1] * v
        high = corners[3][1] * (1 - v) + corners[2][1] * v
        return low * (1 - u) + high * u
    return 0.0


def sunlit(plan, x, z, sun):
    y = height_at(plan, x, z) + 0.05
    for step in range(1, 48):
        t = step * 0.25
        px, py, pz = x + sun[0] * t, y + sun[1] * t, z + sun[2] * t
        if py > WALL_HEIGHT * 2:
            return 1.0
        if height_at(plan, px, pz) > py:
            return 0.0
    return 1.0


def openness(plan, x, z):
    """1 under an open sky, less beside walls and cliffs."""
    y = height_at(plan, x, z)
    total = 0.0
    for k in range(12):
        angle = k * math.tau / 12
        steepest = 0.0
        for step in range(1, 9):
            t = step * 0.6
            rise = height_at(plan, x + math.cos(angle) * t, z + math.sin(angle) * t) - y
            steepest = max(steepest, rise / math.hypot(rise, t) if rise > 0 else 0.0)
        total += steepest
    return 1.0 - total / 12 * 0.8


def byte(value):
    return max(0, min(255, round(value * 255)))


def bake(plan, name, weather):
    sun, light, shade, share = weather
    half = len(ARENA.split()[0]) * CELL / 2
    colour, direction, mask = [], [], []
    for row in range(SIZE):
        z = half - (row + 0.5) / SIZE * 2 * half
        colours, directions, masks = [], [], []
        for column in range(SIZE):
            x = -half + (column + 0.5) / SIZE * 2 * half
            open_sky = openness(plan, x, z)
            lit = sunlit(plan, x, z, sun)
            value = [(s + (l - s) * (0.35 + 0.65 * lit)) * (0.55 + 0.45 * open_sky) for l, s in zip(light, shade)]
            colours.append(tuple(byte(v / 2) for v in value) + (255,))
            directions.append(tuple(byte(a * 0.5 + 0.5) for a in sun) + (byte(share * (0.4 + 0.6 * lit)),))
            masks.append((byte(lit), 0, 0, 255))
        colour.append(colours)
        direction.append(directions)
        mask.append(masks)
    save_png(f"lighting/Arena{name}", colour)
    save_png(f"lighting/Arena{name}Dir", direction)
    save_png(f"lighting/Arena{name}Mask", mask)


def probes(plan, name, weather):
    sun, light, shade, _ = weather
    found = []
    for gx in range(-3, 4):
        for gz in range(-3, 4):
            x, z = gx * 8.5, gz * 8.5
            y = height_at(plan, x, z)
            if y > PLATEAU_HEIGHT + 0.1:
                continue
            open_sky = openness(plan, x, z)
            lit = sunlit(plan, x, z, sun)
            ambient = [round(s * (0.5 + 0.5 * open_sky), 3) for s in shade]
            towards = [round(l * 0.35 * lit, 3) for l in light]
            found.append({"Position": [x, y + 1, z], "Ambient": ambient + [1],
                          "AlongX": [round(sun[0] * t, 3) for t in towards] + [1],
                          "AlongY": [round(max(sun[1], 0.3) * t + 0.08, 3) for t in towards] + [1],
                          "AlongZ": [round(sun[2] * t, 3) for t in towards] + [1]})
    path = CONTENT / "lighting" / f"Arena{name}Probes.json"
    path.write_text("{\n  \"Type\": \"LightProbes\",\n  \"Probes\": [\n" + ",\n".join("    " + json.dumps(p) for p in found) + "\n  ]\n}\n")


def surroundings(name, weather):
    """What a probe in the cottage sees: sky above, the plain around, and the sun where it stands."""
    sun, light, shade, _ = weather
    rows = []
    for row in range(32):
        height = math.sin(((31 - row) + 0.5) / 32 * math.pi - math.pi / 2)
        pixels = []
        for column in range(64):
            yaw = (column + 0.5) / 64 * math.tau - math.pi
            along = (math.cos(height and math.asin(height)) * math.sin(yaw), height, math.cos(math.asin(height)) * math.cos(yaw))
            glow = max(0.0, sum(a * b for a, b in zip(along, sun))) ** 24
            if height > 0:
                base = [s + (l - s) * height for s, l in zip(shade, (0.55, 0.75, 1.0))]
            else:
                base = [0.45 * l for l in (0.55, 0.8, 0.45)]
            pixels.append(tuple(byte(b + g * l) for b, g, l in zip(base, (glow,) * 3, light)) + (255,))
        rows.append(pixels)
    save_png(f"lighting/Surroundings{name}", rows)


def main():
    plan = Plan(ARENA)
    for name, weather in WEATHERS.items():
        bake(plan, name, weather)
        probes(plan, name, weather)
        surroundings(name, weather)


if __name__ == "__main__":
    main()
