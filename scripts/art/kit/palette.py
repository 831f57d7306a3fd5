"""The colours of the whole game, as (red, green, blue, alpha) bytes."""
from pathlib import Path

CONTENT = Path(__file__).resolve().parents[3] / "content"


def rgb(text):
    return (*bytes.fromhex(text), 255)


INK = rgb("2b2447")
SLATE = rgb("5d6488")
STONE = rgb("a9b0c9")
WHITE = rgb("fffaf0")
SAND = rgb("f0d9a4")
SKIN = rgb("ffcfa6")
WOOD = rgb("c98a52")
BROWN = rgb("80523a")
RED = rgb("f2484b")
ORANGE = rgb("ff8f33")
YELLOW = rgb("ffd23f")
GRASS = rgb("8fcf6e")
GREEN = rgb("3fa86b")
TEAL = rgb("35d0c5")
BLUE = rgb("3f8cf2")
PURPLE = rgb("9a62e8")
PINK = rgb("ff8fb8")


def mix(a, b, amount):
    return tuple(round(x + (y - x) * amount) for x, y in zip(a, b))


def darker(colour, amount=0.2):
    return (*mix(colour, INK, amount)[:3], colour[3])


def lighter(colour, amount=0.2):
    return (*mix(colour, WHITE, amount)[:3], colour[3])


# The character shader multiplies these by the outfit's three dyes; alpha names the slot (255 is none).
DYE_1 = (255, 255, 255, 0)
DYE_2 = (255, 255, 255, 85)
DYE_3 = (255, 255, 255, 170)
