#!/usr/bin/env python3
"""Writes examples/pawn.ply: a chess pawn as a triangle mesh, its profile
(height and radius in metres, a club-sized pawn of 5.8 cm) turned about the
z axis. Binary little-endian PLY, float coordinates, triangle faces.

    python3 tools/make_pawn.py examples/pawn.ply
"""
import math
import struct
import sys

# The profile from the foot to the top of the head: (height, radius), metres.
BASE = [(0.000, 0.0000), (0.000, 0.0150), (0.002, 0.0158), (0.004, 0.0158),
        (0.006, 0.0150), (0.007, 0.0135), (0.009, 0.0130), (0.011, 0.0122),
        (0.013, 0.0108), (0.016, 0.0095), (0.020, 0.0082), (0.024, 0.0072),
        (0.028, 0.0064), (0.031, 0.0060), (0.033, 0.0082), (0.034, 0.0090),
        (0.035, 0.0082), (0.036, 0.0062)]
HEAD_CENTRE, HEAD_RADIUS = 0.0465, 0.0115
SEGMENTS = 48


def profile():
    points = list(BASE)
    # The head: a sphere from where it meets the neck up to its top.
    start = math.asin((BASE[-1][0] - HEAD_CENTRE) / HEAD_RADIUS)
    steps = 14
    for i in range(1, steps + 1):
        a = start + (math.pi / 2 - start) * i / steps
        points.append((HEAD_CENTRE + HEAD_RADIUS * math.sin(a), HEAD_RADIUS * math.cos(a)))
    points[-1] = (points[-1][0], 0.0)
    return points


def mesh():
    rings = profile()
    vertices, index = [], {}
    for j, (z, r) in enumerate(rings):
        if r == 0:  # a pole: one vertex
            index[j] = [len(vertices)] * SEGMENTS
            vertices.append((0.0, 0.0, z))
            continue
        index[j] = []
        for i in range(SEGMENTS):
            t = 2 * math.pi * i / SEGMENTS
            index[j].append(len(vertices))
            vertices.append((r * math.cos(t), r * math.sin(t), z))
    faces = []
    for j in range(len(rings) - 1):
        a, b = index[j], index[j + 1]
        for i in range(SEGMENTS):
            k = (i + 1) % SEGMENTS
            for f in ((a[i], a[k], b[k]), (a[i], b[k], b[i])):
                if len(set(f)) == 3:
                    faces.append(f)
    return vertices, faces


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "examples/pawn.ply"
    vertices, faces = mesh()
    header = ("ply\nformat binary_little_endian 1.0\n"
              "comment a chess pawn, 5.8 cm tall, made by tools/make_pawn.py\n"
              f"element vertex {len(vertices)}\n"
              "property float x\nproperty float y\nproperty float z\n"
              f"element face {len(faces)}\n"
              "property list uchar int vertex_indices\nend_header\n")
    with open(path, "wb") as out:
        out.write(header.encode("ascii"))
        for v in vertices:
            out.write(struct.pack("<3f", *v))
        for f in faces:
            out.write(struct.pack("<B3i", 3, *f))


if __name__ == "__main__":
    main()
