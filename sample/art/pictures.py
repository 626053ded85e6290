"""The paintings, the boards' poster and film, the icons and the emoji. A picture is a function of x and y, with y up."""
import math
import struct
import zlib

from palette import *


def png(width, height, color_at):
    """x runs from 0 to width / height and y from 0 to 1. A fourth channel, if any, is the opacity."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = bytearray()
    for row in range(height):
        rows.append(0)
        for column in range(width):
            rows.extend([round(c * 255) for c in color_at((column + 0.5) / height, 1 - (row + 0.5) / height)])
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if len(color_at(0, 0)) == 4 else 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def cycling_gif(width, height, index_at, palettes):
    """A film of one picture of 128 colours, with a palette for each frame."""
    clear, stop, run = 128, 129, 120  # Codes stay one byte wide when the table is cleared this often.
    pixels = [index_at(column / height, 1 - row / height) for row in range(height) for column in range(width)]
    runs = [[clear] + pixels[i:i + run] for i in range(0, len(pixels), run)] + [[stop]]
    image = b"\x07" + b"".join(bytes([len(codes)] + codes) for codes in runs) + b"\0"
    film = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x70, 0, 0)
    for palette in palettes:
        film += struct.pack("<4BHBB", 0x21, 0xF9, 4, 0, 8, 0, 0) + struct.pack("<B4HB", 0x2C, 0, 0, width, height, 0x86)
        film += bytes(round(c * 255) for color in palette for c in color) + image
    return film + b";"


def over(below, color, distance, softness=0.005):
    """Paints `color` where the distance is negative."""
    return below if distance > softness else mix(below, color, 0.5 - distance / softness)


def disc(x, y, middle_x, middle_y, radius):
    return math.hypot(x - middle_x, y - middle_y) - radius


def slab(x, y, middle_x, middle_y, half_width, half_height, rounding):
    across, up = abs(x - middle_x) - half_width + rounding, abs(y - middle_y) - half_height + rounding
    return math.hypot(max(across, 0), max(up, 0)) + min(max(across, up), 0) - rounding


def hills(zenith, horizon, sun, near, sun_x, ripple):
    def color_at(x, y):
        color = over(mix(horizon, zenith, (y - 0.45) * 1.9), sun, disc(x, y, sun_x, 0.64, 0.15))
        for layer in range(4):
            crest = 0.52 - layer * 0.125 + 0.05 * math.sin(x * ripple + layer * 2.1) + 0.02 * math.sin(x * 13 + layer)
            color = over(color, mix(horizon, near, 0.3 + layer * 0.24), y - crest)
        return color
    return color_at


def rainbow(ground, bands):
    def color_at(x, y):
        color, radius = ground, math.hypot(x - 0.5, max(y - 0.45, 0))
        for index, band in enumerate(bands):
            color = over(color, band, max(abs(radius - 0.36 + index * 0.085) - 0.036, 0.16 - y))
        return color
    return color_at


def quilt(colors):
    def color_at(x, y):
        (column, u), (row, v) = divmod(x * 3, 1), divmod(y * 3, 1)
        cell = int(column * 2 + row * 7)
        corner = disc(u, v, cell % 2, cell // 3 % 2, 0.98)
        return over(colors[cell % len(colors)], colors[(cell + 2) % len(colors)], corner, 0.015)
    return color_at


def bloom(ground, petals, heart):
    def color_at(x, y):
        color, radius, angle = ground, math.hypot(x - 0.5, y - 0.5), math.atan2(y - 0.5, x - 0.5)
        for layer in range(3):
            edge = (0.42 - layer * 0.1) * (0.72 + 0.28 * abs(math.cos(angle * 4 + layer * math.pi / 2)))
            color = over(color, mix(petals, WHITE, layer * 0.35), radius - edge)
        return over(color, heart, radius - 0.07)
    return color_at


def aurora():
    stops = [INK, VIOLET, ROSE, GOLD, BLOSSOM, TEAL, DEEP_TEAL, INK, INK]
    colors = [mix(stops[i // 16], stops[i // 16 + 1], i % 16 / 16) for i in range(128)]
    wave = lambda x, y: int(70 * y + 14 * math.sin(x * 3.5 + y * 2) + 6 * math.sin(x * 8 - y * 5)) % 128
    return cycling_gif(160, 90, wave, [colors[shift:] + colors[:shift] for shift in range(0, 128, 2)])


def icon(distance_at, width=64, height=64):
    return png(width, height, lambda x, y: over((1, 1, 1, 0), (1, 1, 1, 1), distance_at(x, y), 1.3 / height))


def camera(x, y):
    body = min(slab(x, y, 0.5, 0.46, 0.42, 0.29, 0.09), slab(x, y, 0.5, 0.72, 0.17, 0.13, 0.06))
    return max(body, 0.035 - abs(disc(x, y, 0.5, 0.47, 0.16)))


def gear(x, y):
    teeth = min(max(math.cos(8 * math.atan2(y - 0.5, x - 0.5)) * 1.8, -1), 1)
    return max(disc(x, y, 0.5, 0.5, 0.37 + 0.055 * teeth), -disc(x, y, 0.5, 0.5, 0.15))


def target(x, y):
    radius = disc(x, y, 0.5, 0.5, 0)
    return min(abs(radius - 0.42) - 0.05, abs(radius - 0.25) - 0.05, radius - 0.12)


def speech(x, y):
    """A balloon of 8 by 3, with its tail."""
    tail = max(abs(x - 4 / 3) - y + 0.02, y - 0.3)
    return min(slab(x, y, 4 / 3, 0.57, 1.3, 0.41, 0.3), tail)


def emoji(x, y):
    """Four cells: a smile and a heart below, a star and a flower above."""
    cell, u, v = int(x * 2) + 2 * int(y * 2), x * 2 % 1, y * 2 % 1
    angle, radius = math.atan2(u - 0.5, v - 0.48), math.hypot(u - 0.5, v - 0.48)
    eyes = disc(abs(u - 0.5), v, 0.15, 0.6, 0.055)
    mouth = max(abs(disc(u, v, 0.5, 0.5, 0.25)) - 0.03, v - 0.42)
    heart = disc(u, v - 0.75 * abs(u - 0.5) ** 0.8, 0.5, 0.4, 0.36)
    star = radius * math.cos(abs((angle / math.tau * 5 + 0.5) % 1 - 0.5) * math.tau / 5 - 1.1) - 0.21
    (base, outline), (detail, shape) = [
        ((GOLD, radius - 0.44), (INK, min(eyes, mouth))),
        ((CORAL, heart), (CORAL, 1)),
        ((GOLD, star), (GOLD, 1)),
        ((ROSE, radius - 0.3 - 0.15 * abs(math.cos(angle * 2.5))), (CREAM, radius - 0.11)),
    ][cell]
    return over(over((*base, 0), (*base, 1), outline, 0.02), (*detail, 1), shape, 0.02)


PAINTINGS = {
    "Daybreak": hills(ROSE, mix(GOLD, CREAM, 0.5), WHITE, mix(VIOLET, INK, 0.5), 0.62, 5),
    "Arches": rainbow(CREAM, [DEEP_TEAL, TEAL, GOLD, CORAL]),
    "Camellia": bloom(DEEP_TEAL, ROSE, GOLD),
    "NightTide": hills(INK, WATER, CREAM, mix(DEEP_TEAL, INK, 0.5), 0.32, 11),
    "Quilt": quilt([CREAM, CORAL, GOLD, DEEP_TEAL, BLOSSOM]),
    "Dunes": hills(TEAL, CREAM, CORAL, mix(CORAL, WOOD, 0.3), 0.4, 3),
    "Marigold": bloom(VIOLET, GOLD, CORAL),
}
POSTER = hills(VIOLET, mix(ROSE, GOLD, 0.55), CREAM, INK, 1.25, 4)
