"""Pictures of the screen as PNG files (standard library only), small enough
to keep in the repository."""

import zlib


def write_png(path, shot, rect):
    """rect of the screenshot as a PNG; a palette image when 256 colors suffice."""
    rows = [bytes(shot.data[((rect.y + y) * shot.width + rect.x) * 3:
                            ((rect.y + y) * shot.width + rect.x + rect.w) * 3])
            for y in range(rect.h)]
    colors = {}
    for row in rows:
        for i in range(0, len(row), 3):
            colors.setdefault(row[i:i + 3], len(colors))
            if len(colors) > 256:
                break
    if len(colors) <= 256:
        kind, extra = 3, [(b"PLTE", b"".join(colors))]
        rows = [bytes(colors[row[i:i + 3]] for i in range(0, len(row), 3)) for row in rows]
        raw = b"".join(b"\0" + row for row in rows)
    else:
        kind, extra = 2, []
        raw = b"".join(filtered_rows(rows, 3))

    def chunk(tag, body):
        return (len(body).to_bytes(4, "big") + tag + body +
                (zlib.crc32(tag + body) & 0xFFFFFFFF).to_bytes(4, "big"))

    header = rect.w.to_bytes(4, "big") + rect.h.to_bytes(4, "big") + bytes([8, kind, 0, 0, 0])
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                b"".join(chunk(t, b) for t, b in extra) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    return path


def filtered_rows(rows, bpp):
    """PNG rows, each with the filter (none, Sub, Up, Paeth) that leaves the
    smallest residuals: the About window's color sweep shrinks several-fold."""
    previous = bytes(len(rows[0]))
    for row in rows:
        left = bytes(bpp) + row[:-bpp]
        up_left = bytes(bpp) + previous[:-bpp]
        candidates = [
            (0, row),
            (1, bytes((a - b) & 0xFF for a, b in zip(row, left))),
            (2, bytes((a - b) & 0xFF for a, b in zip(row, previous))),
            (4, bytes((x - paeth(a, b, c)) & 0xFF
                      for x, a, b, c in zip(row, left, previous, up_left))),
        ]
        kind, data = min(candidates, key=lambda k: sum(v if v < 128 else 256 - v for v in k[1]))
        yield bytes([kind]) + data
        previous = row


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c
