"""The avatar, the guide and the robot share one skeleton, so that the same clips move them all."""
from modelling import Model, arc
from palette import *


def skeleton(name, coat, trousers, hands):
    """Gives the model, its body and its head."""
    model = Model(name)
    body = model.part("Body", (0, 0.52, 0))
    body.lathe((0, 0, 0), [(0, -0.06), (0.2, -0.05), (0.25, 0.02), (0.235, 0.2), (0.19, 0.42), (0.1, 0.52)], coat, 20, True)
    for side, x in (("Left", -1), ("Right", 1)):
        arm = body.part(side + "Arm", (0.21 * x, 0.4, 0))
        with arm.at(turn=(0, 0, 16 * x)):
            arm.capsule((0, 0, 0), 0.068, 0.26, coat)
            arm.ball((0, -0.35, 0), 0.068, hands)
        leg = body.part(side + "Leg", (0.105 * x, 0, 0))
        leg.capsule((0, 0, 0), 0.08, 0.38, trousers)
        leg.ball((0, -0.45, 0.035), (0.092, 0.072, 0.14), WHITE)
    return model, body, body.part("Head", (0, 0.5, 0))


def face(head, hair):
    head.ball((0, 0.23, 0), (0.27, 0.25, 0.255), SKIN, 24)
    head.ball((0, 0.275, -0.05), (0.29, 0.265, 0.265), hair, 24)
    for x in (-1, 1):
        head.ball((0.11 * x, 0.39, 0.13), (0.15, 0.09, 0.12), hair)
        head.ball((0.095 * x, 0.225, 0.232), (0.026, 0.04, 0.018), INK, 10)
        head.ball((0.16 * x, 0.155, 0.183), (0.04, 0.024, 0.02), ROSE, 10)
        head.ball((0.268 * x, 0.2, 0.02), 0.045, SKIN, 10)


def scarf(body, color):
    body.lathe((0, 0.485, 0), [(0.125 + x, y) for x, y in arc(0.055, -180, 180, 8)], color, 18, True)


def avatar():
    model, body, head = skeleton("Avatar", GOLD, INK, SKIN)
    face(head, mix(WOOD, INK, 0.35))
    head.lathe((0, 0.33, -0.03), arc(0.29, 0, 90, 6), CORAL, 24, True)
    head.lathe((0, 0.35, -0.03), [(0.275 + x, y) for x, y in arc(0.042, -180, 180, 8)], WHITE, 24, True)
    head.ball((0, 0.66, -0.03), 0.07, WHITE)
    scarf(body, WHITE)
    body.ball((0, 0.24, -0.22), (0.175, 0.2, 0.12), TEAL)
    body.ball((0, 0.17, -0.31), (0.11, 0.085, 0.05), DEEP_TEAL)
    return model


def guide():
    model, body, head = skeleton("Guide", VIOLET, CREAM, SKIN)
    face(head, INK)
    for x in (-1, 1):
        head.ball((0.22 * x, 0.52, -0.05), 0.11, INK)
    scarf(body, GOLD)
    body.lathe((0, 0, 0), [(0, -0.17), (0.33, -0.18), (0.24, 0.1)], VIOLET, 20, True)
    return model


def robot():
    model, body, head = skeleton("Robot", WHITE, DEEP_TEAL, TEAL)
    head.ball((0, 0.23, 0), (0.3, 0.23, 0.25), WHITE, 24)
    head.ball((0, 0.23, 0.1), (0.235, 0.15, 0.175), INK, 24)
    head.rod((0, 0.4, 0), (0, 0.62, 0), 0.012, INK)
    head.ball((0, 0.65, 0), 0.045, NEON)
    body.ball((0, 0.28, 0.205), (0.06, 0.06, 0.025), NEON)
    for x in (-1, 1):
        head.ball((0.085 * x, 0.24, 0.258), (0.03, 0.05, 0.018), NEON, 10)
        head.ball((0.29 * x, 0.23, 0), (0.05, 0.1, 0.1), TEAL)
    return model


def pig():
    model, pink = Model("Pig"), mix(BLOSSOM, ROSE, 0.35)
    model.ball((0, 0.42, 0), (0.34, 0.31, 0.43), pink, 20)
    model.ball((0, 0.41, 0.42), (0.11, 0.085, 0.07), ROSE)
    model.ball((0, 0.52, -0.43), 0.05, ROSE)
    for x in (-1, 1):
        model.ball((0.14 * x, 0.54, 0.35), 0.028, INK, 8)
        model.lathe((0.18 * x, 0.62, 0.2), [(0.09, 0), (0, 0.18)], ROSE, 8, True)
        for z in (-0.2, 0.2):
            model.capsule((0.17 * x, 0.25, z), 0.07, 0.18, pink)
    return model


MODELS = {"Avatar": avatar, "Guide": guide, "Robot": robot, "Pig": pig}
