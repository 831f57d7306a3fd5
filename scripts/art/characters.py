#!/usr/bin/env python3
"""The three characters in their two outfits, and the accessories. Each body part is modelled about its own bone."""
from kit import skeleton
from kit.gltf import Model, save_shape
from kit.palette import *
from kit.shapes import *

HEAD_RADIUS = 0.4
HEAD_CENTRE = 0.34


def on_head(shape, yaw=0, pitch=0, lift=0.0):
    """Puts a forward-looking shape on the skull; positive pitch is down."""
    return shape.at(0, 0, HEAD_RADIUS + lift).turned(pitch, yaw).at(0, HEAD_CENTRE, 0)


def face(mouth_width, brow_tilt=None):
    eye = decal(0.12, 0.18, INK) + decal(0.05, 0.06, WHITE, 5).at(0.015, 0.04, 0.006)
    side = on_head(eye, 21, 2) + on_head(decal(0.11, 0.06, PINK, 6), 38, 18, -0.004)
    if brow_tilt is not None:
        side += on_head(decal(0.2, 0.05, INK, 4).turned(roll=brow_tilt), 21, -15, 0.006)
    skull = ball(HEAD_RADIUS, SKIN, 12, 6).at(0, HEAD_CENTRE, 0)
    return skull + side.paired() + on_head(decal(mouth_width, 0.06, darker(RED, 0.4), 6), 0, 25)


def cap(colour, tilt=-38):
    """Hair or a hood: a shell over the top and the back of the head."""
    shell = ball(HEAD_RADIUS + 0.045, colour, 10, 6, start=3) + tube(0.3, HEAD_RADIUS + 0.045, 0.001, colour, 10)
    return shell.turned(pitch=tilt).at(0, HEAD_CENTRE, 0)


def torso(width, shirt, belt):
    profile = [(0, -0.18), (width * 0.9, -0.12), (width, 0), (width, 0.08), (width * 0.85, 0.36), (0, 0.46)]
    return lathe(profile, [darker(shirt), darker(shirt), belt, shirt, shirt], 8, True).sized(1, 1, 0.82)


def limb(radius, length, colour):
    return lathe([(radius * 0.9, -length), (radius, 0), (0, radius)], colour, 5, True)


def boot(colour, sole, size=1.0):
    shoe = lathe([(0, 0), (0.13, 0), (0.13, 0.05), (0.09, 0.15), (0, 0.17)], [sole, sole, colour, colour], 6, True)
    return shoe.sized(size, size, 1.45 * size).at(0, -0.26, 0.05)


def brawler(champion):
    """Bao: spiked hair and two enormous gloves."""
    hair = YELLOW if champion else darker(BROWN, 0.35)
    spike = tube(0.15, 0, 0.3, hair, 4).turned(pitch=75)
    head = face(0.15, 18) + cap(hair)
    head += join(on_head(spike, yaw, pitch, -0.04)
                 for yaw, pitch in [(0, -52), (55, -50), (-55, -50), (120, -42), (-120, -42), (180, -55), (180, -12)])
    head += tube(0.45, 0.42, 0.09, DYE_3, 10).at(0, HEAD_CENTRE, 0).turned(pitch=-9).at(0, 0.11, 0.05)
    head += tube(0.02, 0.08, 0.34, DYE_3, 3).turned(-125, -25).at(0, 0.42, -0.42).paired()
    body = torso(0.27, DYE_1, DYE_3)
    if champion:
        body += star(0.15, 0.05, YELLOW).at(0, 0.04, 0.22)
        body += lathe([(0, -0.08), (0.36, -0.08), (0.24, 0.42)], DYE_2, 6).sized(1.1, 1, 0.35).turned(pitch=14).at(0, 0, -0.25)
    else:
        body += decal(0.2, 0.2, WHITE).turned(pitch=-8).at(0, 0.22, 0.205)
    glove = ball(0.22, DYE_2, 8, 4).at(0, -0.26, 0) + lathe([(0.13, -0.12), (0.13, -0.02), (0, 0)], WHITE, 6)
    return dict(head=head, body=body, arm=limb(0.08, 0.22, SKIN), hand=glove,
                leg=limb(0.11, 0.24, darker(DYE_1)), shin=limb(0.075, 0.16, SKIN) + boot(DYE_2, WHITE))


