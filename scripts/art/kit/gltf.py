"""Writes binary glTF. The format is right-handed, so X is mirrored on the way out; the engine mirrors it back."""
import json
import struct

from .palette import CONTENT

COMPONENT_TYPES = {"f": 5126, "B": 5121, "H": 5123, "I": 5125}
ELEMENT_TYPES = {1: "SCALAR", 3: "VEC3", 4: "VEC4", 16: "MAT4"}


def _vector(v):
    return tuple(round(x, 4) + 0.0 for x in (-v[0], v[1], v[2]))


def _rotation(q):
    return tuple(round(x, 5) + 0.0 for x in (q[0], -q[1], -q[2], q[3]))


class Model:
    def __init__(self):
        self._tables = {"nodes": [], "meshes": [], "materials": [], "skins": [], "animations": [], "accessors": [],
                        "bufferViews": []}
        self._roots = []
        self._bytes = bytearray()
        self._accessors = {}

    def node(self, name, parent=None, position=(0, 0, 0), shape=None, material="Toon", skin=None):
        node = {"name": name}
        if any(position):
            node["translation"] = _vector(position)
        if shape:
            node["mesh"] = self._mesh(name, shape, material, skinned=skin is not None)
        if skin is not None:
            node["skin"] = skin
        index = self._add("nodes", node)
        (self._roots if parent is None else self._tables["nodes"][parent].setdefault("children", [])).append(index)
        return index

    def skin(self, joints, rest_positions):
        """Joints rest unrotated, at these places of the model."""
        matrices = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, -y, -z, 1) for x, y, z in rest_positions]
        return self._add("skins", {"joints": joints, "inverseBindMatrices": self._accessor(matrices, "f")})

    def animation(self, name, times, channels):
        """Each channel is (node, "translation" or "rotation", one value for each time)."""
        animation = {"name": name, "samplers": [], "channels": []}
        for node, path, values in channels:
            values = [(_rotation if path == "rotation" else _vector)(value) for value in values]
            keys = [0, -1] if len(set(values)) == 1 else range(len(times))
            animation["channels"].append({"sampler": len(animation["samplers"]), "target": {"node": node, "path": path}})
            animation["samplers"].append({"input": self._accessor([(times[k],) for k in keys], "f", bounded=True),
                                          "output": self._accessor([values[k] for k in keys], "f")})
        self._add("animations", animation)

    def save(self, name):
        document = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": self._roots}],
                    "buffers": [{"byteLength": len(self._bytes)}],
                    **{table: rows for table, rows in self._tables.items() if rows}}
        text = json.dumps(document, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(self._bytes), b"BIN") + self._bytes
        path = CONTENT / "models" / f"{name}.glb"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(struct.pack("<4sII", b"glTF", 2, len(body) + 12) + body)

    def _add(self, table, row):
        self._tables[table].append(row)
        return len(self._tables[table]) - 1

    def _accessor(self, rows, code, normalized=False, bounded=False):
        data = b"".join(struct.pack(f"<{len(row)}{code}", *row) for row in rows)
        key = (data, code, len(rows[0]), normalized, bounded)
        if key not in self._accessors:
            view = self._add("bufferViews", {"buffer": 0, "byteOffset": len(self._bytes), "byteLength": len(data)})
            self._bytes += data + bytes(-len(data) % 4)
            accessor = {"bufferView": view, "componentType": COMPONENT_TYPES[code], "count": len(rows),
                        "type": ELEMENT_TYPES[len(rows[0])]}
            if normalized:
                accessor["normalized"] = True
            if bounded:
                accessor.update(min=[min(column) for column in zip(*rows)], max=[max(column) for column in zip(*rows)])
            self._accessors[key] = self._add("accessors", accessor)
        return self._accessors[key]

    def _mesh(self, name, shape, material, skinned):
        vertices = {}
        indices = [(vertices.setdefault((_vector(c.position), _vector(c.normal), c.colour, c.bone), len(vertices)),)
                   for triangle in shape.triangles for c in reversed(triangle)]
        positions, normals, colours, bones = zip(*vertices)
        attributes = {"POSITION": self._accessor(positions, "f", bounded=True), "NORMAL": self._accessor(normals, "f"),
                      "COLOR_0": self._accessor(colours, "B", normalized=True)}
        if skinned:
            attributes["JOINTS_0"] = self._accessor([(bone, 0, 0, 0) for bone in bones], "B")
            attributes["WEIGHTS_0"] = self._accessor([(255, 0, 0, 0)] * len(bones), "B", normalized=True)
        if {"name": material} not in self._tables["materials"]:
            self._add("materials", {"name": material})
        primitive = {"attributes": attributes, "indices": self._accessor(indices, "H" if len(vertices) < 65536 else "I"),
                     "material": self._tables["materials"].index({"name": material})}
        return self._add("meshes", {"name": name, "primitives": [primitive]})


def save_shape(name, shape, material="Toon", **parts):
    """A model of one mesh, "Body", and of named parts that move on their own, each (position, shape)."""
    model = Model()
    model.node("Body", shape=shape, material=material)
    for part, (position, part_shape) in parts.items():
        model.node(part, position=position, shape=part_shape, material=material)
    model.save(name)
