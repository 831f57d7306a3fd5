"""Low-poly shapes with vertex colours. Shapes are values: each operation gives a new one, and + joins them."""
import math
from collections import namedtuple

from .space import add, cross, euler, on_circle, rotate, sub, unit

Corner = namedtuple("Corner", "position normal colour bone", defaults=[0])


class Shape:
    """A list of triangles, clockwise seen from the front."""

    def __init__(self, triangles=()):
        self.triangles = list(triangles)

    def __add__(self, other):
        return Shape(self.triangles + other.triangles)

    def _map(self, change):
        return Shape(tuple(map(change, triangle)) for triangle in self.triangles)

    def at(self, x, y, z):
        return self._map(lambda c: c._replace(position=add(c.position, (x, y, z))))

    def turned(self, pitch=0, yaw=0, roll=0):
        turn = euler(pitch, yaw, roll)
        return self._map(lambda c: c._replace(position=rotate(turn, c.position), normal=rotate(turn, c.normal)))

    def sized(self, *factors):
        factors = factors * 3 if len(factors) == 1 else factors
        shape = self._map(lambda c: c._replace(position=tuple(p * f for p, f in zip(c.position, factors)),
                                               normal=unit(tuple(n / f for n, f in zip(c.normal, factors)))))
        return shape if math.prod(factors) > 0 else Shape(triangle[::-1] for triangle in shape.triangles)

    def mirrored(self):
        return self.sized(-1, 1, 1)

    def paired(self):
        return self + self.mirrored()

    def around(self, count, start=0):
        return join(self.turned(yaw=start + 360 * i / count) for i in range(count))

    def on_bone(self, bone):
        return self._map(lambda c: c._replace(bone=bone))

    def recoloured(self, change):
        return self._map(lambda c: c._replace(colour=change(c.colour)))

    def faceted(self):
        return join(polygon([c.position for c in t], t[0].colour) for t in self.triangles)


def join(shapes):
    return Shape(triangle for shape in shapes for triangle in shape.triangles)


def polygon(points, colour):
    """A flat convex polygon; `colour` may be a list with one colour for each point."""
    colours = colour if isinstance(colour, list) else [colour] * len(points)
    normal = unit(cross(sub(points[1], points[0]), sub(points[2], points[0])))
    corners = [Corner(point, normal, tint) for point, tint in zip(points, colours)]
    return Shape((corners[0], a, b) for a, b in zip(corners[1:], corners[2:]))


def lathe(profile, colour, sides=8, smooth=False):
    """Turns (radius, height) points, listed from the bottom up, about Y. `colour` may list one for each band."""
    colours = colour if isinstance(colour, list) else [colour] * (len(profile) - 1)
    slopes = [unit((b[1] - a[1], a[0] - b[0])) for a, b in zip(profile, profile[1:])]

    def corner(band, ring, side):
        slope = slopes[band]
        if smooth and 0 < ring < len(slopes):
            slope = unit(add(slopes[ring - 1], slopes[ring]))
        elif smooth and profile[ring][0] == 0:
            slope = (0, math.copysign(1, slope[1]))
        angle = 360 * (side + 0.5) / sides
        return Corner(on_circle(profile[ring][0], angle, profile[ring][1]), on_circle(slope[0], angle, slope[1]),
                      colours[band])

    triangles = []
    for band in range(len(slopes)):
        for side in range(sides):
            a, b = corner(band, band, side), corner(band, band, side + 1)
            c, d = corner(band, band + 1, side + 1), corner(band, band + 1, side)
            if profile[band][0]:
                triangles.append((a, b, c))
            if profile[band + 1][0]:
                triangles.append((a, c, d))
    return Shape(triangles)


def ball(radius, colour, sides=8, bands=4, start=0):
    """A sphere; `start` leaves out that many of the lowest bands."""
    angles = [math.pi * i / bands for i in range(start, bands + 1)]
    return lathe([(round(radius * math.sin(a), 6), -radius * math.cos(a)) for a in angles], colour, sides, True)


def cylinder(radius, height, colour, sides=8, top=None):
    """Stands on the origin."""
    return lathe([(0, 0), (radius, 0), (radius, height), (0, height)], [colour, colour, top or colour], sides)


def tube(bottom, top, height, colour, sides=6):
    """An open cone or cylinder, for what ends inside other shapes."""
    return lathe([(bottom, 0), (top, height)], colour, sides)


def ring(inner, outer, height, colour, sides=12):
    return lathe([(outer, 0), (outer, height), (inner, height), (inner, 0)], colour, sides)


def box(width, height, depth, colour, top=None, bevel=0):
    """Centred on the origin. A bevel cuts the upper edges."""
    half, low, high = math.sqrt(0.5), -height / 2, height / 2
    cut = [(half, high - bevel), (half * (1 - 2 * bevel / max(width, depth)), high)] if bevel else [(half, high)]
    profile = [(0, low), (half, low), *cut, (0, high)]
    colours = [colour, colour] + [top or colour] * len(cut)
    return lathe(profile, colours, 4).sized(width, 1, depth).faceted()


def block(width, height, depth, colour, top=None, bevel=0):
    """A box that stands on the origin."""
    return box(width, height, depth, colour, top, bevel).at(0, height / 2, 0)


def disc(radius, colour, sides=8):
    """One face, looking up."""
    return polygon([on_circle(radius, 360 * (i + 0.5) / sides) for i in range(sides)], colour)


def decal(width, height, colour, sides=8):
    """An ellipse looking forward."""
    return disc(0.5, colour, sides).turned(pitch=90).sized(width, height, 1)


def star(radius, thickness, colour, points=5):
    """A puffed star looking forward."""
    rim = [on_circle(radius * (0.5 if i % 2 else 1), 180 * i / points + 180) for i in range(2 * points)]
    face = join(polygon([(0, thickness, 0), a, b], colour) for a, b in zip(rim, rim[1:] + rim[:1]))
    return (face + face.sized(1, -1, 1)).turned(pitch=90)
