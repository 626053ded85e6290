#!/usr/bin/python3
"""Writes the pictures beside this script, for PictureTest and the seeds of the fuzz target AssetPicture: each a layout
that a PNG or JPG may take, of one small picture. The PNGs are put together here, chunk by chunk; the JPGs are saved by
PIL and then recoded by jpegtran, which keeps their coefficients, or edited marker by marker, so that each decodes to
the same pixels as plain.png or plain.jpg. Two are of kinds that the engine does not read: a JPG of arithmetic coding
and a CgBI PNG.
    tests/engine/gpu/pictures/make-pictures.py"""
import os
import struct
import subprocess
import zlib

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 48, 32
# Opaque and partly clear, so that the palette, the alpha and the channels' order all show.
COLOURS = [(200, 30, 40, 255), (20, 160, 60, 255), (30, 60, 220, 255), (250, 250, 240, 255), (90, 20, 120, 128),
           (0, 0, 0, 0)]


def colour_index(x, y):
    return (x // 6 + y // 8 * 2 + (x * y) // 97) % len(COLOURS)


INDICES = [[colour_index(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]
PIXELS = [[COLOURS[i] for i in row] for row in INDICES]


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as file:
        file.write(data)


# PNG

def chunk(kind, data, claimed=None):
    length = len(data) if claimed is None else claimed
    return struct.pack(">I", length) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def header(depth, colour_type, width=WIDTH, height=HEIGHT):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0))


def scanlines(rows, sample):
    return b"".join(b"\0" + b"".join(sample(pixel) for pixel in row) for row in rows)


def png(*chunks):
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


END = chunk(b"IEND", b"")
RGBA = scanlines(PIXELS, bytes)
IMAGE = zlib.compress(RGBA)


def animated():
    """The first frame is the picture; the second, which a reader of plain PNGs skips, covers part of it."""
    def frame_control(sequence, width, height, left, top):
        return chunk(b"fcTL", struct.pack(">IIIIIHHBB", sequence, width, height, left, top, 1, 10, 0, 0))

    second = zlib.compress(scanlines([[COLOURS[3]] * 16] * 16, bytes))
    return png(header(8, 6), chunk(b"acTL", struct.pack(">II", 2, 0)), frame_control(0, WIDTH, HEIGHT, 0, 0),
               chunk(b"IDAT", IMAGE), frame_control(1, 16, 16, 8, 8),
               chunk(b"fdAT", struct.pack(">I", 2) + second), END)


def cgbi():
    """A phone's own layout: blue, green, red and alpha, with the colour multiplied by the alpha, deflated without
    zlib's header. The library reads it, with red and blue swapped."""
    def sample(pixel):
        r, g, b, a = pixel
        return bytes([b * a // 255, g * a // 255, r * a // 255, a])

    headless = zlib.compress(scanlines(PIXELS, sample))[2:]
    return png(chunk(b"CgBI", b"\x50\x00\x20\x06"), header(8, 6), chunk(b"IDAT", headless), END)


def pngs():
    write("plain.png", png(header(8, 6), chunk(b"IDAT", IMAGE), END))
    pieces = [IMAGE[i:i + 5] for i in range(0, len(IMAGE), 5)]
    write("split-idat.png", png(header(8, 6), *[chunk(b"IDAT", piece) for piece in pieces], END))
    empty = chunk(b"IDAT", b"")
    half = len(IMAGE) // 2
    write("empty-idat.png", png(header(8, 6), empty, chunk(b"IDAT", IMAGE[:half]), empty,
                                chunk(b"IDAT", IMAGE[half:]), empty, END))
    # Each channel v as v * 257, which a reader that keeps 8 bits reads back as v.
    deep = scanlines(PIXELS, lambda pixel: b"".join(struct.pack(">H", c * 257) for c in pixel))
    write("sixteen-bit.png", png(header(16, 6), chunk(b"IDAT", zlib.compress(deep)), END))
    palette = b"".join(bytes(c[:3]) for c in COLOURS)
    alpha = bytes(c[3] for c in COLOURS)
    indices = b"".join(b"\0" + bytes(row) for row in INDICES)
    write("palette-trns.png", png(header(8, 3), chunk(b"PLTE", palette), chunk(b"tRNS", alpha),
                                  chunk(b"IDAT", zlib.compress(indices)), END))
    write("animated.png", animated())
    # The library reads no further than the end chunk's type.
    write("iend-length.png", png(header(8, 6), chunk(b"IDAT", IMAGE), chunk(b"IEND", b"", claimed=0x40)))
    write("after-end.png", png(header(8, 6), chunk(b"IDAT", IMAGE), END, b"bytes that a tool left after the end"))
    write("unsupported-cgbi.png", cgbi())


# JPG

def segments(jpg):
    """The markers and their segments after the start of the image, each with the entropy-coded data after it."""
    at, found = 2, []
    while at < len(jpg):
        marker = jpg[at + 1]
        end = at + 2
        if marker != 0xD9 and not 0xD0 <= marker <= 0xD7:
            end += int.from_bytes(jpg[at + 2:at + 4], "big")
        if marker == 0xDA or 0xD0 <= marker <= 0xD7:
            while not (jpg[end] == 0xFF and jpg[end + 1] not in (0x00, 0xFF)):
                end += 1
        found.append(jpg[at:end])
        at = end
        if marker == 0xD9:
            break
    return found


def jpegtran(source, *options):
    return subprocess.run(["jpegtran", *options, os.path.join(HERE, source)], check=True, stdout=subprocess.PIPE).stdout


def exif_with_thumbnail(thumbnail):
    """An APP1 segment whose second directory points at a small JPG, as a camera writes it."""
    def entry(tag, value):
        return struct.pack("<HHII", tag, 4, 1, value)

    directories = 8 + 6 + 2 + 3 * 12 + 4
    tiff = b"II*\0" + struct.pack("<I", 8) + struct.pack("<HI", 0, 14) + struct.pack("<H", 3) + \
        entry(0x0103, 6) + entry(0x0201, directories) + entry(0x0202, len(thumbnail)) + struct.pack("<I", 0)
    body = b"Exif\0\0" + tiff + thumbnail
    return b"\xFF\xE1" + struct.pack(">H", len(body) + 2) + body


def jpgs():
    picture = Image.new("RGB", (WIDTH, HEIGHT))
    picture.putdata([pixel[:3] for row in PIXELS for pixel in row])
    picture.save(os.path.join(HERE, "plain.jpg"), quality=90)
    plain = open(os.path.join(HERE, "plain.jpg"), "rb").read()
    # Successive approximation: scans that refine the bits of earlier ones, each after its own tables.
    write("progressive.jpg", jpegtran("plain.jpg", "-progressive"))
    write("restarts.jpg", jpegtran("plain.jpg", "-restart", "1B"))
    scans = os.path.join(HERE, "scans.txt")
    with open(scans, "w") as file:
        file.write("0;\n1;\n2;\n")
    write("tables-between-scans.jpg", jpegtran("plain.jpg", "-optimize", "-scans", scans))
    os.remove(scans)
    restarts = open(os.path.join(HERE, "restarts.jpg"), "rb").read()
    write("fill-bytes.jpg", restarts[:2] + b"".join(b"\xFF\xFF" + part for part in segments(restarts)))
    small = picture.resize((16, 8))
    small.save(os.path.join(HERE, "thumbnail.jpg"), quality=50)
    thumbnail = open(os.path.join(HERE, "thumbnail.jpg"), "rb").read()
    os.remove(os.path.join(HERE, "thumbnail.jpg"))
    write("exif-thumbnail.jpg", plain[:2] + exif_with_thumbnail(thumbnail) + plain[2:])
    # After the end, a Huffman table of too many codes, which nothing may read.
    write("after-end.jpg", plain + b"\xFF\xC4\x00\x22\x01\x34\xD9" + b"\0" * 16)
    write("unsupported-arithmetic.jpg", jpegtran("plain.jpg", "-arithmetic"))


pngs()
jpgs()
