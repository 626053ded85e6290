"""Trees and flowers, and the land around the venue."""
import math

from modelling import Model, add, arc, polar
from palette import *


def leafy_tree(model, low, high, sides=9):
    model.lathe((0, 0, 0), [(0.32, 0), (0.19, 0.4), (0.14, 2.8)], WOOD, 7)
    model.boulder((0, 4, 0), (1.55, 1.3, 1.55), low, high, sides)
    for heading in range(0, 360, 90):
        end = polar(1.25, heading + model.chance.uniform(-20, 20), model.chance.uniform(2.9, 3.5))
        model.rod((0, 1.7, 0), end, 0.07, WOOD)
        model.boulder(end, (1.1, 0.85, 1.1), low, mix(low, high, 0.85), sides)


def fir(model):
    model.cylinder((0, 0, 0), 0.2, 1.2, WOOD, 5)
    for tier in range(4):
        radius, y = 1.7 - tier * 0.35, 1 + tier * 1.15
        model.lathe((0, y, 0), [(0, 0.1), (radius, 0), (0, 2.1)], rising(PINE, mix(PINE, LEAF, 0.55), y, y + 2.1), 7)


def cherry():
    model = Model("Cherry")
    leafy_tree(model, ROSE, BLOSSOM)
    return model


def maple():
    model = Model("Maple")
    leafy_tree(model, CORAL, mix(GOLD, CREAM, 0.2))
    return model


def cypress():
    model = Model("Cypress")
    model.lathe((0, 0, 0), [(0.36, 0), (0.52, 0.6), (0.58, 0.62), (0.58, 0.72), (0, 0.7)], CORAL, 10)
    model.boulder((0, 2.3, 0), (0.58, 1.75, 0.58), PINE, mix(PINE, LEAF, 0.7), 10)
    return model


def flower_bed():
    model = Model("FlowerBed")
    model.box((0, 0, 0), (3.2, 0.36, 1.1), rising(SAND, CREAM, 0, 0.36))
    model.box((0, 0.36, 0), (3.36, 0.08, 1.26), WHITE)
    for x in (-1.1, -0.37, 0.37, 1.1):
        model.boulder((x, 0.55, 0), (0.56, 0.42, 0.5), PINE, LEAF)
        for _ in range(9):
            tilt = model.chance.uniform(0.2, 1.3)
            spot = add((x, 0.55, 0), polar(0.52 * math.sin(tilt), model.chance.uniform(0, 360), 0.43 * math.cos(tilt)))
            model.ball(spot, 0.06, model.chance.choice([WHITE, GOLD, ROSE, BLOSSOM]), 6)
    return model


def is_open_ground(x, z):
    """Where the avatar may walk, with a margin."""
    return (-34 < x < 26 and -23 < z < 27) or (0 < x < 72 and -12 < z < 16)


def landscape():
    model = Model("Landscape")
    meadow, far = model.part("Meadow", (0, 0, 0)), model.part("Mountains", (0, 0, 0))
    radii = [13, 16, 20, 25, 31, 38, 46, 56, 70, 90, 130, 260]

    def grass(point):
        return mix(GRASS, LEAF, 0.25 + 0.3 * math.sin(point[0] * 0.31) * math.sin(point[2] * 0.27 + point[0] * 0.1))

    meadow.lathe((0, -0.02, 0), [(radius, 0) for radius in reversed(radii)], grass, 40)
    for heading in range(0, 360, 15):
        size = far.chance.uniform(22, 34)
        far.boulder(polar(far.chance.uniform(105, 125), heading, -2), (size, size * 0.42, size), PINE, GRASS, 10)
        height = far.chance.uniform(36, 66)
        with far.at(polar(far.chance.uniform(185, 225), heading + 7), (0, far.chance.uniform(0, 90), 0)):
            far.lathe((0, 0, 0), [(58, 0), (27, height * 0.5), (0, height)], rising(mix(VIOLET, INK, 0.4), VIOLET, 0, 50), 5)

    sky = model.part("Clouds", (0, 0, 0))
    sky.is_lit = False
    for heading in range(8, 360, 26):
        with sky.at(polar(150, heading, sky.chance.uniform(34, 62)), (0, heading, 0), sky.chance.uniform(4, 6.5)):
            for x, radius in ((-2.1, 0.7), (-1, 1.15), (0.4, 1.4), (1.8, 0.9), (2.8, 0.5)):
                with sky.at((x, 0, 0), scale=(radius * 1.15, radius * 0.75, radius)):
                    sky.lathe((0, 0, 0), [(0, -0.2)] + arc(1, -10, 90, 4), rising(mix(ROSE, VIOLET, 0.3), WHITE, -0.5, 0.5), 12)

    # In sectors, so that those out of view are not drawn.
    for sector in range(0, 360, 45):
        wood = model.part(f"Wood{sector}", (0, 0, 0))
        for _ in range(30):
            x, _, z = polar(wood.chance.uniform(27, 66), sector + wood.chance.uniform(0, 45))
            if is_open_ground(x, z):
                continue
            with wood.at((x, 0, z), (0, wood.chance.uniform(0, 360), 0), wood.chance.uniform(1.1, 1.9)):
                if wood.chance.random() < 0.75:
                    fir(wood)
                else:
                    wood.cylinder((0, 0, 0), 0.2, 2, WOOD, 5)
                    wood.boulder((0, 3.2, 0), 1.7, *wood.chance.choice([(ROSE, BLOSSOM), (PINE, LEAF), (CORAL, GOLD)]))
    return model


def balloon():
    model = Model("Balloon")
    profile = [(0.5, 0), (1.3, 1.1), (2.3, 2.5), (2.7, 3.7), (2.5, 4.9), (1.6, 5.9), (0, 6.3)]
    for band, color in enumerate([GOLD, CORAL, WHITE, CORAL, WHITE, CORAL]):
        model.lathe((0, 0, 0), profile[band:band + 2], color, 14)
    model.box((0, -1.4, 0), (0.8, 0.6, 0.8), WOOD)
    model.ball((0, -0.25, 0), 0.25, WINDOW, 8)
    return model


MODELS = {"Cherry": cherry, "Maple": maple, "Cypress": cypress, "FlowerBed": flower_bed, "Landscape": landscape,
          "Balloon": balloon}
