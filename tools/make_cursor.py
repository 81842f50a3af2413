#!/usr/bin/env python3
"""Writes the picker cursor EYEDRP: a 32x32 monochrome .cur, hot spot (2, 2).

Usage: make_cursor.py OUTPUT.cur

The picture is a pipette lying diagonally, its tip toward the top left. The same
table lives in src/ScreenPicker/core/PickerCursor.cpp; a test compares the two.
"""
import struct
import sys

SIZE = 32
HOT_SPOT = (2, 2)  # column, row
TRANSPARENT, BLACK, WHITE = 0, 1, 2


def pixel(row, col):
    """Colour of one pixel, row and column counted from the top left."""
    if not 0 <= col < SIZE:
        return TRANSPARENT
    if 3 <= row <= 14:  # the thin tip on the diagonal
        return BLACK if col == row else TRANSPARENT
    if row == 15:
        return BLACK if 15 <= col <= 18 else TRANSPARENT
    if 16 <= row <= 26:  # the tube: black body, white glass, black outline
        body_start = 15 if row <= 18 else row - 3
        if body_start <= col <= row or col == row + 3:
            return BLACK
        if row + 1 <= col <= row + 2:
            return WHITE
        return TRANSPARENT
    if row == 27:  # the bulb
        if col == 28:
            return WHITE
        return BLACK if 24 <= col <= 27 or col == 29 else TRANSPARENT
    if row == 28:
        return BLACK if 25 <= col <= 29 else TRANSPARENT
    if row == 29:
        return BLACK if 26 <= col <= 29 else TRANSPARENT
    return TRANSPARENT


def mask_rows(bit_of):
    """One 1-bit mask, rows bottom-up, 4 bytes a row, leftmost pixel in the top bit."""
    data = bytearray()
    for row in reversed(range(SIZE)):
        bits = 0
        for col in range(SIZE):
            bits = (bits << 1) | bit_of(pixel(row, col))
        data += struct.pack(">I", bits)
    return bytes(data)


def cursor_bytes():
    # Black: XOR 0, AND 0. White: XOR 1, AND 0. Transparent: XOR 0, AND 1.
    xor_mask = mask_rows(lambda p: 1 if p == WHITE else 0)
    and_mask = mask_rows(lambda p: 1 if p == TRANSPARENT else 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])  # black, white (BGR0)
    header = struct.pack(
        "<IiiHHIIiiII",
        40,  # biSize
        SIZE,  # width
        SIZE * 2,  # height: XOR mask and AND mask together
        1,  # planes
        1,  # bits per pixel
        0,  # BI_RGB
        len(xor_mask) + len(and_mask),
        0,
        0,
        2,  # colours used
        0,
    )
    image = header + palette + xor_mask + and_mask
    directory = struct.pack("<HHH", 0, 2, 1)  # reserved, type 2 = cursor, one image
    entry = struct.pack(
        "<BBBBHHII", SIZE, SIZE, 2, 0, HOT_SPOT[0], HOT_SPOT[1], len(image), 6 + 16
    )
    return directory + entry + image


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_cursor.py OUTPUT.cur\n")
        return 2
    with open(argv[1], "wb") as out:
        out.write(cursor_bytes())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
