#!/usr/bin/env python3
"""Make the desktop icons from a screenshot of the program.

Reads an 8-bit palette PNG as the scripted runner writes it, crops a square
around the filled hull and writes one RGBA PNG per size. Black, the
program's background, becomes transparent; each icon pixel averages the
screen pixels under it, so the edges stay smooth at any size.

  make_icon.py SHOT.png --crop X Y SIDE --size N OUT.png [--size N OUT.png ...]
"""

import argparse
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    pos = len(PNG_SIGNATURE)
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def unfilter(raw, width, height):
    """Undoes the PNG row filters of a one-byte-per-pixel image."""
    rows, prev, pos = [], bytearray(width), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + width])
        pos += 1 + width
        for i in range(width):
            left = line[i - 1] if i else 0
            up = prev[i]
            up_left = prev[i - 1] if i else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + pred) & 255
            elif kind != 0:
                raise ValueError(f"unknown PNG filter {kind}")
        rows.append(line)
        prev = line
    return rows


def read_palette_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError(f"{path}: not a PNG file")
    header, palette, idat = None, None, b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    if header is None or palette is None:
        raise ValueError(f"{path}: no header or palette")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 3 or interlace != 0:
        raise ValueError(f"{path}: not an 8-bit palette PNG without interlace")
    rows = unfilter(zlib.decompress(idat), width, height)
    return width, height, [[palette[p] for p in row] for row in rows]


def scale(pixels, x0, y0, side, size):
    """Box-filters the side x side square at (x0, y0) down to size x size RGBA."""
    out = []
    for oy in range(size):
        row = bytearray()
        sy0, sy1 = y0 + oy * side // size, y0 + (oy + 1) * side // size
        for ox in range(size):
            sx0, sx1 = x0 + ox * side // size, x0 + (ox + 1) * side // size
            total = [0, 0, 0]
            lit = count = 0
            for y in range(sy0, max(sy1, sy0 + 1)):
                for x in range(sx0, max(sx1, sx0 + 1)):
                    count += 1
                    rgb = pixels[y][x]
                    if rgb != (0, 0, 0):
                        lit += 1
                        for c in range(3):
                            total[c] += rgb[c]
            if lit:
                row += bytes(t // lit for t in total) + bytes([255 * lit // count])
            else:
                row += bytes(4)
        out.append(row)
    return out


def write_rgba_png(path, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    height, width = len(rows), len(rows[0]) // 4
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(PNG_SIGNATURE)
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("shot")
    parser.add_argument("--crop", nargs=3, type=int, required=True, metavar=("X", "Y", "SIDE"))
    parser.add_argument("--size", nargs=2, action="append", required=True, metavar=("N", "OUT"))
    args = parser.parse_args()
    try:
        width, height, pixels = read_palette_png(args.shot)
    except (OSError, ValueError, zlib.error) as e:
        sys.exit(f"make_icon: {e}")
    x0, y0, side = args.crop
    if side <= 0 or x0 < 0 or y0 < 0 or x0 + side > width or y0 + side > height:
        sys.exit(f"make_icon: crop {x0} {y0} {side} outside the {width} x {height} shot")
    for n, out in args.size:
        size = int(n)
        if not 0 < size <= side:
            sys.exit(f"make_icon: size {size} must be 1..{side}")
        write_rgba_png(out, scale(pixels, x0, y0, side, size))


if __name__ == "__main__":
    main()
