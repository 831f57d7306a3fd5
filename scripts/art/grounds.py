#!/usr/bin/env python3
"""The walkable ground of each map as the battle reads it: a half-edge mesh in fixed point, and the walls.

maps.py writes the triangles and wall boxes of every map plan to gamedata/maps/<Name>Ground.json. This turns them into
gamedata/maps/<Name>Mesh.json, a map asset that holds only the ground; an authored map takes it as its template.

The rules the battle relies on, checked here rather than trusted:
- positions are rounded to 1/1024 once, so equal corners meet exactly;
- every face runs clockwise seen from above, (c2 - c0).x * (c1 - c0).z - (c2 - c0).z * (c1 - c0).x > 0;
- each inner edge names its twin, no edge is used twice the same way, and every border corner is an open vertex.
"""
import json
import sys
from pathlib import Path

CONTENT = Path(__file__).resolve().parents[2] / "content"
MAPS = CONTENT / "gamedata" / "maps"
ONE = 1024


def raw(value):
    return int(round(value * ONE))


def text(raw_value):
    """A decimal that reads back as exactly this raw value."""
    return repr(raw_value / ONE)


def build(triangles):
    vertices, index_of, faces = [], {}, []

    def vertex(point):
        key = tuple(raw(c) for c in point)
        if key not in index_of:
            index_of[key] = len(vertices)
            vertices.append(key)
        return index_of[key]

    for a, b, c in triangles:
        corners = [vertex(a), vertex(b), vertex(c)]
        p0, p1, p2 = (vertices[i] for i in corners)
        area = (p2[0] - p0[0]) * (p1[2] - p0[2]) - (p2[2] - p0[2]) * (p1[0] - p0[0])
        if area == 0:
            sys.exit(f"a ground triangle at {a} has no area")
        if area < 0:
            corners[1], corners[2] = corners[2], corners[1]
        faces.append(corners)

    # Edge i of a face runs from corner i - 1 to corner i.
    half_edges = {}
    for f, corners in enumerate(faces):
        for e in range(3):
            ends = (corners[e - 1], corners[e])
            if ends in half_edges:
                sys.exit(f"two ground triangles lie on the same side of the edge at {vertices[ends[0]]}")
            half_edges[ends] = (f, e)

    open_vertex = [False] * len(vertices)
    linked = []
    for corners in faces:
        edges = []
        for e in range(3):
            start, end = corners[e - 1], corners[e]
            twin = half_edges.get((end, start))
            if twin is None:
                open_vertex[end] = True
                twin = (-1, -1)
            edges.append([end, twin[0], twin[1]])
        linked.append(edges)
    return vertices, open_vertex, linked


def write(name):
    ground = json.loads((MAPS / f"{name}Ground.json").read_text())
    vertices, open_vertex, faces = build(ground["Triangles"])
    lines = ["{", f"  // The ground of {name}, made by scripts/art/grounds.py.", "  \"Type\": \"ScriptableMapData\","]
    lines.append('  "Vertices": [')
    lines.append(",\n".join(f'    [[{", ".join(text(c) for c in v)}], {"true" if o else "false"}]'
                            for v, o in zip(vertices, open_vertex)))
    lines.append('  ],')
    lines.append('  "Faces": [')
    lines.append(",\n".join("    " + json.dumps(f) for f in faces))
    lines.append('  ],')
    walls = [{"Transform": [[w["Center"][0], 0, w["Center"][2]], 0],
              "Box": [[0, w["Center"][1], 0], w["Extend"]]} for w in ground["Walls"]]
    lines.append('  "ArtWalls": [')
    lines.append(",\n".join("    " + json.dumps(w) for w in walls))
    lines.append('  ]')
    lines.append('}')
    (MAPS / f"{name}Mesh.json").write_text("\n".join(lines) + "\n")
    print(f"{name}: {len(vertices)} vertices, {len(faces)} faces, {sum(open_vertex)} open, {len(walls)} walls")


if __name__ == "__main__":
    for map_name in ("Arena", "Tutorial"):
        write(map_name)
