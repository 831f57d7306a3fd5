#!/usr/bin/env python3
"""The sprites of the UI kit: a sliced panel, a round badge and the drawn icons, all white so that a tint colours them."""
import json
import math

from kit.palette import BLUE, CONTENT, GREEN, INK, ORANGE, STONE, TEAL, WHITE, YELLOW, rgb
from kit.png import save_png

SIZE = 64
SAMPLES = 4


def rasterise(inside, size=SIZE, colour=WHITE):
    """Rows of pixels whose alpha is the share of samples for which inside(x, y) holds, x and y in -1..1, y up."""
    rows = []
    for row in range(size):
        pixels = []
        for column in range(size):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (column + (sx + 0.5) / SAMPLES) / size * 2 - 1
                    y = 1 - (row + (sy + 0.5) / SAMPLES) / size * 2
                    hits += inside(x, y)
            pixels.append((*colour[:3], round(255 * hits / SAMPLES ** 2)))
        rows.append(pixels)
    return rows


def rounded_box(half_width, half_height, radius):
    def inside(x, y):
        dx = max(abs(x) - half_width + radius, 0)
        dy = max(abs(y) - half_height + radius, 0)
        return dx * dx + dy * dy <= radius * radius and abs(x) <= half_width and abs(y) <= half_height
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def segment(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        px, py = ax + dx * t - x, ay + dy * t - y
        return px * px + py * py <= width * width
    return inside


def polygon(points):
    def inside(x, y):
        crossings = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                crossings = not crossings
        return crossings
    return inside


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(hole(x, y) for hole in holes)


def star_points(outer, inner, cy=0):
    return [((outer if i % 2 == 0 else inner) * math.sin(i * math.pi / 5),
             cy + (outer if i % 2 == 0 else inner) * math.cos(i * math.pi / 5)) for i in range(10)]


def gear():
    teeth = [rounded_box(0.16, 0.86, 0.06)]
    def turned(shape, angle):
        c, s = math.cos(angle), math.sin(angle)
        return lambda x, y: shape(c * x + s * y, -s * x + c * y)
    return minus(union(circle(0, 0, 0.62), *[turned(teeth[0], i * math.pi / 4) for i in range(4)]), circle(0, 0, 0.26))


def person(cx, cy, scale):
    """A head over rounded shoulders, cut off at the bottom of the icon; scale widens both, for a gap round it."""
    head = circle(cx, cy + 0.3, 0.25 * scale)
    shoulders = lambda x, y: circle(cx, cy - 0.75, 0.55 * scale)(x, y) and y >= -0.92
    return union(head, shoulders)


ICONS = {
    "Back": union(segment(-0.5, 0, 0.05, 0.55, 0.13), segment(-0.5, 0, 0.05, -0.55, 0.13), segment(-0.45, 0, 0.6, 0, 0.13)),
    "Home": union(polygon([(-0.75, 0.05), (0, 0.72), (0.75, 0.05)]),
                  minus(polygon([(-0.5, 0.1), (0.5, 0.1), (0.5, -0.7), (-0.5, -0.7)]),
                        polygon([(-0.15, -0.7), (0.15, -0.7), (0.15, -0.25), (-0.15, -0.25)]))),
    "Close": union(segment(-0.5, -0.5, 0.5, 0.5, 0.14), segment(-0.5, 0.5, 0.5, -0.5, 0.14)),
    "Check": union(segment(-0.6, 0.0, -0.18, -0.45, 0.15), segment(-0.18, -0.45, 0.62, 0.45, 0.15)),
    # News that asks nothing of the player: an "i" cut out of a disc.
    "Info": minus(circle(0, 0, 0.92), lambda x, y: rounded_box(0.11, 0.3, 0.05)(x, y + 0.22), circle(0, 0.42, 0.13)),
    "Coin": minus(circle(0, 0, 0.85), ring(0, 0, 0.64, 0.52), rounded_box(0.1, 0.36, 0.05)),
    "Gem": polygon([(-0.8, 0.25), (-0.4, 0.7), (0.4, 0.7), (0.8, 0.25), (0, -0.8)]),
    "Star": polygon(star_points(0.95, 0.42, -0.05)),
    "Lock": union(lambda x, y: rounded_box(0.62, 0.42, 0.12)(x, y + 0.3) and not circle(0, -0.3, 0.12)(x, y),
                  lambda x, y: ring(0, 0.25, 0.45, 0.27)(x, y) and y >= 0.1),
    "Gear": gear(),
    # The mark of the highest item quality: a band with three points.
    "Crown": polygon([(-0.8, -0.55), (-0.8, 0.55), (-0.4, 0.05), (0, 0.7), (0.4, 0.05), (0.8, 0.55), (0.8, -0.55)]),
    "Plus": union(segment(-0.6, 0, 0.6, 0, 0.15), segment(0, -0.6, 0, 0.6, 0.15)),
    "Minus": segment(-0.6, 0, 0.6, 0, 0.15),
    # A shopping bag: its body and the handle over it.
    "Shop": union(lambda x, y: rounded_box(0.8, 0.56, 0.16)(x, y + 0.3),
                  lambda x, y: ring(0, 0.26, 0.5, 0.33)(x, y) and y >= 0.2),
    # Two players side by side, the nearer one in front with a gap round it.
    "Friends": union(minus(person(-0.3, 0.2, 0.9), person(0.26, -0.08, 1.3)), person(0.26, -0.08, 1.0)),
}


def painted(inside, paint, size=SIZE):
    """Like rasterise, but each pixel takes the colour paint(x, y) gives at its centre, alpha and all (0..255)."""
    rows = rasterise(inside, size)
    for row, pixels in enumerate(rows):
        for column, (*_, coverage) in enumerate(pixels):
            x = (column + 0.5) / size * 2 - 1
            y = 1 - (row + 0.5) / size * 2
            red, green, blue, alpha = paint(x, y)
            pixels[column] = (red, green, blue, round(coverage * alpha / 255))
    return rows


# The faces of the party room's invite button, ready and already used: the panel's shape in the kit's accent colour
# and in the colour of a button that cannot be pressed.
BUTTONS = {"Common_Btn_Blue_02": BLUE, "Common_Btn_Gray_01": STONE}

# The battle's team rows: a panel as solid as the clock's and the score's, so that the world's plates pass under it
# unseen, with a band in the teammate's colour on its left edge.
TEAM_ROWS = {"Battle_TeamInfoBG_01": BLUE, "Battle_TeamInfoBG_02": GREEN, "Battle_TeamInfoBG_03": ORANGE}
# The treasure rows, by level: a panel framed in the level's colour, the colours of the treasure names.
TREASURE_ROWS = {"Battle_TreasureBG_01": STONE, "Battle_TreasureBG_02": TEAL, "Battle_TreasureBG_03": YELLOW}


# The faces of the round touch buttons of a battle, white so that each button's colour tints them: at rest a disc with a
# light rim, pressed a darker disc sunk under its rim, and a flat grey one that cannot be pressed now.
TOUCH_BUTTONS = {
    "Battle_Btn_Normal": lambda x, y: (255, 255, 255, 255) if x * x + y * y > 0.8 ** 2 else shade(0.92 + 0.08 * y),
    "Battle_Btn_Pressed": lambda x, y: (255, 255, 255, 255) if x * x + y * y > 0.86 ** 2 else shade(0.62 - 0.08 * y),
    "Battle_Btn_Disabled": lambda x, y: (*rgb("8a8799")[:3], 170),
}


def shade(value):
    level = round(255 * max(0, min(1, value)))
    return (level, level, level, 255)


def team_row(band):
    return painted(rounded_box(0.98, 0.98, 0.75), lambda x, y: band if x < -0.6 else INK)


def treasure_row(frame):
    outline = minus(rounded_box(0.98, 0.98, 0.75), rounded_box(0.86, 0.86, 0.63))
    body = rgb("3d356a")
    return painted(rounded_box(0.98, 0.98, 0.75), lambda x, y: frame if outline(x, y) else body)


def main():
    folder = CONTENT / "sprites" / "kit"
    save_png("sprites/kit/Panel", rasterise(rounded_box(0.98, 0.98, 0.75)))
    (folder / "Panel.sprite.json").write_text(json.dumps({"Border": 24}) + "\n")
    # The outline of the panel's shape, for icon frames and selection marks; sliced like the panel.
    save_png("sprites/kit/Frame", rasterise(minus(rounded_box(0.98, 0.98, 0.75), rounded_box(0.8, 0.8, 0.57))))
    (folder / "Frame.sprite.json").write_text(json.dumps({"Border": 24}) + "\n")
    save_png("sprites/kit/Badge", rasterise(circle(0, 0, 0.98)))
    # Diagonal stripes that wrap at every edge, for backdrops that roll.
    save_png("sprites/kit/Stripes", rasterise(lambda x, y: ((x + y) * 1.5) % 1 < 0.5, size=256))
    for name, shape in ICONS.items():
        save_png("sprites/kit/" + name, rasterise(shape))
    for name, colour in BUTTONS.items():
        save_png("sprites/kit/" + name, painted(rounded_box(0.98, 0.98, 0.75), lambda x, y, colour=colour: colour))
        (folder / f"{name}.sprite.json").write_text(json.dumps({"Border": 24}) + "\n")
    for name, paint in TOUCH_BUTTONS.items():
        save_png("sprites/kit/" + name, painted(circle(0, 0, 0.98), paint, size=128))
    for name, band in TEAM_ROWS.items():
        save_png("sprites/kit/" + name, team_row(band))
        (folder / f"{name}.sprite.json").write_text(json.dumps({"Border": 24}) + "\n")
    for name, frame in TREASURE_ROWS.items():
        save_png("sprites/kit/" + name, treasure_row(frame))
        (folder / f"{name}.sprite.json").write_text(json.dumps({"Border": 24}) + "\n")


if __name__ == "__main__":
    main()
