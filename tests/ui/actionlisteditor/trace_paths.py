#!/usr/bin/env python3
"""Reads the filled paths that mutool trace reports on the pages of a PDF, in drawing order, their
points taken through the transform mutool gives and back from its device space (y downwards from
the top of the media box) to page space.

points FILE   one line a path: its points as "x y" pairs (4 decimals) separated by " | "
pages FILE    the same, each line led by the path's page number (from 1) and ": "
bounds FILE   one line a path: x0 y0 x1 y1 of its points
areas FILE    one line a path: the area of its outline (shapely, sub-paths united)
union FILE    the area of the union of all the paths' outlines
trim FILE     x0 y0 x1 y1 of the first page's trim box, as pikepdf reads it
"""
import subprocess
import sys
import xml.etree.ElementTree as ET


def apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def paths(path):
    trace = subprocess.run(["mutool", "trace", path], check=True, capture_output=True).stdout
    root = ET.fromstring(b"<trace>" + trace + b"</trace>")
    found = []
    for page in root.iter("page"):
        found.extend(page_paths(page))
    return found


def page_paths(page):
    media = [float(v) for v in page.get("mediabox").split()]
    found = []
    for element in page.iter("fill_path"):
        d = [float(v) for v in element.get("transform").split()]
        # Device space to page space: x from the media box's left, y up from its top.
        m = [d[0], -d[1], d[2], -d[3], d[4] + media[0], media[3] - d[5]]
        subpaths = []
        for step in element:
            if step.tag == "moveto":
                subpaths.append([])
            if step.get("x") is not None:
                subpaths[-1].append(apply(m, float(step.get("x")), float(step.get("y"))))
            elif step.get("x3") is not None:
                subpaths[-1].append(apply(m, float(step.get("x3")), float(step.get("y3"))))
        found.append(subpaths)
    return found


def outline(subpaths):
    from shapely.geometry import Polygon
    from shapely.ops import unary_union
    return unary_union([Polygon(s).buffer(0) for s in subpaths if len(s) >= 3])


def main(mode, path):
    if mode == "trim":
        import pikepdf
        pdf = pikepdf.open(path)
        box = pdf.pages[0].TrimBox
        print(" ".join("%.4f" % float(v) for v in box))
        return
    if mode == "pages":
        trace = subprocess.run(["mutool", "trace", path], check=True,
                               capture_output=True).stdout
        root = ET.fromstring(b"<trace>" + trace + b"</trace>")
        for number, page in enumerate(root.iter("page"), 1):
            for subpaths in page_paths(page):
                points = [p for s in subpaths for p in s]
                print("%d: %s" % (number, " | ".join("%.4f %.4f" % p for p in points)))
        return
    found = paths(path)
    if mode == "union":
        from shapely.ops import unary_union
        print("%.4f" % unary_union([outline(p) for p in found]).area)
        return
    for subpaths in found:
        points = [p for s in subpaths for p in s]
        if mode == "points":
            print(" | ".join("%.4f %.4f" % p for p in points))
        elif mode == "bounds":
            xs = [p[0] for p in points]
            ys = [p[1] for p in points]
            print("%.4f %.4f %.4f %.4f" % (min(xs), min(ys), max(xs), max(ys)))
        elif mode == "areas":
            print("%.4f" % outline(subpaths).area)


main(sys.argv[1], sys.argv[2])
