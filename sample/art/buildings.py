"""The gallery, the plaza and the street. Their colliders are in the templates that use them."""
import math

from modelling import Model, add, arc, polar
from palette import *

WALL = rising(SAND, CREAM, 0, 3)


def tiles(model, left, right, near, far, size, color_at, y=0.0):
    for i in range(round((right - left) / size)):
        for k in range(round((far - near) / size)):
            x, z, side = left + i * size, near + k * size, size - 0.04
            model.face([(x, y, z), (x, y, z + side), (x + side, y, z + side), (x + side, y, z)],
                       model.vary(color_at(i, k), 0.06))


def archway(model, half_width, radius, spring, top, front, back, color):
    """The wall above a round arch."""
    curve = [(x, spring + y) for x, y in arc(radius, 0, 180, 16)]
    model.prism([(half_width, top), (0, top)] + curve[8::-1] + [(half_width, spring)], front, back, color)
    model.prism([(-half_width, top), (-half_width, spring)] + curve[:7:-1] + [(0, top)], front, back, color)
    outer = [(x, spring + y) for x, y in arc(radius + 0.2, 0, 180, 16)]
    for i in range(16):
        model.prism([curve[i], outer[i], outer[i + 1], curve[i + 1]], front - 0.06, front, WHITE)


def round_window(model, foot, radius, height, color):
    x, y, z = foot
    outline = [(-radius, 0), (radius, 0)] + [(a, height + b) for a, b in arc(radius, 0, 180, 8)]
    model.prism([(x + a, y + b) for a, b in outline], z - 0.05, z, color)


def loggia(model):
    for x in (-10, -6, -2, 2, 6, 10):
        model.box((x, 0, -2.4), (0.8, 0.5, 0.8), SAND)
        model.lathe((x, 0.5, -2.4), [(0.29, 0), (0.28, 1), (0.24, 2.5)], WHITE, 16, True)
        model.box((x, 3, -2.4), (0.76, 0.2, 0.76), GOLD)
        model.ball((x, 4.85, -2.75), (0.2, 0.2, 0.06), TEAL, 12)
    for x in (-8, -4, 0, 4, 8):
        with model.at((x, 0, 0)):
            archway(model, 2, 1.68, 3.2, 5.6, -2.7, -2.1, CREAM)
            model.rod((0, 4.5, -1.3), (0, 5.6, -1.3), 0.015, INK)
            model.ball((0, 4.35, -1.3), 0.17, LAMPLIGHT, 12)
    for x in (-1, 1):
        model.box((10.15 * x, 3.2, -1.35), (0.3, 2.4, 2.7), CREAM)
        model.box((5.9 * x, 0, -0.03), (8.6, 5.6, 0.06), rising(CORAL, mix(CORAL, GOLD, 0.25), 0, 5))
        model.box((5.9 * x, 0, -0.08), (8.6, 0.6, 0.06), CREAM)
        model.box((1.6 * x, 0, 0.1), (0.24, 3.6, 0.7), WHITE)
    model.box((0, 3.5, 0.1), (3.7, 0.24, 0.76), WHITE)
    model.box((0, 3.7, -0.03), (3.2, 1.9, 0.06), CORAL)
    round_window(model, (0, 3.76, -0.06), 1.15, 0.01, WINDOW)


