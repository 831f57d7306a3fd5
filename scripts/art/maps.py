#!/usr/bin/env python3
"""The maps. One plan gives both what is seen and what is walked on, so the two cannot disagree.

A plan is drawn with north (+Z) up and the origin in its middle; a character is one square cell.

    . grass    , path    = wooden floor    P plateau    ^ v < > ramp, rising towards its point
    ~ water    # toy block    W house wall    T tree    x kept free for a building
"""
import json
import random

from kit import scenery
from kit.gltf import Model, save_shape
from kit.palette import *
from kit.shapes import *

CELL = 3
PLATEAU_HEIGHT = 1.2
WALL_HEIGHT = 1.5
WATER_LEVEL = -0.9
CHUNK_CELLS = 5
WALKABLE = ".,=P^v<>"
WATER = mix(TEAL, BLUE, 0.45)
# Corners run clockwise from the south-west; a side lies between a corner and the next.
CORNERS = [(0, 0), (0, 1), (1, 1), (1, 0)]
SIDES = [(-1, 0), (0, 1), (1, 0), (0, -1)]
RAISED_CORNERS = {"P": (0, 1, 2, 3), "^": (1, 2), "v": (0, 3), "<": (0, 1), ">": (2, 3)}

ARENA = """
~~~~......,,....~~~~
~~T.......,,.....T~~
~....WW=WW,,.PPPP..~
~....W===W,,.PPPP..~
.....W====,,>PPPP...
..T..WW=WW,,.PPPP...
.......,..,,..^.....
...##..,,,,,,,,..#..
.......,,,,,,,,..#..
,,,,,,,,,,,,,,,,,,,,
,,,,,,,,,,,,,,,,,,,,
......,,,,,,,,......
..#...,,,,,,,,..##..
..#.....,,..........
....~~~.,,..#....T..
....~~~.,,..#.......
~....~~.,,.....T...~
~.......,,.........~
~~T.....,,.......T~~
~~~~....,,......~~~~
"""

TUTORIAL = """
~T.....T~
~...,...~
...,,,...
...,,,...
~...,...~
~##.,.##~
~...,...~
....,....
T...,...T
~...,...~
~~#.,.#~~
~...,...~
~..,,,..~
~T.....T~
"""

LOBBY = """
~TxxxxxxxxT~
TTxxxxxxxxTT
xx.,,,,,,.xx
xx,,,,,,,,xx
xx,,,,,,,,xx
xx,,,xx,,,xx
T.,,,xx,,,.T
..,,,,,,,,..
..,,,,,,,,..
T..,,,,,,..T
~....,,....~
~~T..,,..T~~
"""


class Plan:
    def __init__(self, text):
        rows = text.split()[::-1]
        self.cells = {(x, z): kind for z, row in enumerate(rows) for x, kind in enumerate(row)}
        self.origin = (-len(rows[0]) * CELL / 2, -len(rows) * CELL / 2)

    def kind(self, cell):
        return self.cells.get(cell, "~")

    def corners(self, cell):
        raised = RAISED_CORNERS.get(self.kind(cell), ())
        return [(self.origin[0] + (cell[0] + dx) * CELL, PLATEAU_HEIGHT if i in raised else 0,
                 self.origin[1] + (cell[1] + dz) * CELL) for i, (dx, dz) in enumerate(CORNERS)]

    def centre(self, cell):
        return tuple(sum(axis) / 4 for axis in zip(*self.corners(cell)))

    def of_kind(self, kinds):
        return [cell for cell, kind in self.cells.items() if kind in kinds]


def surface(plan, cell, dice):
    kind = plan.kind(cell)
    colour = {",": SAND, "x": SAND, "=": WOOD, "W": WOOD, "P": lighter(GRASS, 0.18)}.get(kind, GRASS)
    if kind in "^v<>":
        colour = mix(SAND, WOOD, 0.4)
    return polygon(plan.corners(cell), darker(colour, 0.045 * (sum(cell) % 2) + dice.uniform(0, 0.015)))


def cliffs(plan, cell):
    """The faces below a cell's sides, where its neighbour is lower or is water."""
    corners = plan.corners(cell)
    shape = Shape()
    for side, (dx, dz) in enumerate(SIDES):
        a, b = corners[side], corners[(side + 1) % 4]
        is_shore = plan.kind((cell[0] + dx, cell[1] + dz)) == "~"
        if not is_shore and not (a[1] or b[1]):
            continue
        foot = WATER_LEVEL if is_shore else -0.01
        low_a, low_b = (a[0], foot, a[2]), (b[0], foot, b[2])
        shape += polygon([low_a, low_b, b, a], [darker(WOOD), darker(WOOD), WOOD, WOOD])
        if is_shore:
            out_a, out_b = ((x + dx * 0.5, y, z + dz * 0.5) for x, y, z in (low_a, low_b))
            shape += polygon([out_a, out_b, low_b, low_a], lighter(WATER, 0.6))
    return shape


