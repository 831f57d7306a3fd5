#!/usr/bin/env python3
"""World objects: what can be broken, taken, ridden or run from. They stand on the origin and look along +Z."""
from kit.gltf import save_shape
from kit.palette import *
from kit.shapes import *


def crate(colour=WOOD):
    frame = darker(colour, 0.3)
    side = box(0.14, 1.3, 0.04, frame).turned(roll=45).at(0, 0.55, 0.52) + block(0.16, 1.12, 0.16, frame).at(0.49, 0, 0.49)
    return block(1.04, 1.08, 1.04, colour, top=lighter(colour)) + side.around(4)


def worn_crate(stage, colour=WOOD):
    """A crate after blows, for the meshes that follow its durability: 1 is cracked, 2 is smashed."""
    frame = darker(colour, 0.3)
    post = block(0.16, 1.12, 0.16, frame).at(0.49, 0, 0.49)
    if stage == 1:
        brace = box(0.14, 1.3, 0.04, frame).turned(roll=45).at(0, 0.55, 0.52)
        crack = decal(0.08, 0.5, INK, 4).turned(roll=25).at(0.18, 0.62, 0.525)
        lid = block(1.0, 0.14, 1.0, lighter(colour)).turned(roll=6, pitch=-4).at(0.04, 1.02, 0)
        body = block(1.04, 0.96, 1.04, colour) + lid
        return body + brace.around(3) + crack.around(2) + post.around(4)
    splinter = join(block(0.2, h, 0.06, colour).turned(roll=r).at(x, 0.5, 0.5) for x, h, r in [(-0.35, 0.4, 12), (0, 0.22, -8), (0.3, 0.34, 20)])
    planks = join(box(0.9, 0.06, 0.2, colour).turned(yaw=y).at(x, 0.03, z) for x, z, y in [(0.9, 0.2, 30), (-0.7, 0.8, -50), (0.2, -0.95, 80)])
    return block(1.04, 0.5, 1.04, darker(colour, 0.15)) + splinter.around(4) + block(0.16, 0.62, 0.16, frame).at(0.49, 0, 0.49).around(4) + planks


def barrel(colour, band):
    profile = [(0.42, 0), (0.52, 0.25), (0.55, 0.42), (0.55, 0.68), (0.52, 0.85), (0.42, 1.1), (0, 1.1)]
    return lathe(profile, [colour, colour, band, colour, colour, lighter(colour)])


def heart():
    lobe = ball(0.2, RED, 6, 4).at(0.15, 0.14, 0)
    return (lobe.paired() + lathe([(0, -0.32), (0.32, 0.06), (0, 0.16)], RED, 6, True)).sized(1, 1, 0.6)


def coin():
    rim = lathe([(0, -0.04), (0.3, -0.05), (0.3, 0.05), (0, 0.04)], [YELLOW, ORANGE, YELLOW], 10).turned(pitch=90)
    return rim + star(0.18, 0.09, ORANGE)


def gem(colour):
    return lathe([(0, -0.36), (0.28, 0.08), (0.18, 0.24), (0, 0.24)], [colour, lighter(colour), lighter(colour, 0.5)], 6)


def bomb():
    return ball(0.34, INK) + cylinder(0.1, 0.12, STONE, 5).at(0, 0.3, 0) + star(0.14, 0.05, ORANGE).at(0.03, 0.52, 0)


def potion(colour):
    profile = [(0, -0.3), (0.26, -0.2), (0.28, 0), (0.1, 0.18), (0.1, 0.3), (0.12, 0.4), (0, 0.4)]
    return lathe(profile, [colour, colour, lighter(colour, 0.5), WHITE, WOOD, WOOD], 7, True)


def soul():
    flame = lathe([(0, -0.3), (0.26, -0.18), (0.32, 0.04), (0.18, 0.3), (0, 0.62)], WHITE, 8, True)
    return flame + decal(0.08, 0.14, INK, 6).turned(yaw=20).at(0.11, 0.04, 0.3).paired()


def shrine():
    pad = lathe([(1.7, 0), (1.6, 0.08), (1.3, 0.08), (1.1, 0.08), (0, 0.08)], [SLATE, STONE, TEAL, WHITE], 12)
    return pad + (block(0.28, 0.8, 0.28, STONE, bevel=0.06) + gem(TEAL).sized(0.55).at(0, 1.05, 0)).at(0, 0, 1.5).around(4, 45)


def rail_station():
    pad = lathe([(1.1, 0), (1, 0.1), (0.8, 0.1), (0, 0.1)], [SLATE, YELLOW, PURPLE], 10)
    return pad + arrow(WHITE).at(0, 0.11, 0)


def arrow(colour):
    wing = polygon([(0, 0, 0.5), (0.5, 0, 0), (0.5, 0, -0.35), (0, 0, 0.12)], colour)
    return wing.paired()


