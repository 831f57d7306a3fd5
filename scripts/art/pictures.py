#!/usr/bin/env python3
"""Portraits, item icons and map pictures, taken from the models themselves."""
import argparse
import json
import sys

import characters
import maps
import props
from kit.palette import *
from kit.photo import photograph
from kit.png import save_png
from kit.shapes import *

# The worn crates are only the crate's meshes as it breaks: nothing shows them as an icon.
NOT_ITEMS = {"Sphere", "Cube", "Disc", "Circle", "RingWall", "Rail", "RailPost", "Arrow", "CrateCracked", "CrateSmashed"}


def default_dyes(outfit):
    """The diffuse colours of an outfit's default dyes, slot by slot, as the game puts them on its model."""
    data = json.loads((CONTENT / "gamedata/outfits" / f"{outfit}.json").read_text())
    colours = []
    for dye in data["DefaultDyeIDs"]:
        colour = json.loads((CONTENT / f"{dye}.json").read_text())["ColorData"]
        colours.append(rgb(json.loads((CONTENT / f"{colour}.json").read_text())["DyeColorDif"].lstrip("#")))
    return colours


def dyed(shape, dyes):
    """Tints each vertex of a dye slot by the slot's dye, as the characters' shader does; the alpha keeps the slot."""
    slots = {slot[3]: dye for slot, dye in zip((DYE_1, DYE_2, DYE_3), dyes)}
    return shape.recoloured(lambda colour: (*(c * d // 255 for c, d in zip(colour[:3], slots.get(colour[3], (255,) * 3))),
                                            colour[3]))


def three_quarter(shape, pitch=20):
    return shape.turned(yaw=160).turned(pitch=-pitch)


def lucky_bag(colour, charm=None):
    """A sack tied with gold, and on its front a charm: a gold star unless another is given."""
    sack = lathe([(0, 0), (0.4, 0.05), (0.5, 0.35), (0.36, 0.68), (0.15, 0.82), (0.15, 0.9), (0.34, 1.1), (0, 1.0)],
                 [colour] * 4 + [YELLOW, colour, darker(colour, 0.5)], 10, True)
    return sack + (charm or star(0.24, 0.08, YELLOW)).at(0, 0.38, 0.47)


def pictures():
    """Each picture as its path under the content folder and a function that draws it, so that one can be drawn alone."""
    for name, parts in characters.OUTFITS.items():
        yield "sprites/portraits/" + name, lambda parts=parts, name=name: photograph(
            three_quarter(dyed(parts["head"], default_dyes(name)), 4), 160)
        yield "sprites/outfits/" + name, lambda parts=parts, name=name: photograph(
            three_quarter(dyed(characters.assemble(**parts), default_dyes(name)), 8), 256)
    # A character's card and portrait (on the select screen and in the party room) show it in the outfit it starts with.
    for character, name in {"brawler": "BaoStreet", "ranger": "PipSailor", "heavy": "TockTin"}.items():
        parts = characters.OUTFITS[name]
        yield "sprites/cards/card_" + character, lambda parts=parts, name=name: photograph(
            three_quarter(dyed(characters.assemble(**parts), default_dyes(name)), 8), 256)
        yield "sprites/portraits/portrait_" + character, lambda parts=parts, name=name: photograph(
            three_quarter(dyed(parts["head"], default_dyes(name)), 4), 160)

    items = {name: shape for name, shape in props.simple_props().items() if name not in NOT_ITEMS}
    for name, (body, parts) in props.moving_props().items():
        items[name] = body + join(shape.at(*position) for position, shape in parts.values())
    for name in ("Cork", "Firework"):
        items[name] = items[name].turned(pitch=-45, yaw=-70)
    # The red diamond, the rare currency, is a gem of its own colour; the purple power gem is the battle's loot. The bag
    # that red diamonds buy is a wine-red sack that bears the gem, apart from the red bag's star.
    items.update(characters.ACCESSORIES, RedBag=lucky_bag(RED), PurpleBag=lucky_bag(PURPLE), RedDiamond=props.gem(RED),
                 RedDiamondBag=lucky_bag(darker(RED, 0.45), props.gem(RED).sized(0.8, 0.8, 0.8).at(0, 0.02, 0)))
    for name, shape in items.items():
        yield "sprites/items/" + name, lambda shape=shape: photograph(three_quarter(shape), 128)

    def plan(text):
        return lambda: photograph(join(maps.chunks(maps.Plan(text)).values()).turned(pitch=-90), 512,
                                  frame=((0, 0), 64), outline=0)

    def cover(text):
        return lambda: photograph(join(maps.chunks(maps.Plan(text)).values()).turned(yaw=-45).turned(pitch=-45), 384,
                                  outline=0)

    for name, text in {"Arena": maps.ARENA, "Tutorial": maps.TUTORIAL}.items():
        yield "sprites/maps/" + name, plan(text)
        yield f"sprites/maps/{name}Cover", cover(text)
    # The stage select shows each stage's map: the cover on its button, the plan behind its details.
    for stage, name in {"squads": "Arena", "solo": "Arena", "bots": "Arena", "tutorial": "Tutorial"}.items():
        text = maps.ARENA if name == "Arena" else maps.TUTORIAL
        yield "sprites/stages/button_" + stage, cover(text)
        yield "sprites/stages/stage_" + stage, plan(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("names", nargs="*", metavar="NAME",
                        help="draw only these pictures, each named by its file name (Cork) or its path "
                        "(sprites/items/Cork); all of them when none is given")
    wanted = set(parser.parse_args().names)
    drawn = set()
    for path, draw in pictures():
        name = path.rsplit("/", 1)[1]
        if wanted and path not in wanted and name not in wanted:
            continue
        save_png(path, draw())
        drawn.update((path, name))
    unknown = sorted(wanted - drawn)
    if unknown:
        sys.exit("No picture is named " + ", ".join(unknown))


if __name__ == "__main__":
    main()