def dressing(plan, cell, dice):
    kind = plan.kind(cell)
    shape = Shape()
    if kind == "#":
        shape = scenery.toy_block(CELL - 0.3, WALL_HEIGHT - 0.3, lighter(dice.choice([BLUE, PINK, PURPLE, TEAL]), 0.35))
    elif kind == "W":
        shape = block(CELL, WALL_HEIGHT, CELL, WHITE, top=mix(SAND, WOOD, 0.35), bevel=0.1)
    elif kind == "T":
        shape = dice.choice([scenery.tree(), scenery.tree(PINK), scenery.pine()]) + scenery.bush().at(0.9, 0, 0.9).around(4)
    elif kind in ".P":
        for _ in range(dice.choice([0, 1, 1, 2])):
            plant = dice.choice([scenery.tuft(), scenery.tuft(), scenery.flower(WHITE), scenery.flower(lighter(PINK))])
            shape += plant.turned(yaw=dice.uniform(0, 360)).at(dice.uniform(-1.2, 1.2), 0, dice.uniform(-1.2, 1.2))
    return shape.at(*plan.centre(cell))


def is_floor(plan, cell):
    """Whether a cell's top is level ground with neither water nor anything else below it within a light's reach: it
    only ever hides what lies under the ground, so it need not cast shadows. Light from as low as 20 degrees carries a
    shore's shadow less than a cell's width over the water."""
    return plan.kind(cell) not in RAISED_CORNERS and all(
        plan.kind((cell[0] + dx, cell[1] + dz)) != "~" for dx in (-1, 0, 1) for dz in (-1, 0, 1))


def chunks(plan):
    """The land in squares that the camera can cull one by one, and the level floor in one piece that casts no
    shadows."""
    dice = random.Random(7)
    result = {}
    floor = Shape()
    for cell, kind in plan.cells.items():
        if kind != "~":
            name = f"Land{cell[0] // CHUNK_CELLS}{cell[1] // CHUNK_CELLS}"
            top = surface(plan, cell, dice)
            if is_floor(plan, cell):
                floor += top
                top = Shape()
            result[name] = result.get(name, Shape()) + top + cliffs(plan, cell) + dressing(plan, cell, dice)
    return {**result, "Floor": floor}


def ground(plan):
    """What the battle needs: the walkable triangles, clockwise from above, and the boxes that stop shots."""
    triangles = [[corner.position for corner in triangle]
                 for cell in plan.of_kind(WALKABLE) for triangle in polygon(plan.corners(cell), WHITE).triangles]
    walls = [{"Center": [x, WALL_HEIGHT, z], "Extend": [CELL / 2, WALL_HEIGHT, CELL / 2]}
             for x, _, z in map(plan.centre, plan.of_kind("#WT"))]
    return {"Triangles": triangles, "Walls": walls}


def save_map(name, plan, **extras):
    model = Model()
    for part, shape in {**chunks(plan), **extras}.items():
        model.node(part, shape=shape, material="Ground")
    model.save("maps/" + name)

    lists = (f'  "{key}": [\n' + ",\n".join("    " + json.dumps(row) for row in rows) + "\n  ]" for key, rows in ground(plan).items())
    path = CONTENT / "gamedata" / "maps" / f"{name}Ground.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("{\n" + ",\n".join(lists) + "\n}\n")


def emblem(radius):
    return (lathe([(radius, 0), (radius - 0.35, 0)], lighter(SAND, 0.6), 24)
            + star(radius * 0.7, 0.001, mix(SAND, ORANGE, 0.25)).turned(pitch=-90)).at(0, 0.015, 0)


def town():
    north = join(scenery.house(colour).turned(yaw=180).at(x, 0, 14.6) for x, colour in [(-9, RED), (-3, BLUE), (3, ORANGE), (9, PURPLE)])
    side = scenery.house(TEAL).turned(yaw=-90).at(14.6, 0, 9) + scenery.stall(RED).turned(yaw=-90).at(13.4, 0, 4.5)
    side += scenery.stall(BLUE).turned(yaw=-90).at(13.4, 0, 1.5) + join(scenery.lamp().at(x, 0, z) for x, z in [(12.4, 12.4), (12.4, 0.3), (6, 12.3)])
    return north + side.paired()


def main():
    save_map("Arena", Plan(ARENA), Emblem=emblem(5), Roof=scenery.roof(15.4, 12.4, 3, mix(RED, ORANGE, 0.4)).at(-7.5, WALL_HEIGHT + 0.7, 18))
    save_map("Tutorial", Plan(TUTORIAL), Emblem=emblem(2.6).at(0, 0, 12))
    save_map("Lobby", Plan(LOBBY), Town=town(), Fountain=scenery.fountain().turned(yaw=180))
    save_shape("maps/Water", block(300, 0.01, 300, WATER).at(0, WATER_LEVEL - 0.03, 0), "Ground")
    save_shape("maps/Podium", lathe([(1.7, -0.4), (1.6, -0.2), (1.35, -0.2), (1.3, 0), (1.15, 0), (0, 0)], [PURPLE, lighter(PURPLE), YELLOW, YELLOW, WHITE], 24))


if __name__ == "__main__":
    main()
