"""A few solids with vertex colours, and their export as binary glTF.

Everything is in the engine's space: metres, x to the right, y up, z forward.
"""
import json
import math
import random
import struct
from contextlib import contextmanager

from palette import Glow, mix


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def unit(v):
    length = math.hypot(*v) or 1
    return (v[0] / length, v[1] / length, v[2] / length)


def polar(radius, degrees, y=0):
    """The point at a heading: 0 is forward and 90 is to the right."""
    return (radius * math.sin(math.radians(degrees)), y, radius * math.cos(math.radians(degrees)))


def arc(radius, start, end, steps):
    """Points (x, y) of a circle, by their angle from the x axis."""
    angles = [math.radians(start + (end - start) * i / steps) for i in range(steps + 1)]
    return [(radius * math.cos(angle), radius * math.sin(angle)) for angle in angles]


def _turn(v, angles):
    x, y, z = v
    pitch, yaw, roll = map(math.radians, angles)
    x, y = x * math.cos(roll) - y * math.sin(roll), x * math.sin(roll) + y * math.cos(roll)
    y, z = y * math.cos(pitch) - z * math.sin(pitch), y * math.sin(pitch) + z * math.cos(pitch)
    return (x * math.cos(yaw) + z * math.sin(yaw), y, z * math.cos(yaw) - x * math.sin(yaw))


def _normal(corners):
    x = y = z = 0
    for a, b in zip(corners, corners[1:] + corners[:1]):
        x += (a[1] - b[1]) * (a[2] + b[2])
        y += (a[2] - b[2]) * (a[0] + b[0])
        z += (a[0] - b[0]) * (a[1] + b[1])
    return unit((x, y, z))