def gunner(sailor):
    """Pip: long ears or pigtails, a bell of a skirt and a cork blaster."""
    head = face(0.08)
    if sailor:
        pigtail = lathe([(0, -0.55), (0.17, -0.2), (0.12, -0.04), (0.07, 0), (0, 0.05)], [ORANGE] * 2 + [DYE_3] * 2, 6, True)
        head += cap(ORANGE) + pigtail.turned(roll=32).at(0.4, 0.6, -0.08).paired()
        head += lathe([(0.2, 0), (0.22, 0.07), (0.3, 0.15), (0, 0.19)], [DYE_1, WHITE, WHITE], 8).at(0, 0.72, -0.04)
    else:
        ear = lathe([(0.07, 0), (0.14, 0.3), (0.1, 0.52), (0, 0.62)], DYE_1, 6, True).sized(1, 1, 0.55)
        ear += decal(0.12, 0.38, PINK, 6).at(0, 0.3, 0.072)
        head += cap(DYE_1, -48) + ear.turned(-10, 0, -16).at(0.17, 0.68, -0.05).paired()
        head += join(on_head(ball(0.11, ORANGE, 5, 3).sized(1.2, 0.9, 0.6), yaw, -33) for yaw in (-26, 0, 26))
    skirt = lathe([(0, -0.1), (0.38, -0.2), (0.35, -0.13), (0.21, 0.08)], [darker(DYE_1), WHITE, DYE_1], 8)
    body = torso(0.22, DYE_1, DYE_3) + skirt + tube(0.07, 0, 0.13, DYE_3, 4).turned(roll=90).at(0.13, 0.3, 0.19).paired()
    # The blaster keeps colours of its own, bright against any dye, and round enough to read as a toy.
    blaster = lathe([(0, -0.1), (0.13, -0.04), (0.15, 0.14), (0.08, 0.3), (0.08, 0.42), (0.16, 0.54), (0, 0.5)],
                    [ORANGE, ORANGE, YELLOW, WHITE, RED, WOOD], 10, True).turned(pitch=180).at(0, -0.14, 0.1)
    return dict(head=head, body=body, arm=limb(0.075, 0.22, DYE_1), weapon=blaster,
                hand=limb(0.06, 0.14, SKIN) + ball(0.09, WHITE, 6, 3).at(0, -0.18, 0),
                leg=limb(0.075, 0.24, WHITE), shin=limb(0.07, 0.16, WHITE) + boot(DYE_2, INK, 0.9))


def guardian(knight):
    """Tock: a wind-up tin robot with a mallet."""
    head = block(0.74, 0.6, 0.62, DYE_1, bevel=0.09) + box(0.58, 0.26, 0.04, INK).at(0, 0.32, 0.31)
    head += decal(0.14, 0.16, lighter(TEAL, 0.4)).at(0.14, 0.32, 0.335).paired()
    head += decal(0.34, 0.07, WHITE, 4).at(0, 0.11, 0.315)
    if knight:
        head += lathe([(0.12, 0), (0.1, 0.2), (0, 0.42)], WHITE, 5).turned(roll=-48).at(0.3, 0.46, 0).paired()
        head += ball(0.3, DYE_3, 6, 4, start=2).sized(0.3, 0.9, 1.2).at(0, 0.58, -0.02)
    else:
        head += cylinder(0.13, 0.1, DYE_3, 6).turned(roll=-90).at(0.36, 0.3, 0).paired()
        head += tube(0.03, 0.02, 0.2, SLATE, 4).at(0, 0.6, 0) + ball(0.08, DYE_2, 6, 3).at(0, 0.84, 0)
    body = torso(0.39, DYE_1, SLATE)
    emblem = star(0.14, 0.04, DYE_3) if knight else decal(0.24, 0.24, DYE_3) + decal(0.14, 0.14, WHITE).at(0, 0, 0.005)
    body += emblem.turned(pitch=-8).at(0, 0.21, 0.29)
    body += tube(0.035, 0.035, 0.2, YELLOW, 4).turned(pitch=-90).at(0, 0.04, -0.28)
    body += ball(0.12, YELLOW, 6, 2).sized(1, 1, 0.3).at(0.11, 0.04, -0.48).paired()
    drum = lathe([(0, -0.34), (0.24, -0.34), (0.24, -0.2), (0.24, 0.2), (0.24, 0.34), (0, 0.34)],
                 [WHITE, DYE_3, DYE_2, DYE_3, WHITE], 7)
    mallet = tube(0.04, 0.04, 0.9, WOOD, 4).turned(pitch=90).at(0, 0, -0.16) + drum.at(0, 0, 0.86)
    shoulder = ball(0.2, DYE_2, 6, 4, start=1).at(0.1, 0.02, 0)
    return dict(head=head, body=body, arm=shoulder + limb(0.08, 0.22, SLATE).at(0.1, 0, 0),
                hand=box(0.24, 0.3, 0.24, STONE).at(0.1, -0.14, 0), weapon=mallet.at(0.1, -0.22, 0),
                leg=limb(0.1, 0.24, SLATE).at(0.04, 0, 0),
                shin=block(0.27, 0.24, 0.38, DYE_2, bevel=0.07).at(0.04, -0.26, 0.04))


