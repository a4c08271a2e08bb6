#!/usr/bin/env python3
"""Writes the seed pictures of fuzz_tga_decoder into fuzz/corpus/tga: small
TGA files of types 2 (uncompressed) and 10 (run-length), 24 and 32 bits a
pixel, rows stored from the bottom and from the top. Run it again after
changing it; the files it writes are kept in the repository."""

import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tga")


def header(image_type, width, height, depth, top_down, id_text=b""):
    descriptor = (8 if depth == 32 else 0) | (0x20 if top_down else 0)
    return struct.pack("<BBBHHBHHHHBB", len(id_text), 0, image_type, 0, 0, 0,
                       0, 0, width, height, depth, descriptor) + id_text


def pixels(width, height, depth):
    """A small gradient with a transparent corner, as BGR(A) rows."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            b, g, r = (x * 40) & 0xFF, (y * 50) & 0xFF, 0x80
            a = 0 if (x, y) == (0, 0) else 0xFF - x * 10
            row.append(bytes([b, g, r, a][: depth // 8]))
        rows.append(row)
    return rows


def run_length(rows):
    """Encodes each row: a run packet for repeated pixels, raw packets else."""
    out = bytearray()
    for row in rows:
        x = 0
        while x < len(row):
            run = 1
            while x + run < len(row) and row[x + run] == row[x] and run < 128:
                run += 1
            if run > 1:
                out.append(0x80 | (run - 1))
                out += row[x]
                x += run
                continue
            raw = [row[x]]
            while x + len(raw) < len(row) and len(raw) < 128 and (
                    x + len(raw) + 1 >= len(row) or row[x + len(raw)] != row[x + len(raw) + 1]):
                raw.append(row[x + len(raw)])
            out.append(len(raw) - 1)
            out += b"".join(raw)
            x += len(raw)
    return bytes(out)


def flat_row(rows, solid_rows):
    """Makes the first rows one colour, so that run packets appear."""
    for y in range(min(solid_rows, len(rows))):
        rows[y] = [rows[y][1]] * len(rows[y])
    return rows


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(HERE, exist_ok=True)
    for depth in (24, 32):
        for top_down in (False, True):
            order = "top" if top_down else "bottom"
            rows = flat_row(pixels(5, 4, depth), 2)
            stored = rows if top_down else rows[::-1]
            write(f"raw-{depth}-{order}.tga",
                  header(2, 5, 4, depth, top_down) + b"".join(b"".join(r) for r in stored))
            write(f"rle-{depth}-{order}.tga",
                  header(10, 5, 4, depth, top_down) + run_length(stored))
    # An image ID before the pixels, and a picture of one pixel.
    rows = pixels(3, 2, 32)
    write("rle-32-with-id.tga", header(10, 3, 2, 32, False, b"tavrelle") + run_length(rows[::-1]))
    write("raw-32-one-pixel.tga", header(2, 1, 1, 32, True) + bytes([1, 2, 3, 4]))


if __name__ == "__main__":
    main()
