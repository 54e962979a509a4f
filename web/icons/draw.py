#!/usr/bin/env python3
"""Draws the game's icon (a moonlit gate with iron bars) as PNG at the sizes the manifest lists.
Plain shapes, four samples a pixel; no image library needed."""
import math
import pathlib
import struct
import sys
import zlib

NIGHT = (11, 15, 26)
SKY = (28, 38, 66)
MOON = (236, 230, 205)
STONE = (122, 128, 140)
STONE_DARK = (78, 84, 98)
IRON = (30, 32, 40)
GLOW = (110, 190, 255)


def colour_at(x, y):
    """The icon in unit coordinates (0..1, y down)."""
    # Sky: a soft round glow behind the gate.
    d = math.hypot(x - 0.5, y - 0.45)
    c = tuple(int(n + (s - n) * max(0.0, 1 - d * 1.6)) for n, s in zip(NIGHT, SKY))
    if math.hypot(x - 0.84, y - 0.14) < 0.08 and math.hypot(x - 0.875, y - 0.115) > 0.065:
        c = MOON  # a crescent
    # The gate: two pillars and an arch, iron bars inside, a soul's glow at the threshold.
    inside = abs(x - 0.5) < 0.2 and 0.42 < y < 0.86 or (math.hypot(x - 0.5, y - 0.42) < 0.2 and y <= 0.42)
    outer = abs(x - 0.5) < 0.3 and 0.42 < y < 0.86 or (math.hypot(x - 0.5, y - 0.42) < 0.3 and y <= 0.42)
    if outer and not inside:
        c = STONE if (int(y * 20) + int(x * 10)) % 2 else STONE_DARK
    elif inside:
        glow = max(0.0, 1 - math.hypot(x - 0.5, y - 0.78) * 4)
        c = tuple(int(n + (g - n) * glow) for n, g in zip(NIGHT, GLOW))
        if any(abs(x - bx) < 0.018 for bx in (0.38, 0.46, 0.54, 0.62)) or abs(y - 0.5) < 0.015:
            c = IRON
    if 0.86 <= y < 0.9 and abs(x - 0.5) < 0.36:
        c = STONE_DARK
    return c


def png(size):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0]
            for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                c = colour_at((px + sx) / size, (py + sy) / size)
                acc = [a + v for a, v in zip(acc, c)]
            row += bytes(v // 4 for v in acc)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


out = pathlib.Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)
for size in (192, 512):
    (out / f"icon-{size}.png").write_bytes(png(size))
