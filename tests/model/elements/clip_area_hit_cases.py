#!/usr/bin/env python3
"""Answers, by shapely (GEOS), whether a rectangle meets the area closed polygons fill together
under a fill rule, and whether it meets their outlines drawn as 0.001-wide hairlines.

Each line of standard input: RULE ; x y x y ... [| x y x y ...] ; X0 Y0 X1 Y1
with RULE 1 (nonzero winding) or 2 (even-odd), the polygons apart by "|". Each output line:
FILL OUTLINE, as 0 or 1. The filled area is built from the faces of the noded outlines, each
kept by its winding number around a point inside it, so self-crossing polygons and holes are
painted as a renderer paints them.
"""
import sys

from shapely.geometry import LinearRing, LineString, box
from shapely.ops import polygonize, unary_union


def winding(rings, p):
    count = 0
    x, y = p.x, p.y
    for points in rings:
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if y0 <= y < y1 or y1 <= y < y0:
                cross = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                if cross > x:
                    count += 1 if y1 > y0 else -1
    return count


def filled(rings, rule):
    noded = unary_union([LineString(points + points[:1]) for points in rings])
    faces = []
    for face in polygonize(noded):
        w = winding(rings, face.representative_point())
        if (rule == 1 and w != 0) or (rule == 2 and w % 2 != 0):
            faces.append(face)
    return unary_union(faces)


for line in sys.stdin:
    if not line.strip():
        continue
    rule_text, coords_text, rect_text = line.split(";")
    rule = int(rule_text)
    rings = []
    for ring_text in coords_text.split("|"):
        v = [float(x) for x in ring_text.split()]
        rings.append(list(zip(v[0::2], v[1::2])))
    r = box(*[float(x) for x in rect_text.split()])
    area = filled(rings, rule)
    outline = unary_union([LinearRing(points).buffer(0.0005) for points in rings])
    print(int(area.intersects(r) and area.intersection(r).area > 0), int(outline.intersects(r)))
