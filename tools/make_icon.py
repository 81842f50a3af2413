#!/usr/bin/env python3
"""Writes the program icon: three overlapping discs of red, green and blue light
that add up to cyan, magenta, yellow and white where they meet.

Usage: make_icon.py OUTPUT.ico

The .ico holds a 16x16 and a 32x32 image, 32 bits per pixel (BGRA), with
edges smoothed by supersampling.
"""
import math
import struct
import sys

SIZES = (16, 32)
SUBSAMPLES = 8  # per axis, for smooth edges


def discs(size):
    """Centre x, centre y, radius and RGB of each disc, in pixels."""
    radius = 0.30 * size
    spread = 0.185 * size
    centre = size / 2.0
    result = []
    for angle, rgb in ((-150, (255, 0, 0)), (-30, (0, 255, 0)), (90, (0, 0, 255))):
        a = math.radians(angle)
        # Raised by a quarter of the spread so the group sits in the middle.
        result.append((centre + spread * math.cos(a), centre + spread * (math.sin(a) - 0.25),
                       radius, rgb))
    return result


def render(size):
    """Rows top-down of (r, g, b, a) tuples."""
    shapes = discs(size)
    rows = []
    n = SUBSAMPLES
    for y in range(size):
        row = []
        for x in range(size):
            covered = 0
            sums = [0, 0, 0]
            for sy in range(n):
                py = y + (sy + 0.5) / n
                for sx in range(n):
                    px = x + (sx + 0.5) / n
                    light = [0, 0, 0]
                    hit = False
                    for cx, cy, r, rgb in shapes:
                        if (px - cx) ** 2 + (py - cy) ** 2 <= r * r:
                            hit = True
                            for i in range(3):
                                light[i] = min(255, light[i] + rgb[i])
                    if hit:
                        covered += 1
                        for i in range(3):
                            sums[i] += light[i]
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                # Colour averaged over the covered part; coverage becomes alpha.
                rgb = tuple(round(s / covered) for s in sums)
                row.append(rgb + (round(255 * covered / (n * n)),))
        rows.append(row)
    return rows


def image_bytes(size):
    rows = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    # The AND mask: set where fully transparent, for readers that ignore alpha.
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(pixels) + bytes(mask)


def icon_bytes():
    images = [image_bytes(size) for size in SIZES]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))  # type 1 = icon
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    return bytes(out)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_icon.py OUTPUT.ico\n")
        return 2
    with open(argv[1], "wb") as out:
        out.write(icon_bytes())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
