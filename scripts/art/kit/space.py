"""Vectors and rotations in the engine's space: X right, Y up, Z forward, Euler angles in degrees."""
import math


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def scaled(a, factor):
    return tuple(x * factor for x in a)


def lerp(a, b, amount):
    return add(a, scaled(sub(b, a), amount))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(a):
    length = math.hypot(*a)
    return scaled(a, 1 / length) if length else a


def compose(a, b):
    """The rotation b, then a. Quaternions are (x, y, z, w)."""
    axis = add(add(scaled(b[:3], a[3]), scaled(a[:3], b[3])), cross(a[:3], b[:3]))
    return (*axis, a[3] * b[3] - sum(x * y for x, y in zip(a[:3], b[:3])))


def euler(pitch, yaw, roll):
    x, y, z = (math.radians(angle) / 2 for angle in (pitch, yaw, roll))
    turn = compose((0, math.sin(y), 0, math.cos(y)), (math.sin(x), 0, 0, math.cos(x)))
    return compose(turn, (0, 0, math.sin(z), math.cos(z)))


def rotate(rotation, point):
    twice = scaled(cross(rotation[:3], point), 2)
    return add(add(point, scaled(twice, rotation[3])), cross(rotation[:3], twice))


def on_circle(radius, degrees, height=0):
    return (radius * math.sin(math.radians(degrees)), height, radius * math.cos(math.radians(degrees)))
