#!/usr/bin/env python3
"""The pictures of the tutorial's tip cards, drawn flat in the kit's shapes: what the coach's line asks for."""
from kit.palette import BLUE, GREEN, INK, RED, WHITE, YELLOW, darker, lighter
from kit.png import save_png
from uikit import circle, painted, polygon, rounded_box, segment, star_points, union

SIZE = 256
OUTLINE = 0.05


def layered(*layers):
    """Paints the first layer that holds at a point, each a (shape, colour), over nothing."""
    shape = union(*(inside for inside, _ in layers))

    def paint(x, y):
        return next((colour for inside, colour in layers if inside(x, y)), (0, 0, 0, 0))

    return painted(shape, paint, SIZE)


def grown(points, amount):
    """The polygon pushed out from its centre, for its outline."""
    cx = sum(x for x, _ in points) / len(points)
    cy = sum(y for _, y in points) / len(points)
    return [(cx + (x - cx) * (1 + amount), cy + (y - cy) * (1 + amount)) for x, y in points]


def guard():
    """A raised shield that a blow's spark glances off."""
    shield = [(-0.55, 0.55), (0, 0.68), (0.55, 0.55), (0.5, -0.1), (0, -0.75), (-0.5, -0.1)]
    inner = [(x * 0.7, y * 0.7 - 0.02) for x, y in shield]
    spark = polygon([(x - 0.55, y + 0.5) for x, y in star_points(0.32, 0.13)])
    return layered(
        (spark, YELLOW),
        (polygon([(x * 0.22, y * 0.22 + 0.05) for x, y in star_points(1, 0.45)]), YELLOW),
        (polygon(inner), lighter(BLUE, 0.35)),
        (polygon(shield), BLUE),
        (polygon(grown(shield, OUTLINE * 1.6)), INK),
    )


def potion():
    """A round flask of the red potion, with a plus for the health it gives back."""
    body = circle(0, -0.3, 0.5)
    neck = rounded_box(0.17, 0.3, 0.05)
    cork = rounded_box(0.22, 0.1, 0.05)
    liquid = lambda x, y: circle(0, -0.3, 0.42)(x, y) and y < -0.2
    shine = lambda x, y: circle(-0.18, -0.12, 0.1)(x, y)
    plus = union(segment(0.52, 0.5, 0.52, 0.86, 0.08), segment(0.34, 0.68, 0.7, 0.68, 0.08))
    glass = lighter(BLUE, 0.75)
    return layered(
        (plus, GREEN),
        (shine, WHITE),
        (liquid, RED),
        (lambda x, y: cork(x, y - 0.62), darker(YELLOW, 0.35)),
        (lambda x, y: neck(x, y - 0.3), glass),
        (body, glass),
        (union(circle(0, -0.3, 0.5 + OUTLINE), lambda x, y: rounded_box(0.22 + OUTLINE, 0.36, 0.08)(x, y - 0.34)), INK),
    )


def main():
    save_png("sprites/tips/TipGuard", guard())
    save_png("sprites/tips/TipPotion", potion())


if __name__ == "__main__":
    main()
