#!/usr/bin/env python3
"""Expected boxes for GOPathBoundsTest, computed independently of the model.

Builds the packed path-segment bytes (opcode byte, then little-endian doubles), maps every
point through the element matrix and takes the tight box of each curve from the roots of its
derivative (checked against dense sampling). The boxes in the walk's spaces are the boxes of
the four mapped corners. Prints the C++ table that the test holds.
"""
import math
import struct


def seg(op, *coords):
    return bytes([op]) + struct.pack("<%dd" % len(coords), *coords)


SEGMENTS = (seg(1, 0, 0) + seg(4, 0, 10, 10, 10, 10, 0) + seg(2, 20, 5, 10, -4)
            + seg(1, 40, 0) + seg(5, 50, 20, 60, 0) + seg(7)
            + seg(1, 70, 10) + seg(6, 80, 30, 90, 10) + seg(3, 75, -5))

LENGTHS = {1: 2, 2: 4, 3: 2, 4: 6, 5: 4, 6: 4, 7: 0}


def records(data):
    pos = 0
    while pos < len(data):
        op = data[pos]
        n = LENGTHS[op]
        yield op, struct.unpack_from("<%dd" % n, data, pos + 1)
        pos += 1 + 8 * n


def apply(m, x, y):
    a, b, c, d, e, f = m
    return a * x + c * y + e, b * x + d * y + f


def cubic_extremes(p0, p1, p2, p3):
    # B'(t)/3 = (p1-p0)(1-t)^2 + 2(p2-p1)(1-t)t + (p3-p2)t^2 = A t^2 + B t + C
    a = p3 - 3 * p2 + 3 * p1 - p0
    b = 2 * (p2 - 2 * p1 + p0)
    c = p1 - p0
    ts = [0.0, 1.0]
    if abs(a) < 1e-14:
        if abs(b) > 1e-14:
            ts.append(-c / b)
    else:
        disc = b * b - 4 * a * c
        if disc >= 0:
            r = math.sqrt(disc)
            ts += [(-b + r) / (2 * a), (-b - r) / (2 * a)]
    vals = []
    for t in ts:
        if 0 <= t <= 1:
            u = 1 - t
            vals.append(u ** 3 * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t ** 3 * p3)
    return min(vals), max(vals)


def sampled(p0, p1, p2, p3):
    vals = []
    for i in range(20001):
        t = i / 20000
        u = 1 - t
        vals.append(u ** 3 * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t ** 3 * p3)
    return min(vals), max(vals)


def bounds(data, m):
    xs, ys = [], []
    cur = start = (0.0, 0.0)

    def curve(pts):
        mapped = [apply(m, *p) for p in pts]
        for axis, out in ((0, xs), (1, ys)):
            lo, hi = cubic_extremes(*[q[axis] for q in mapped])
            slo, shi = sampled(*[q[axis] for q in mapped])
            assert abs(lo - slo) < 1e-6 and abs(hi - shi) < 1e-6
            out += [lo, hi]

    for op, v in records(data):
        if op in (1, 3):
            if op == 1:
                start = (v[0], v[1])
            cur = (v[0], v[1])
            p = apply(m, *cur)
            xs.append(p[0]); ys.append(p[1])
        elif op == 2:
            x, y, w, h = v
            for p in ((x, y), (x + w, y), (x + w, y + h), (x, y + h)):
                q = apply(m, *p)
                xs.append(q[0]); ys.append(q[1])
            cur = start = (x, y)
        elif op == 4:
            curve([cur, (v[0], v[1]), (v[2], v[3]), (v[4], v[5])]); cur = (v[4], v[5])
        elif op == 5:
            curve([cur, cur, (v[0], v[1]), (v[2], v[3])]); cur = (v[2], v[3])
        elif op == 6:
            curve([cur, (v[0], v[1]), (v[2], v[3]), (v[2], v[3])]); cur = (v[2], v[3])
        elif op == 7:
            cur = start
    return min(xs), min(ys), max(xs), max(ys)


def corners_box(box, m):
    x0, y0, x1, y1 = box
    pts = [apply(m, x, y) for x, y in ((x0, y0), (x1, y0), (x1, y1), (x0, y1))]
    return (min(p[0] for p in pts), min(p[1] for p in pts),
            max(p[0] for p in pts), max(p[1] for p in pts))


CONTENT = (2, 0, 0, 3, 10, 20)
# The content matrix times the page matrix of a 200 x 100 page turned by 90 degrees.
PAGE = (0, -2, 3, 0, 20, 190)
r = math.radians(30)
MATRICES = [
    ("identity", (1, 0, 0, 1, 0, 0)),
    ("rotated 30 degrees", (math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 5, -3)),
    ("scaled 2 by 0.5", (2, 0, 0, 0.5, 1, 2)),
    ("mirrored", (-1, 0, 0, 1, 5, 0)),
    ("mirrored and rotated", (0, 1, 1, 0, 0, 0)),
]

print("// segments:", SEGMENTS.hex())
for name, m in MATRICES:
    own = bounds(SEGMENTS, m)
    boxes = [own, corners_box(own, CONTENT), corners_box(own, PAGE)]
    print('{"%s", {%s}, {%s}},' % (
        name, ", ".join("%.17g" % v for v in m),
        ", ".join("{%s}" % ", ".join("%.17g" % v for v in b) for b in boxes)))
