"""Trees, houses and other things that dress a map. They stand on the origin."""
from .palette import *
from .shapes import *


def tree(colour=GREEN):
    crown = ball(1.15, colour, 7, 4).faceted().at(0, 1.9, 0) + ball(0.7, lighter(colour, 0.15), 6, 3).faceted().at(0.4, 2.7, -0.2)
    return tube(0.3, 0.2, 1.2, BROWN, 5) + crown


def pine():
    tiers = join(tube(1.2 - 0.3 * i, 0, 1.4, lighter(darker(GREEN, 0.15), 0.08 * i), 7).at(0, 0.5 + 0.7 * i, 0) for i in range(3))
    return tube(0.25, 0.2, 0.6, BROWN, 5) + tiers


def bush(radius=0.6):
    return ball(radius, mix(GREEN, GRASS, 0.3), 6, 4, start=1).faceted().at(0, radius * 0.4, 0)


def flower(colour):
    return (disc(0.16, colour, 5) + disc(0.06, YELLOW, 4).at(0, 0.01, 0)).at(0, 0.03, 0)


def tuft():
    return join(tube(0.07, 0, 0.3, mix(GRASS, GREEN, 0.5), 3).turned(roll=lean).at(-lean / 250, 0, 0) for lean in (-25, 20))


def toy_block(size, height, colour):
    stud = lathe([(size * 0.15, 0), (size * 0.15, 0.14), (0, 0.14)], lighter(colour, 0.3), 6).at(size / 4, height, size / 4)
    return block(size, height, size, colour, top=lighter(colour, 0.15), bevel=0.08) + stud.around(4)


def roof(width, depth, height, colour):
    tiers = [(0.72, 0), (0.72, 0.08), (0.5, 0.42), (0.28, 0.76), (0, 1)]
    return lathe(tiers, [WHITE, colour, lighter(colour, 0.12), colour], 4).sized(width, height, depth).faceted()


def house(colour):
    window = box(0.7, 0.7, 0.08, WHITE) + box(0.52, 0.52, 0.1, BLUE)
    front = block(0.9, 1.7, 0.1, BROWN).at(-0.7, 0, 2) + window.at(0.9, 1.5, 2)
    return block(4, 2.8, 4, WHITE) + front + window.at(0, 1.5, 2).turned(yaw=90).paired() + roof(4.8, 4.8, 2, colour).at(0, 2.8, 0)


def stall(colour):
    awning = join(box(0.5, 0.08, 2, WHITE if i % 2 else colour).at(0.5 * i - 1, 0, 0) for i in range(5)).turned(pitch=14)
    posts = join(cylinder(0.06, 2.2, BROWN, 4).at(1.1, 0, z).paired() for z in (-0.7, 0.7))
    wares = join(ball(0.2, tint, 5, 3).at(x, 1.05, 0.4) for x, tint in [(-0.7, RED), (0, YELLOW), (0.7, TEAL)])
    return block(2.3, 0.9, 0.9, WOOD, top=SAND).at(0, 0, 0.4) + posts + awning.at(0, 2.3, 0) + wares


def lamp():
    return cylinder(0.2, 0.2, SLATE, 6) + tube(0.07, 0.05, 2.4, SLATE, 5) + ball(0.26, YELLOW, 6, 4).at(0, 2.55, 0)


def fountain():
    basin = lathe([(2.9, 0), (2.8, 0.5), (2.4, 0.5), (2.4, 0.25), (0, 0.25)], [STONE, WHITE, STONE, lighter(TEAL, 0.2)], 14)
    column = lathe([(0.5, 0.25), (0.3, 1.1), (1.1, 1.5), (0.95, 1.5), (0.2, 1.45), (0.14, 2.1)],
                   [STONE, WHITE, WHITE, lighter(TEAL, 0.2), STONE], 10)
    return basin + column + star(0.6, 0.2, YELLOW).at(0, 2.55, 0)
