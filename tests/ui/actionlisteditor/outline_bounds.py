#!/usr/bin/env python3
"""Bounds and steps of outlines, for the editor runs of the contour panes.

traced FILE: for every filled or stroked path that mutool trace reports on page 1, in drawing
  order, the bounds of its outline in page space (curves followed, not their control points):
  "x0 y0 x1 y1", and its steps "m x y l x y c x1 y1 x2 y2 x3 y3 h" on the next line.
buffer DISTANCE x,y x,y ...: the bounds of shapely's (GEOS's) buffer of the polygon by the
  distance with round joins: "x0 y0 x1 y1".

Usage: outline_bounds.py traced FILE | outline_bounds.py buffer DISTANCE POINT...
"""
import subprocess
import sys
import xml.etree.ElementTree as ET


def apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def cubic(p0, p1, p2, p3, t):
    u = 1 - t
    return (u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
            u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1])


def traced(path):
    trace = subprocess.run(["mutool", "trace", path, "1"], check=True,
                           capture_output=True).stdout
    root = ET.fromstring(b"<trace>" + trace + b"</trace>")
    page = root.find("./document/page")
    x0, y0, x1, y1 = (float(v) for v in page.get("mediabox").split())
    for element in page.iter():
        if element.tag not in ("fill_path", "stroke_path"):
            continue
        m = [float(v) for v in element.get("transform").split()]

        def to_page(x, y):
            dx, dy = apply(m, x, y)
            return dx + x0, y1 - dy

        points = []
        steps = []
        current = None
        for step in element:
            if step.tag in ("moveto", "lineto"):
                current = to_page(float(step.get("x")), float(step.get("y")))
                points.append(current)
                steps.append("%s %g %g" % ("m" if step.tag == "moveto" else "l",
                                           round(current[0], 3), round(current[1], 3)))
            elif step.tag == "curveto":
                c = [to_page(float(step.get("x%d" % i)), float(step.get("y%d" % i)))
                     for i in (1, 2, 3)]
                for i in range(1, 257):
                    points.append(cubic(current, c[0], c[1], c[2], i / 256))
                steps.append("c " + " ".join("%g %g" % (round(x, 3), round(y, 3)) for x, y in c))
                current = c[2]
            elif step.tag == "closepath":
                steps.append("h")
        xs = [x for x, _ in points]
        ys = [y for _, y in points]
        print("%.3f %.3f %.3f %.3f" % (min(xs), min(ys), max(xs), max(ys)))
        print(" ".join(steps))


def buffer(distance, points):
    from shapely.geometry import Polygon
    polygon = Polygon([tuple(float(v) for v in p.split(",")) for p in points])
    print("%.3f %.3f %.3f %.3f" % polygon.buffer(distance, join_style=1, resolution=256).bounds)


if sys.argv[1] == "traced":
    traced(sys.argv[2])
else:
    buffer(float(sys.argv[2]), sys.argv[3:])
