#!/usr/bin/env python3
"""Prints each painted path of the first page of a PDF file and of the forms it paints, as
pikepdf reads them, one line each: the content ("page" or "form"), the painting operator, the
fill colour operands, and the area that filling paints, computed by shapely (GEOS) from the
path's contours (curves flattened into 16 pieces) mapped through the matrix in force, even-odd:
the exclusive or of the contours. A clip path reads "clip" for its colour.

With --combine OP the probe prints instead the area of the painted shapes of the page and
its forms, in painting order, combined by OP: unite, intersect, exclude (covered an odd number
of times), minusfront (the first less the others) or minusback (the last less the others).
With --clipper after OP the same shapes (each the even-odd fill of its contours) are combined
by Clipper (pyclipper) instead of GEOS.

Usage: area_probe.py FILE [--combine OP [--clipper]]
"""
import sys

import pikepdf
from shapely.geometry import Polygon

PAINTING = {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "n"}


def times(m, n):
    a, b, c, d, e, f = m
    g, h, i, j, k, l = n
    return [a * g + b * i, a * h + b * j, c * g + d * i, c * h + d * j,
            e * g + f * i + k, e * h + f * j + l]


def shape_of(rings, ctm):
    shape = None
    for ring in rings:
        points = [(ctm[0] * x + ctm[2] * y + ctm[4], ctm[1] * x + ctm[3] * y + ctm[5])
                  for x, y in ring]
        if len(points) < 3:
            continue
        polygon = Polygon(points).buffer(0)
        shape = polygon if shape is None else shape.symmetric_difference(polygon)
    return shape


SHAPES = []
# Each painted shape's contours mapped through the matrix in force, for Clipper.
RINGS = []


def area(rings, ctm):
    RINGS.append([[(ctm[0] * x + ctm[2] * y + ctm[4], ctm[1] * x + ctm[3] * y + ctm[5])
                   for x, y in ring] for ring in rings if len(ring) >= 3])
    shape = shape_of(rings, ctm)
    if shape is not None:
        SHAPES.append(shape)
    return 0.0 if shape is None else shape.area


def walk(name, stream, resources, ctm, out):
    stack, rings, ring, clip, fill = [], [], [], False, "-"
    for operands, operator in pikepdf.parse_content_stream(stream):
        op = str(operator)
        values = []
        for v in operands:
            try:
                values.append(float(v))
            except (TypeError, ValueError):
                pass
        if op == "q":
            stack.append((ctm, fill))
        elif op == "Q":
            ctm, fill = stack.pop()
        elif op == "cm":
            ctm = times(values, ctm)
        elif op in ("rg", "g", "k", "sc", "scn") and values:
            fill = " ".join("%g" % v for v in values)
        elif op == "m":
            if ring:
                rings.append(ring)
            ring = [tuple(values)]
        elif op == "l":
            ring.append(tuple(values))
        elif op in ("c", "v", "y"):
            x0, y0 = ring[-1]
            if op == "c":
                p1, p2, p3 = values[0:2], values[2:4], values[4:6]
            elif op == "v":
                p1, p2, p3 = (x0, y0), values[0:2], values[2:4]
            else:
                p1, p2, p3 = values[0:2], values[2:4], values[2:4]
            for k in range(1, 17):
                t = k / 16.0
                u = 1 - t
                ring.append((u ** 3 * x0 + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                             u ** 3 * y0 + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
        elif op == "re":
            if ring:
                rings.append(ring)
            x, y, w, h = values
            rings.append([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
            ring = []
        elif op in ("W", "W*"):
            clip = True
        elif op in PAINTING:
            if ring:
                rings.append(ring)
            out.append("%s %s %s %.2f" % (name, op, "clip" if clip else fill, area(rings, ctm)))
            rings, ring, clip = [], [], False
        elif op == "Do":
            xobject = resources.XObject[str(operands[0])]
            if xobject.get("/Subtype") == "/Form":
                matrix = [float(v) for v in xobject.get("/Matrix", [1, 0, 0, 1, 0, 0])]
                walk("form", xobject, xobject.get("/Resources", resources),
                     times(matrix, ctm), out)


pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
lines = []
walk("page", page, page.Resources, [1, 0, 0, 1, 0, 0], lines)
def clipper_area(op):
    import pyclipper
    scale = 1 << 16

    def even_odd(rings):
        c = pyclipper.Pyclipper()
        c.AddPaths(pyclipper.scale_to_clipper(rings, scale), pyclipper.PT_SUBJECT, True)
        return c.Execute(pyclipper.CT_UNION, pyclipper.PFT_EVENODD, pyclipper.PFT_EVENODD)

    def combine(kind, subject, clip):
        c = pyclipper.Pyclipper()
        if subject:
            c.AddPaths(subject, pyclipper.PT_SUBJECT, True)
        if clip:
            c.AddPaths(clip, pyclipper.PT_CLIP, True)
        return c.Execute(kind, pyclipper.PFT_NONZERO, pyclipper.PFT_NONZERO)

    shapes = [even_odd(rings) for rings in RINGS]
    kinds = {"unite": pyclipper.CT_UNION, "intersect": pyclipper.CT_INTERSECTION,
             "exclude": pyclipper.CT_XOR, "minusfront": pyclipper.CT_DIFFERENCE,
             "minusback": pyclipper.CT_DIFFERENCE}
    order = shapes[::-1] if op == "minusback" else shapes
    result = order[0]
    for other in order[1:]:
        result = combine(kinds[op], result, other)
    return sum(pyclipper.Area(path) for path in result) / float(scale * scale)


if len(sys.argv) > 4 and sys.argv[2] == "--combine" and sys.argv[4] == "--clipper":
    print("%.2f" % clipper_area(sys.argv[3]))
elif len(sys.argv) > 3 and sys.argv[2] == "--combine":
    op = sys.argv[3]
    result = SHAPES[0]
    if op == "unite":
        for other in SHAPES[1:]:
            result = result.union(other)
    elif op == "intersect":
        for other in SHAPES[1:]:
            result = result.intersection(other)
    elif op == "exclude":
        for other in SHAPES[1:]:
            result = result.symmetric_difference(other)
    elif op == "minusfront":
        for other in SHAPES[1:]:
            result = result.difference(other)
    elif op == "minusback":
        result = SHAPES[-1]
        for other in SHAPES[:-1]:
            result = result.difference(other)
    print("%.2f" % result.area)
else:
    print("\n".join(lines))
