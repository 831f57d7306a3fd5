#!/usr/bin/env python3
"""The kill line's icons, one for each character's blows and one for a player's turret, between the killer's and the victim's names: a white sign on
a dark red tile, as the buffs' icons are drawn."""
from buffs import fist, icon
from kit.palette import RED, darker
from kit.png import save_png
from uikit import circle, polygon, rounded_box, segment, union


def hammer():
    """A heavy head on a short handle, tilted."""
    head = polygon([(-0.62, 0.2), (-0.2, 0.62), (0.12, 0.3), (-0.3, -0.12)])
    return union(head, segment(-0.05, 0.05, 0.58, -0.58, 0.14))


def arrow():
    """An arrow flying up to the right, with its fletching."""
    shaft = segment(-0.5, -0.5, 0.38, 0.38, 0.09)
    tip = polygon([(0.62, 0.62), (0.18, 0.48), (0.48, 0.18)])
    fletching = union(segment(-0.5, -0.5, -0.5, -0.18, 0.08), segment(-0.5, -0.5, -0.18, -0.5, 0.08),
                      segment(-0.34, -0.34, -0.34, -0.04, 0.08), segment(-0.34, -0.34, -0.04, -0.34, 0.08))
    return union(shaft, tip, fletching)


def turret():
    """A squat turret seen from the side: a dome on a wide foot, its barrel pointing to the right."""
    dome = lambda x, y: circle(-0.12, -0.05, 0.36)(x, y) and y > -0.05
    foot = lambda x, y: rounded_box(0.52, 0.12, 0.05)(x, y + 0.22)
    barrel = segment(-0.05, 0.12, 0.6, 0.3, 0.14)
    return union(dome, foot, barrel)


TILE = darker(RED, 0.25)
ICONS = {
    "kill_brawler": fist(),
    "kill_heavy": hammer(),
    "kill_ranger": arrow(),
    "kill_turret": turret(),
}


def main():
    for name, sign in ICONS.items():
        save_png("sprites/kills/" + name, icon(TILE, sign))


if __name__ == "__main__":
    main()