def roof(model):
    model.box((0, 5.6, 4.1), (21.2, 0.18, 14.4), WHITE)
    model.box((0, 5.78, 4.1), (21.7, 0.16, 14.9), CREAM)
    with model.at((0, 5.94, 4.1), scale=(15, 1, 10.2)):
        model.lathe((0, 0, 0), [(1, 0), (0.62, 1.7), (0, 1.9)], rising(DEEP_TEAL, TEAL, 0, 1.7), 4)
    model.prism([(-3.6, 5.9), (3.6, 5.9), (3.6, 7.1), (0, 8.3), (-3.6, 7.1)], -3.1, 2, CREAM)
    model.box((0, 6.15, -3.12), (5.6, 0.95, 0.06), DEEP_TEAL)
    model.ball((0, 7.6, -3.1), (0.24, 0.24, 0.06), GOLD, 12)
    for x in (-1, 1):
        with model.at((1.95 * x, 7.62, -0.7), (0, 0, -18.4 * x)):
            model.box((0, 0, 0), (4.2, 0.2, 5.4), WHITE)
    with model.at((0, 8.8, 5.5)):
        model.cylinder((0, -1.4, 0), 3, 4.3, CREAM, 12)
        model.cylinder((0, 2.9, 0), 3.3, 0.22, WHITE, 24)
        model.lathe((0, 3.1, 0), arc(3, 0, 90, 8), rising(DEEP_TEAL, TEAL, 3, 4.6), 24)
        model.lathe((0, 6, 0), [(0.45, 0), (0.16, 0.3), (0.3, 0.6), (0.06, 0.9), (0, 1.7)], GOLD, 10, True)
        for heading in range(0, 360, 30):
            with model.at(turn=(0, heading, 0)):
                round_window(model, (0, 1.3, -2.9), 0.36, 0.9, WINDOW)


def gallery():
    """Its front wall is at z 0. The hall behind it and the outside are separate parts, each with its own lights."""
    model = Model("Gallery")
    outside, hall = model.part("Outside", (0, 0, 0)), model.part("Hall", (0, 0, 0))
    outside.box((0, 0, 3.6), (22.4, 0.14, 15.6), CLAY)
    tiles(outside, -11, 11, -4, 0, 1, lambda i, k: CREAM, 0.15)
    loggia(outside)
    roof(outside)
    tiles(hall, -10, 10, 0, 11, 1, lambda i, k: CREAM if (i + k) % 2 else mix(TEAL, CREAM, 0.35), 0.15)
    hall.box((0, 3.6, 0.2), (3.2, 2, 0.4), CREAM)
    hall.box((0, 0, 10.8), (20.4, 5.6, 0.4), WALL)
    hall.box((0, 0, 10.58), (19.6, 4.4, 0.04), DEEP_TEAL)
    hall.box((0, 4.4, 10.55), (19.6, 0.1, 0.1), GOLD)
    hall.box((0, 5.5, 5.5), (20, 0.08, 10.6), CREAM)
    for x in (-1, 1):
        hall.box((5.9 * x, 0, 0.2), (8.6, 5.6, 0.4), WALL)
        hall.box((10 * x, 0, 5.5), (0.4, 5.6, 10.2), WALL)
        hall.rod((5 * x, 4.7, 6.5), (5 * x, 5.5, 6.5), 0.02, INK)
        hall.ball((5 * x, 4.5, 6.5), 0.3, LAMPLIGHT)
        for z in (2.5, 5.5, 8.5):
            with outside.at((10.2 * x, 0, z), (0, -90 * x, 0)):
                round_window(outside, (0, 1.4, 0), 0.6, 2, WINDOW)
    return model


def plaza():
    model = Model("Plaza")
    accents = {0: GOLD, 2: TEAL, 8: mix(CORAL, SAND, 0.45), 15: mix(CORAL, SAND, 0.45), 21: CLAY}
    for ring in range(22):
        inner, outer = ring * 0.6 + 0.015, ring * 0.6 + 0.585
        count = 8 + ring * 5
        for stone in range(count):
            gap = math.degrees(0.015 / outer)
            start, end = 360 * (stone + ring / 2) / count + gap, 360 * (stone + 1 + ring / 2) / count - gap
            color = accents.get(ring, mix(CREAM, SAND, model.chance.uniform(0.1, 0.8)))
            model.face([polar(inner, start), polar(outer, start), polar(outer, end), polar(inner, end)],
                       model.vary(color, 0.05))
    # The bed comes last, so that what the stones hide of it is not shaded.
    model.cylinder((0, -0.1, 0), 13.3, 0.095, mix(CLAY, SAND, 0.5), 64)
    return model


def paths():
    model = Model("Paths")
    for left, right, near, far in ((12, 66, -1, 5), (-18, -12, -4, -2)):
        model.box(((left + right) / 2, -0.1, (near + far) / 2), (right - left + 0.2, 0.085, far - near + 0.2), CLAY)
        tiles(model, left, right, near, far, 1, lambda i, k: SAND, -0.01)
    return model