def assemble(head, body, arm, hand, leg, shin, weapon=Shape()):
    parts = {"B_Head": head, "B_Spine": body, "B_ArmR": arm, "B_HandR": hand + weapon, "B_LegR": leg, "B_ShinR": shin,
             "B_ArmL": arm.mirrored(), "B_HandL": hand.mirrored(), "B_LegL": leg.mirrored(), "B_ShinL": shin.mirrored()}
    order = list(skeleton.BONES)
    return join(shape.at(*skeleton.rest_position(bone)).on_bone(order.index(bone)) for bone, shape in parts.items())


OUTFITS = {
    "BaoStreet": brawler(champion=False), "BaoChampion": brawler(champion=True),
    "PipBunny": gunner(sailor=False), "PipSailor": gunner(sailor=True),
    "TockTin": guardian(knight=False), "TockKnight": guardian(knight=True),
}

ACCESSORIES = {
    "Crown": ring(0.19, 0.23, 0.12, YELLOW, 6) + tube(0.08, 0, 0.17, YELLOW, 4).at(0, 0.11, 0.18).around(6)
    + ball(0.05, RED, 4, 2).at(0, 0.07, 0.21),
    "PartyHat": lathe([(0.22, 0), (0.15, 0.16), (0.08, 0.32), (0, 0.5)], [PURPLE, YELLOW, PURPLE])
    + ball(0.07, WHITE, 5, 3).at(0, 0.5, 0),
    "Wings": join(ball(0.3, WHITE, 5, 3).sized(0.35, 1 - 0.2 * i, 0.15).at(0, 0.3 - 0.05 * i, 0).turned(roll=-55 - 28 * i)
                  for i in range(3)).turned(yaw=20).at(0.06, 0.05, -0.06).paired(),
    "Rocket": lathe([(0, -0.24), (0.13, -0.28), (0.08, -0.18), (0.13, -0.1), (0.13, 0.14), (0, 0.34)],
                    [ORANGE, SLATE, WHITE, WHITE, RED], 6).at(0.14, 0, -0.12).paired(),
    "StarCharm": star(0.15, 0.06, YELLOW).turned(yaw=-60).at(0, -0.08, 0),
    "Balloon": tube(0.008, 0.008, 1.3, WHITE, 3).turned(-12, 0, 14) + ball(0.22, RED).sized(1, 1.15, 1).at(-0.36, 1.46, -0.3),
}


def main():
    for name, parts in OUTFITS.items():
        model = Model()
        nodes = skeleton.add_to(model)
        skin = model.skin([nodes[bone] for bone in skeleton.BONES], map(skeleton.rest_position, skeleton.BONES))
        model.node("Body", shape=assemble(**parts), material="characters/" + name, skin=skin)
        model.save("characters/" + name)
    for name, shape in ACCESSORIES.items():
        save_shape("accessories/" + name, shape, "characters/Accessory")


if __name__ == "__main__":
    main()
