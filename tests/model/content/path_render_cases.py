#!/usr/bin/env python3
"""Writes hit-test cases of painted paths answered by a pdftoppm render at 600 dpi.

Usage: path_render_cases.py FOLDER. Random straight-edged paths (self-crossing fills under both
fill rules, strokes with butt or square caps and miter or bevel joins, random matrices) go one
to a page of a PDF written here; pdftoppm renders it in gray. Each quad (axis-aligned in page
space) is answered 1 when a pixel at least half painted has its centre one pixel inside the quad,
0 when no pixel whose centre lies within one pixel around the quad is painted at all, and left
out otherwise. Lines are written to FOLDER/cases.txt in the format of path_hit_cases.py.
"""
import math
import os
import random
import subprocess
import sys

import numpy

PAGE = 100.0
DPI = 600
PIXEL = 72.0 / DPI


def random_case(rng):
    fill = rng.choice([0, 1, 2])
    stroked = fill == 0 or rng.random() < 0.5
    width = rng.uniform(1, 6)
    cap = rng.choice([0, 2])
    join = rng.choice([0, 2])
    limit = rng.choice([1.5, 4.0, 10.0])
    corners = [(rng.uniform(-30, 30), rng.uniform(-30, 30)) for _ in range(rng.randint(2, 6))]
    closed = fill != 0 or (len(corners) >= 3 and rng.random() < 0.3)
    angle = rng.uniform(0, 2 * math.pi)
    scale = rng.uniform(0.7, 1.3)
    sx = scale * rng.choice([1, -1])
    matrix = (sx * math.cos(angle), sx * math.sin(angle), -scale * math.sin(angle),
              scale * math.cos(angle), PAGE / 2 + rng.uniform(-5, 5), PAGE / 2 + rng.uniform(-5, 5))
    ops = ["m %r %r" % corners[0]] + ["l %r %r" % c for c in corners[1:]] + (["h"] if closed else [])
    return fill, stroked, width, cap, join, limit, matrix, ops


def content(case):
    fill, stroked, width, cap, join, limit, matrix, ops = case
    out = ["%r %r %r %r %r %r cm" % matrix, "%r w %d J %d j %r M" % (width, cap, join, limit)]
    for op in ops:
        parts = op.split()
        out.append(" ".join(parts[1:] + [parts[0]]) if len(parts) > 1 else parts[0])
    paint = {(0, True): "S", (1, False): "f", (2, False): "f*", (1, True): "B", (2, True): "B*"}
    out.append(paint[(fill, stroked)])
    return "\n".join(out).encode()


def write_pdf(path, contents):
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None]
    kids = []
    for data in contents:
        page_number = len(objects) + 1
        kids.append("%d 0 R" % page_number)
        objects.append(("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %r %r] /Contents %d 0 R >>"
                        % (PAGE, PAGE, page_number + 1)).encode())
        objects.append(b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream")
    objects[1] = ("<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join(kids), len(kids))).encode()
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    width, height = int(fields[1]), int(fields[2])
    return numpy.frombuffer(data[pos + 1:pos + 1 + width * height], dtype=numpy.uint8).reshape(
        height, width)


def pixels_within(image, x0, y0, x1, y1):
    """The pixels whose centres lie in the page-space box."""
    height, width = image.shape
    c0 = max(0, int(math.ceil(x0 / PIXEL - 0.5)))
    c1 = min(width - 1, int(math.floor(x1 / PIXEL - 0.5)))
    r0 = max(0, int(math.ceil((PAGE - y1) / PIXEL - 0.5)))
    r1 = min(height - 1, int(math.floor((PAGE - y0) / PIXEL - 0.5)))
    if c0 > c1 or r0 > r1:
        return numpy.zeros((0,), dtype=numpy.uint8)
    return image[r0:r1 + 1, c0:c1 + 1]


def main():
    folder = sys.argv[1]
    rng = random.Random(1160)
    cases = [random_case(rng) for _ in range(80)]
    pdf = os.path.join(folder, "paths.pdf")
    write_pdf(pdf, [content(c) for c in cases])
    subprocess.run(["pdftoppm", "-gray", "-r", str(DPI), pdf, os.path.join(folder, "page")],
                   check=True)
    pages = sorted(p for p in os.listdir(folder) if p.startswith("page") and p.endswith(".pgm"))
    lines = []
    for case, page in zip(cases, pages):
        image = read_pgm(os.path.join(folder, page))
        fill, stroked, width, cap, join, limit, matrix, ops = case
        for _ in range(15):
            w, h = rng.uniform(0.3, 4), rng.uniform(0.3, 4)
            x0, y0 = rng.uniform(10, 90 - w), rng.uniform(10, 90 - h)
            x1, y1 = x0 + w, y0 + h
            inner = pixels_within(image, x0 + PIXEL, y0 + PIXEL, x1 - PIXEL, y1 - PIXEL)
            outer = pixels_within(image, x0 - PIXEL, y0 - PIXEL, x1 + PIXEL, y1 + PIXEL)
            if inner.size and (inner < 128).any():
                expected = 1
            elif not (outer < 255).any():
                expected = 0
            else:
                continue
            quad = (x0, y0, x1, y0, x1, y1, x0, y1)
            lines.append("%d %d %r %d %d %r %r %r %r %r %r %r ; %s ; %s ; %d" % (
                (fill, int(stroked), width, cap, join, limit) + matrix +
                (" ".join(ops), " ".join("%r" % v for v in quad), expected)))
    with open(os.path.join(folder, "cases.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