def fountain():
    model = Model("Fountain")
    model.lathe((0, 0, 0), [(2.3, 0), (2.2, 0.42), (2.36, 0.45), (2.36, 0.56), (2, 0.56), (2, 0.2)], rising(SAND, WHITE, 0, 0.6), 24)
    model.lathe((0, 0, 0), [(0.55, 0.2), (0.24, 0.7), (0.2, 1.2), (0.95, 1.5), (1.05, 1.66), (0.9, 1.66), (0.9, 1.6)], WHITE, 18)
    model.lathe((0, 1.62, 0), [(0.92, 0), (0, 0)], WATER, 18)
    model.lathe((0, 1.6, 0), [(0.2, 0), (0.09, 0.3), (0.17, 0.48), (0, 0.7)], GOLD, 12, True)
    return model


def lamp():
    model = Model("Lamp")
    model.lathe((0, 0, 0), [(0.2, 0), (0.18, 0.25), (0.09, 0.4), (0.075, 1), (0.05, 1.1), (0.04, 3.3), (0.16, 3.42)], INK, 8)
    model.lathe((0, 3.42, 0), [(0.14, 0), (0.23, 0.46)], LAMPLIGHT, 6)
    model.lathe((0, 3.88, 0), [(0, 0), (0.32, 0), (0.07, 0.2), (0.03, 0.7), (0, 0.75)], INK, 6)
    return model


