"""Photographs a shape for the UI: toon-lit, outlined and on a clear background."""
from .palette import INK, darker
from .space import unit

SAMPLES = 3
LIGHT = unit((-0.4, 0.6, -0.7))


def _rasterize(shape, size, centre, extent):
    colours, depths = {}, {}
    scale = size / extent
    for triangle in shape.triangles:
        (ax, ay, az), (bx, by, bz), (cx, cy, cz) = (
            (size / 2 + (x - centre[0]) * scale, size / 2 - (y - centre[1]) * scale, z) for x, y, z in (c.position for c in triangle))
        area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay)
        if area <= 1e-9:
            continue
        light = [sum(n * l for n, l in zip(corner.normal, LIGHT)) for corner in triangle]
        lit, shaded = triangle[0].colour, darker(triangle[0].colour, 0.22)
        for y in range(max(int(min(ay, by, cy)), 0), min(int(max(ay, by, cy)) + 1, size)):
            for x in range(max(int(min(ax, bx, cx)), 0), min(int(max(ax, bx, cx)) + 1, size)):
                v = ((x + 0.5 - ax) * (cy - ay) - (cx - ax) * (y + 0.5 - ay)) / area
                w = ((bx - ax) * (y + 0.5 - ay) - (x + 0.5 - ax) * (by - ay)) / area
                u = 1 - v - w
                depth = u * az + v * bz + w * cz
                if min(u, v, w) >= -1e-6 and depth < depths.get((x, y), 1e9):
                    depths[x, y] = depth
                    colours[x, y] = lit if u * light[0] + v * light[1] + w * light[2] > 0.3 else shaded
    return colours


def _outline(colours, width):
    brush = [(dx, dy) for dx in range(-width, width + 1) for dy in range(-width, width + 1) if dx * dx + dy * dy <= width * width]
    edge = [(x, y) for x, y in colours if any(n not in colours for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))]
    return {**{(x + dx, y + dy): INK for x, y in edge for dx, dy in brush}, **colours}


def photograph(shape, size, frame=None, outline=3):
    """Rows of pixels, looking along +Z. `frame` is ((x, y), extent); without one the shape fills the picture."""
    if frame is None:
        xs, ys, _ = zip(*(corner.position for triangle in shape.triangles for corner in triangle))
        frame = ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2), 1.14 * max(max(xs) - min(xs), max(ys) - min(ys))
    samples = _outline(_rasterize(shape, size * SAMPLES, *frame), outline * SAMPLES)

    def pixel(x, y):
        found = [samples[p] for i in range(SAMPLES) for j in range(SAMPLES) if (p := (x * SAMPLES + i, y * SAMPLES + j)) in samples]
        colour = [sum(channel) // len(found) for channel in zip(*found)] or INK
        return (*colour[:3], 255 * len(found) // SAMPLES**2)

    return [[pixel(x, y) for x in range(size)] for y in range(size)]
