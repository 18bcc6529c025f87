#!/usr/bin/env python3
"""Writes hit-test cases of painted paths, answered by shapely (GEOS) buffers and polygons.

Each line: fill-rule stroked width cap join miter-limit a b c d e f ; segments ; quad ; expected
Segments are "m x y", "l x y", "c x1 y1 x2 y2 x3 y3" and "h". The quad's eight numbers are in
the space the matrix maps into. Only quads clearly inside or clearly outside the painted area
are written: the area is shrunk or grown by a margin that covers flattening at flatness 1, and a
miter join is bounded below by its bevel and above by GEOS's limited miter.
"""
import math
import random
import sys

from shapely import affinity
from shapely.geometry import LineString, LinearRing, Polygon
from shapely.ops import unary_union

CAPS = {0: 2, 1: 1, 2: 3}  # butt, round, square -> flat, round, square
JOINS = {0: 2, 1: 1, 2: 3}  # miter, round, bevel -> mitre, round, bevel
MARGIN = 2.5


def cubic(p0, p1, p2, p3, n=64):
    out = []
    for i in range(1, n + 1):
        t = i / n
        u = 1 - t
        out.append(tuple(u ** 3 * p0[k] + 3 * u * u * t * p1[k] + 3 * u * t * t * p2[k] + t ** 3 * p3[k]
                         for k in (0, 1)))
    return out


def random_path(rng, fill):
    ops = []
    points = []
    if fill:
        # A star around a centre: a simple polygon, so every fill rule paints the same area.
        cx, cy = rng.uniform(30, 70), rng.uniform(30, 70)
        count = rng.randint(3, 7)
        angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(count))
        corners = [(cx + r * math.cos(a), cy + r * math.sin(a))
                   for a, r in ((a, rng.uniform(10, 40)) for a in angles)]
    else:
        corners = [(rng.uniform(0, 100), rng.uniform(0, 100)) for _ in range(rng.randint(2, 5))]
    ops.append("m %r %r" % corners[0])
    points.append(corners[0])
    for i, corner in enumerate(corners[1:]):
        if not fill and i == 0 and rng.random() < 0.5:
            start = points[-1]
            c1 = (rng.uniform(0, 100), rng.uniform(0, 100))
            c2 = (rng.uniform(0, 100), rng.uniform(0, 100))
            ops.append("c %r %r %r %r %r %r" % (c1 + c2 + corner))
            points.extend(cubic(start, c1, c2, corner))
        else:
            ops.append("l %r %r" % corner)
            points.append(corner)
    closed = fill or (len(points) >= 3 and rng.random() < 0.3)
    if closed:
        ops.append("h")
    return ops, points, closed


def stroke_area(points, closed, h, cap, join, limit):
    if closed:
        line = LinearRing(points)
    else:
        line = LineString(points)
    return line.buffer(h, cap_style=CAPS[cap], join_style=JOINS[join], mitre_limit=limit)


def main():
    out_path = sys.argv[1]
    rng = random.Random(116)
    lines = []
    while len(lines) < 1500:
        fill = rng.choice([0, 1, 2])
        stroked = fill == 0 or rng.random() < 0.5
        width = rng.uniform(1, 8)
        cap, join = rng.randint(0, 2), rng.randint(0, 2)
        limit = rng.choice([1.5, 4.0, 10.0])
        ops, points, closed = random_path(rng, fill != 0)
        if len(points) < 2 or LineString(points).length < 1:
            continue
        angle = rng.uniform(0, 2 * math.pi)
        scale = rng.uniform(0.7, 1.5)
        sx = scale * rng.choice([1, -1])
        a, b = sx * math.cos(angle), sx * math.sin(angle)
        c, d = -scale * math.sin(angle), scale * math.cos(angle)
        e, f = rng.uniform(-50, 50), rng.uniform(-50, 50)
        areas_in, areas_out = [], []
        if fill:
            areas_in.append(Polygon(points))
            areas_out.append(Polygon(points))
        if stroked:
            h = width / 2
            areas_in.append(stroke_area(points, closed, h, cap, 2 if join == 0 else join, limit))
            areas_out.append(stroke_area(points, closed, h, cap, join, limit))
        if not all(area.is_valid for area in areas_in + areas_out):
            continue
        try:
            inner = affinity.affine_transform(unary_union(areas_in), [a, c, b, d, e, f])
            outer = affinity.affine_transform(unary_union(areas_out), [a, c, b, d, e, f])
        except ValueError:
            continue
        inner = inner.buffer(-MARGIN)
        outer = outer.buffer(MARGIN)
        x0, y0, x1, y1 = outer.bounds
        for _ in range(6):
            qx, qy = rng.uniform(x0 - 5, x1 + 5), rng.uniform(y0 - 5, y1 + 5)
            w, hgt, turn = rng.uniform(0.5, 6), rng.uniform(0.5, 6), rng.uniform(0, math.pi)
            corners = [(qx + dx * math.cos(turn) - dy * math.sin(turn),
                        qy + dx * math.sin(turn) + dy * math.cos(turn))
                       for dx, dy in ((0, 0), (w, 0), (w, hgt), (0, hgt))]
            quad = Polygon(corners)
            if not inner.is_empty and quad.intersects(inner):
                expected = 1
            elif not quad.intersects(outer):
                expected = 0
            else:
                continue
            lines.append("%d %d %r %d %d %r %r %r %r %r %r %r ; %s ; %s ; %d" % (
                fill, int(stroked), width, cap, join, limit, a, b, c, d, e, f, " ".join(ops),
                " ".join("%r %r" % p for p in corners), expected))
    with open(out_path, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