def garland():
    """Hangs between two points 10 apart along x."""
    model = Model("Garland")
    points = [(x / 2, 0.036 * (x / 2) ** 2 - 0.9, 0) for x in range(-10, 11)]
    for index, (start, end) in enumerate(zip(points, points[1:])):
        model.rod(start, end, 0.01, INK)
        if index % 2:
            model.ball(add(start, (0, -0.07, 0)), 0.065, LAMPLIGHT, 8)
        elif index:
            x, y, _ = start
            color = (CORAL, GOLD, TEAL, WHITE)[index // 2 % 4]
            model.prism([(x - 0.18, y), (x, y - 0.42), (x + 0.18, y)], -0.003, 0.003, color)
    return model


def bench():
    model, planks = Model("Bench"), mix(WOOD, GOLD, 0.35)
    for slat in range(3):
        model.box((0, 0.42, slat * 0.16 - 0.16), (1.9, 0.05, 0.14), planks)
        model.box((0, 0.55 + slat * 0.14, 0.27), (1.9, 0.11, 0.04), planks)
    for x in (-0.8, 0.8):
        model.box((x, 0, -0.18), (0.06, 0.42, 0.06), INK)
        model.box((x, 0, 0.31), (0.06, 0.95, 0.06), INK)
    return model


def frame():
    """Round a picture of size 1."""
    model = Model("Frame")
    for roll in range(0, 360, 90):
        with model.at(turn=(0, 0, roll)):
            model.prism([(-0.5, 0.5), (0.5, 0.5), (0.56, 0.56), (-0.56, 0.56)], -0.01, 0.03, WHITE)
            model.prism([(-0.56, 0.56), (0.56, 0.56), (0.6, 0.6), (-0.6, 0.6)], -0.035, 0.03, GOLD)
    return model


def hoarding():
    """Round a picture of 3.2 by 1.8 whose middle is at the height 2.3."""
    model = Model("Hoarding")
    model.box((0, 1.28, 0.08), (3.44, 2.04, 0.14), INK)
    model.prism([(-1.95, 3.32), (1.95, 3.32), (1.7, 3.56), (-1.7, 3.56)], -0.25, 0.4, TEAL)
    for x in (-1.3, 1.3):
        model.box((x, 0, 0.1), (0.14, 1.3, 0.12), INK)
    return model


def house(name, plaster, tiling, floors):
    model, height = Model(name), floors * 2.6 + 0.4
    model.prism([(-2.6, 0), (2.6, 0), (2.6, height), (0, height + 2), (-2.6, height)], -2.5, 2.5,
                rising(mix(plaster, CLAY, 0.4), plaster, 0, 4))
    for x in (-1, 1):
        with model.at((1.5 * x, height + 0.83, 0), (0, 0, -37.6 * x)):
            model.box((0, 0, 0), (3.9, 0.18, 5.6), tiling)
        for floor in range(floors):
            for heading, across, wall in ((0, 1.55, -2.5), (90, 1.1, -2.6), (-90, 1.1, -2.6)):
                with model.at(turn=(0, heading, 0)):
                    round_window(model, (across * x, 0.92 + floor * 2.6, wall), 0.5, 0.9, WHITE)
                    round_window(model, (across * x, 1 + floor * 2.6, wall - 0.02), 0.4, 0.82, WINDOW)
    round_window(model, (0, 0, -2.5), 0.55, 1.6, tiling)
    model.box((1.4, height + 0.5, 1), (0.55, 1.6, 0.55), CLAY)
    return model


def fence():
    """Round a square of 8."""
    model = Model("Fence")
    model.cylinder((0, -0.1, 0), 3.2, 0.095, mix(WOOD, SAND, 0.5), 11)
    for heading in range(0, 360, 90):
        with model.at(turn=(0, heading, 0)):
            for x in range(-4, 4):
                if heading or x:
                    model.box((x, 0, 4), (0.12, 0.85, 0.12), WHITE)
                is_gate = heading == 0 and x in (-1, 0)
                for y in (0.08,) if is_gate else (0.25, 0.58):
                    model.box((x + 0.5, y, 4), (1, 0.1, 0.05), CREAM)
    return model


def pitch():
    """The penalty spot is the origin, and the goal lies at x -6."""
    model = Model("Pitch")
    for stripe in range(8):
        model.box((stripe * 1.25 - 6.875, -0.1, 0), (1.25, 0.09, 11), mix(GRASS, PINE, 0.2 + 0.2 * (stripe % 2)))
    model.cylinder((0, -0.1, 0), 0.18, 0.1, WHITE)
    for x in (-6, 2):
        model.box((x, -0.1, 0), (0.1, 0.1, 10), WHITE)
    for z in (-1, 1):
        model.box((-2, -0.1, 5 * z), (8, 0.1, 0.1), WHITE)
        model.rod((-6, 0, 2.6 * z), (-6, 2.25, 2.6 * z), 0.06, WHITE)
        model.rod((-7.4, 0, 2.6 * z), (-6, 2.2, 2.6 * z), 0.03, WHITE)
    model.rod((-6, 2.2, -2.6), (-6, 2.2, 2.6), 0.06, WHITE)
    for i in range(1, 16):
        model.rod((-7.4, 0, i * 0.325 - 2.6), (-6, 2.2, i * 0.325 - 2.6), 0.008, WHITE)
    for i in range(8):
        model.rod((i * 0.175 - 7.4, i * 0.275, -2.6), (i * 0.175 - 7.4, i * 0.275, 2.6), 0.008, WHITE)
    return model


def football():
    model = Model("Football")
    model.ball((0, 0, 0), 0.22, WHITE, 20)
    for turn in [(0, 0, 0), (180, 0, 0)] + [(63.4 + 53.2 * (i % 2), 36 * i, 0) for i in range(10)]:
        with model.at(turn=turn):
            model.lathe((0, 0, 0), [(0.075, 0.209), (0, 0.226)], INK, 5)
    return model


def trampoline():
    model = Model("Trampoline")
    model.lathe((0, 0.06, 0), [(1.1 + x, y) for x, y in arc(0.14, -180, 180, 8)], CORAL, 24, True)
    model.cylinder((0, 0, 0), 1.05, 0.04, INK, 24)
    model.cylinder((0, 0, 0), 0.3, 0.045, GOLD, 16)
    return model


MODELS = {
    "Gallery": gallery, "Plaza": plaza, "Paths": paths, "Fountain": fountain, "Lamp": lamp, "Garland": garland,
    "Bench": bench, "Frame": frame, "Hoarding": hoarding, "Fence": fence, "Pitch": pitch, "Football": football,
    "Trampoline": trampoline,
    "Cottage": lambda: house("Cottage", CREAM, CORAL, 1),
    "TownHouse": lambda: house("TownHouse", BLOSSOM, DEEP_TEAL, 2),
    "Inn": lambda: house("Inn", mix(GOLD, CREAM, 0.5), VIOLET, 2),
}