class Model:
    """A mesh with named parts that can move. A colour is (r, g, b), a `Glow`, or a function of the local point."""

    def __init__(self, name, position=(0, 0, 0)):
        self.name, self.position = name, position
        self.parts = []
        self.chance = random.Random(name)
        self.is_lit = True
        self._corners = {}  # By whether light falls on them.
        self._places = []

    def part(self, name, position):
        self.parts.append(Model(name, position))
        return self.parts[-1]

    @contextmanager
    def at(self, position=(0, 0, 0), turn=(0, 0, 0), scale=1):
        """Places what is made inside the block. `scale` is one number or three."""
        self._places.append((position, turn, scale if isinstance(scale, tuple) else (scale,) * 3))
        yield
        self._places.pop()

    def vary(self, color, amount):
        return mix(color, self.chance.choice([(0, 0, 0), (1, 1, 1)]), self.chance.uniform(0, amount))

    def face(self, points, color, normals=None):
        """A convex polygon, clockwise as seen from outside."""
        corners = []
        for point, normal in zip(points, normals or [_normal(points)] * len(points)):
            tint = color(point) if callable(color) else color
            for position, turn, scale in reversed(self._places):
                point = add(position, _turn([p * s for p, s in zip(point, scale)], turn))
                normal = _turn([n / s for n, s in zip(normal, scale)], turn)
            corners.append((point, unit(normal), tuple(tint)))
        triangles = self._corners.setdefault(self.is_lit and not isinstance(color, Glow), [])
        for i in range(1, len(corners) - 1):
            triangles += [corners[0], corners[i], corners[i + 1]]

    def prism(self, outline, front, back, color):
        """An anticlockwise outline (x, y), all of which its first point sees, drawn out along z."""
        self.face([(x, y, back) for x, y in outline], color)
        self.face([(x, y, front) for x, y in outline[:1] + outline[:0:-1]], color)
        for a, b in zip(outline, outline[1:] + outline[:1]):
            self.face([(*a, front), (*b, front), (*b, back), (*a, back)], color)

    def box(self, foot, size, color):
        """`foot` is the middle of its underside."""
        (x, y, z), (width, height, depth) = foot, size
        left, right = x - width / 2, x + width / 2
        self.prism([(left, y), (right, y), (right, y + height), (left, y + height)], z - depth / 2, z + depth / 2, color)

    def lathe(self, foot, profile, color, sides=16, smooth=False):
        """Points (radius, y), from the bottom up, turned about the y axis."""
        def slope(i):
            before, after = profile[max(i - 1, 0)], profile[min(i + 1, len(profile) - 1)]
            return (after[1] - before[1], before[0] - after[0])

        for side in range(sides):
            a, b = (360 * (side + half) / sides for half in (-0.5, 0.5))
            for i in range(len(profile) - 1):
                corners = [(a, i), (b, i), (b, i + 1), (a, i + 1)]
                points = [add(foot, polar(profile[k][0], angle, profile[k][1])) for angle, k in corners]
                normals = [polar(slope(k)[0], angle, slope(k)[1]) for angle, k in corners]
                self.face(points, color, normals if smooth else None)

    def cylinder(self, foot, radius, height, color, sides=12):
        self.lathe(foot, [(0, 0), (radius, 0), (radius, height), (0, height)], color, sides)

    def ball(self, middle, radius, color, sides=16):
        """`radius` is one number or three."""
        with self.at(middle, scale=radius):
            self.lathe((0, 0, 0), arc(1, -90, 90, sides // 2), color, sides, smooth=True)

    def capsule(self, top, radius, length, color):
        """Hangs down from `top`."""
        lower = [(r, y - length) for r, y in arc(radius, -90, 0, 3)]
        self.lathe(top, lower + arc(radius, 0, 90, 3), color, 14, smooth=True)

    def rod(self, start, end, radius, color):
        x, y, z = (b - a for a, b in zip(start, end))
        with self.at(start, (math.degrees(math.atan2(math.hypot(x, z), y)), math.degrees(math.atan2(x, z)), 0)):
            self.lathe((0, 0, 0), [(radius, 0), (radius, math.hypot(x, y, z))], color, 6, smooth=True)

    def boulder(self, middle, radius, low, high, sides=8):
        """A rough, faceted ball whose colour runs from `low` to `high`."""
        def ring(index, r, y):
            rough = lambda: self.chance.uniform(0.88, 1.1)
            return [polar(r * rough(), 360 * (i + index / 2) / sides, y * rough() if r > 0.01 else y) for i in range(sides)]

        rings = [ring(index, *point) for index, point in enumerate(arc(1, -90, 90, sides // 2 + 1))]
        with self.at(middle, (0, self.chance.uniform(0, 360), 0), radius):
            for lower, upper in zip(rings, rings[1:]):
                for i in range(sides):
                    for points in ([lower[i - 1], lower[i], upper[i - 1]], [lower[i], upper[i], upper[i - 1]]):
                        self.face(points, lambda point: mix(low, high, point[1] / 2 + 0.5))

    def glb(self):
        return _Exporter().export(self)


def _linear(color):
    return [c ** 2.2 for c in color]


def _mirrored(v):
    """glTF is right-handed."""
    return (-v[0], v[1], v[2])


class _Exporter:
    FLOAT, UNSIGNED = 5126, 5125
    UNLIT = "KHR_materials_unlit"

    def __init__(self):
        self.data = bytearray()
        self.lists = {key: [] for key in ("nodes", "meshes", "materials", "accessors", "bufferViews")}

    def export(self, model):
        roots = [self.node(part) for part in model.parts or [model]]
        document = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": roots}],
                    "extensionsUsed": [self.UNLIT], "buffers": [{"byteLength": len(self.data)}], **self.lists}
        text = json.dumps(document).encode()
        text += b" " * (-len(text) % 4)
        chunks = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(self.data), b"BIN") + self.data
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks

    def index(self, key, entry):
        if entry not in self.lists[key]:
            self.lists[key].append(entry)
        return self.lists[key].index(entry)

    def node(self, model):
        node = {"name": model.name, "translation": _mirrored(model.position)}
        if model._corners:
            node["mesh"] = self.index("meshes", {"primitives": [self.primitive(*e) for e in model._corners.items()]})
        if model.parts:
            node["children"] = [self.node(part) for part in model.parts]
        return self.index("nodes", node)

    def primitive(self, is_lit, corners):
        vertices = {}
        indices = [vertices.setdefault(corner, len(vertices)) for corner in reversed(corners)]
        points, normals, colors = zip(*vertices)
        material = {"pbrMetallicRoughness": {"metallicFactor": 0, "roughnessFactor": 0.9}}
        if not is_lit:
            material["extensions"] = {self.UNLIT: {}}
        return {"attributes": {"POSITION": self.vectors(map(_mirrored, points)),
                               "NORMAL": self.vectors(map(_mirrored, normals)),
                               "COLOR_0": self.vectors(map(_linear, colors))},
                "indices": self.accessor("I", indices, componentType=self.UNSIGNED, type="SCALAR", count=len(indices)),
                "material": self.index("materials", material)}

    def vectors(self, vectors):
        vectors = list(vectors)
        return self.accessor("f", [c for v in vectors for c in v], componentType=self.FLOAT, type="VEC3", count=len(vectors),
                             min=[min(c) for c in zip(*vectors)], max=[max(c) for c in zip(*vectors)])

    def accessor(self, code, numbers, **description):
        view = self.index("bufferViews", {"buffer": 0, "byteOffset": len(self.data), "byteLength": 4 * len(numbers)})
        self.data += struct.pack(f"<{len(numbers)}{code}", *numbers)
        return self.index("accessors", {"bufferView": view, **description})
