#!/usr/bin/env python3
"""Draws the About box picture, a recording pen with a clock, as a 32 x 32, 16-colour icon.

The picture is our own: drawn here pixel by pixel in the 16 standard colours, and written as
one .ico image (4 bits per pixel, with its transparency mask). Run it to regenerate
about.ico beside this script:  python3 make_about_icon.py [output.ico]
"""
import math
import struct
import sys
from pathlib import Path

# The 16 standard colours (red, green, blue), in palette order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, NAVY, TEAL, SILVER, GREY = 0, 1, 4, 6, 7, 8
RED, YELLOW, BLUE, AQUA, WHITE = 9, 11, 12, 14, 15

SIZE = 32


def draw():
    px = [[None] * SIZE for _ in range(SIZE)]  # None: transparent

    def put(x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            px[y][x] = c

    # The pen: a rounded upright body with a light left edge and a shaded right edge.
    left, right, top, bottom = 6, 17, 1, 30
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            corner = (y in (top, bottom)) and (x in (left, right))
            if corner:
                continue
            edge = x in (left, right) or y in (top, bottom)
            if (y in (top + 1, bottom - 1)) and (x in (left, right)):
                edge = True
            if edge:
                put(x, y, BLACK)
            elif x == left + 1:
                put(x, y, WHITE)
            elif x >= right - 2:
                put(x, y, GREY)
            else:
                put(x, y, SILVER)
    # Microphone grille at the top.
    for y in range(3, 8, 2):
        for x in range(left + 3, right - 2, 2):
            put(x, y, GREY)
    # Display window.
    for y in range(10, 15):
        for x in range(left + 2, right - 1):
            put(x, y, BLACK if y in (10, 14) or x in (left + 2, right - 2) else NAVY)
    for x in range(left + 4, right - 3):
        put(x, 12, AQUA)
    # Record button: a red dot with a dark rim.
    cx, cy = 10.5, 19.5
    for y in range(17, 23):
        for x in range(8, 14):
            d = math.hypot(x + 0.5 - (cx + 0.5), y + 0.5 - (cy + 0.5))
            if d <= 2.2:
                put(x, y, RED if d <= 1.5 else DARK_RED)

    # The clock: a white face with a blue rim, twelve marks and two hands.
    ccx, ccy, r = 22.5, 21.5, 8.6
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x + 0.5 - ccx, y + 0.5 - ccy)
            if d <= r - 1.6:
                put(x, y, WHITE)
            elif d <= r:
                put(x, y, BLUE if d > r - 0.9 else NAVY)
    for k in range(12):
        a = k * math.pi / 6
        x = int(ccx + math.sin(a) * (r - 2.6))
        y = int(ccy - math.cos(a) * (r - 2.6))
        put(x, y, TEAL if k % 3 else BLACK)
    # Hands: towards 12 (minutes) and towards 3 (hours), meeting at the centre.
    hx, hy = int(ccx), int(ccy)
    for y in range(hy - 5, hy + 1):
        put(hx, y, BLACK)
    for x in range(hx, hx + 4):
        put(x, hy, BLACK)
    put(hx, hy, RED)
    # A yellow spark: the clock is being set.
    for x, y in ((28, 11), (29, 12), (30, 11), (29, 10), (29, 11)):
        put(x, y, YELLOW)
    return px


def ico_bytes(px):
    xor_row = SIZE // 2            # 4 bits per pixel
    and_row = ((SIZE + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up rows
        row = px[y]
        for x in range(0, SIZE, 2):
            hi = row[x] if row[x] is not None else 0
            lo = row[x + 1] if row[x + 1] is not None else 0
            xor.append((hi << 4) | lo)
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if row[x] is None else 0)
        mask += bits.to_bytes(4, "big")
        mask += bytes(and_row - 4)
    assert len(xor) == xor_row * SIZE
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(xor) + len(mask),
                         0, 0, 16, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("about.ico")
    out.write_bytes(ico_bytes(draw()))


if __name__ == "__main__":
    main()
