"""The venue's colours: sRGB, from 0 to 1."""


class Glow(tuple):
    """A colour that shines by itself."""


def rgb(text):
    return tuple(int(text[i:i + 2], 16) / 255 for i in (1, 3, 5))


def mix(a, b, share):
    share = min(max(share, 0), 1)
    return tuple(x + (y - x) * share for x, y in zip(a, b))


def rising(low, high, bottom, top):
    """A colour that changes with the height."""
    return lambda point: mix(low, high, (point[1] - bottom) / (top - bottom))


WHITE, CREAM, SAND, CLAY = rgb("#fffaf2"), rgb("#f6e7d2"), rgb("#e0c5a8"), rgb("#b9917c")
CORAL, ROSE, BLOSSOM, GOLD = rgb("#e2705a"), rgb("#e07f9c"), rgb("#ffd3d8"), rgb("#f2b84f")
TEAL, DEEP_TEAL, WATER = rgb("#3fa3a0"), rgb("#226672"), rgb("#6cc9d2")
GRASS, LEAF, PINE = rgb("#7fa865"), rgb("#a9c86c"), rgb("#37735f")
WOOD, VIOLET, INK, SKIN = rgb("#7d5548"), rgb("#7a6bb8"), rgb("#352c4d"), rgb("#ffd9bd")
LAMPLIGHT, WINDOW, NEON = Glow(rgb("#fff4d6")), Glow(rgb("#ffd68f")), Glow(rgb("#8ff7ee"))
