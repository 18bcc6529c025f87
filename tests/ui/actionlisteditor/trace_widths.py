#!/usr/bin/env python3
"""Prints, for every filled path and image that mutool trace reports on the pages of a PDF, in
drawing order, the width of its bounding box on the page: the path's points or the image's unit
square taken through the transform mutool gives.

Usage: trace_widths.py FILE  (one width a line)
"""
import subprocess
import sys
import xml.etree.ElementTree as ET


def apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def width(points):
    xs = [p[0] for p in points]
    return max(xs) - min(xs)


def main(path):
    trace = subprocess.run(["mutool", "trace", path], check=True, capture_output=True).stdout
    root = ET.fromstring(b"<trace>" + trace + b"</trace>")
    for element in root.iter():
        if element.tag not in ("fill_path", "fill_image"):
            continue
        m = [float(v) for v in element.get("transform").split()]
        if element.tag == "fill_image":
            corners = [apply(m, x, y) for x, y in ((0, 0), (1, 0), (0, 1), (1, 1))]
        else:
            corners = [apply(m, float(p.get("x")), float(p.get("y")))
                       for p in element.iter() if p.get("x") is not None]
        print("%.4f" % width(corners))


main(sys.argv[1])