def dummy():
    target = decal(0.5, 0.5, RED) + decal(0.32, 0.32, WHITE).at(0, 0, 0.005) + decal(0.14, 0.14, RED).at(0, 0, 0.01)
    body = lathe([(0, 0.4), (0.34, 0.5), (0.34, 1.1), (0, 1.2)], SAND, 8, True) + ball(0.27, SAND).at(0, 1.4, 0)
    return cylinder(0.4, 0.1, BROWN) + cylinder(0.07, 0.5, WOOD, 5) + body + box(1.2, 0.1, 0.1, WOOD).at(0, 1, 0) + target.at(0, 0.8, 0.33)


def totem(colour):
    return cylinder(0.42, 0.2, STONE, 6) + tube(0.26, 0.18, 0.8, WOOD).at(0, 0.2, 0) + gem(colour).at(0, 1.3, 0)


def simple_props():
    pointing = dict(pitch=90)
    return {
        "Crate": crate(), "CrateCracked": worn_crate(1), "CrateSmashed": worn_crate(2), "GoldCrate": crate(YELLOW), "PowderKeg": barrel(RED, YELLOW), "Dummy": dummy(),
        "Barricade": join(block(0.76, 1.2, 0.6, colour, bevel=0.1).at(x, 0, 0) for x, colour in [(-0.8, BLUE), (0, YELLOW), (0.8, RED)]),
        "Mine": lathe([(0.5, 0), (0.42, 0.14), (0.2, 0.16), (0.16, 0.26), (0, 0.26)], [INK, YELLOW, RED, RED]),
        "HealingTotem": totem(GREEN), "Shrine": shrine(), "RailStation": rail_station(),
        "Rail": box(0.22, 0.14, 1, YELLOW).at(0, -0.07, 0.5), "RailPost": cylinder(0.09, 1, SLATE, 5),
        "Heart": heart(), "Coin": coin(), "EnergyGem": gem(BLUE), "PowerGem": gem(PURPLE), "Star": star(0.4, 0.14, YELLOW),
        "RedPotion": potion(RED), "GreenPotion": potion(GREEN), "Bomb": bomb(), "Soul": soul(), "Arrow": arrow(WHITE),
        "Cork": lathe([(0, -0.2), (0.13, -0.2), (0.2, 0.12), (0, 0.24)], [WOOD, ORANGE, YELLOW], 6).turned(**pointing),
        "Cannonball": ball(0.28, RED), "Snowball": ball(0.32, lighter(TEAL, 0.7)),
        "Firework": lathe([(0.1, -0.4), (0.16, -0.2), (0.16, 0.15), (0.24, 0.15), (0, 0.5)], [YELLOW, WHITE, RED, RED], 6).turned(**pointing),
        # Plain white unit shapes, for materials to tint: domes, the ring's wall, ground circles.
        "Sphere": ball(1, (255,) * 4, 16, 8), "Cube": box(1, 1, 1, (255,) * 4), "Disc": disc(1, (255,) * 4, 24),
        "Circle": lathe([(1, 0), (0.82, 0)], (255,) * 4, 24), # The ring's wall is strongest where it meets the ground and fades upward, so that it reads as a curtain of
        # danger rather than a painted band.
        "RingWall": lathe([(1, 0), (1, 0.12), (1, 0.35), (1, 1)], [(255,) * 4, (255, 255, 255, 150), (255, 255, 255, 60)], 64, True),
    }


def moving_props():
    """name: (body, {part: (position, shape)})"""
    cannon = lathe([(0.2, 0.2), (0.2, 0.7), (0.27, 0.72), (0.27, 0.85), (0, 0.8)], [SLATE, YELLOW, YELLOW, INK], 7)
    spikes = join(tube(0.17, 0, 0.55, WHITE, 4).at(x, 0, z) for x in (-0.55, 0, 0.55) for z in (-0.55, 0, 0.55))
    straps = box(0.14, 0.58, 0.84, YELLOW).at(0.4, 0.28, 0).paired()
    lid = block(1.2, 0.32, 0.8, PURPLE, bevel=0.16) + box(0.22, 0.26, 0.08, YELLOW).at(0, 0, 0.42)
    return {
        "Turret": (lathe([(0.7, 0), (0.62, 0.25), (0.3, 0.35), (0.26, 0.7)], [SLATE, STONE, SLATE]),
                   {"Head": ((0, 1, 0), ball(0.44, RED) + cannon.turned(pitch=90))}),
        "SpikeTrap": (block(2, 0.05, 2, RED) + block(1.7, 0.07, 1.7, INK), {"Spikes": ((0, 0, 0), spikes)}),
        "Chest": (block(1.2, 0.55, 0.8, darker(PURPLE), top=YELLOW) + straps, {"Lid": ((0, 0.56, -0.4), lid.at(0, 0, 0.4))}),
    }


def main():
    for name, shape in simple_props().items():
        save_shape("props/" + name, shape)
    for name, (body, parts) in moving_props().items():
        save_shape("props/" + name, body, **parts)


if __name__ == "__main__":
    main()
