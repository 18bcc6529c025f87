#!/usr/bin/env python3
"""Reads the paths that mutool trace reports on the pages of a PDF, in drawing order, with their
points taken through the transform mutool gives and back from its device space (y downwards from
the top of the crop box, the media box without one, which pikepdf reads: mutool reports it moved
to the origin) to page space.

bounds FILE   one line a filled path: x0 y0 x1 y1 of its points
clips FILE    one line a clip path: x0 y0 x1 y1 of its points
strokes FILE  one line a stroked path: "page width colorspace color" and then, after " | ", its
              sub-paths as "x0 y0 x1 y1 ..." (points to 4 decimals) separated by " | "
gstates FILE  one line a graphics state of the first page's resources, as pikepdf reads it: its
              stroke adjustment and smoothness ("SA true SM 0.001", "-" for an absent entry)
"""
import subprocess
import sys
import xml.etree.ElementTree as ET

import pikepdf


def apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def walk(path, tag):
    trace = subprocess.run(["mutool", "trace", path], check=True, capture_output=True).stdout
    root = ET.fromstring(b"<trace>" + trace + b"</trace>")
    with pikepdf.open(path) as pdf:
        boxes = [[float(v) for v in page.cropbox] for page in pdf.pages]
    for number, page in enumerate(root.iter("page")):
        media = boxes[number]
        for element in page.iter(tag):
            d = [float(v) for v in element.get("transform").split()]
            # Device space to page space: x from the crop box's left, y up from its top.
            m = [d[0], -d[1], d[2], -d[3], d[4] + media[0], media[3] - d[5]]
            subpaths = []
            for step in element:
                if step.tag == "moveto":
                    subpaths.append([])
                if step.get("x") is not None and subpaths:
                    subpaths[-1].append(apply(m, float(step.get("x")), float(step.get("y"))))
            yield number, element, subpaths


def main(mode, path):
    if mode in ("bounds", "clips"):
        for _, _, subpaths in walk(path, "fill_path" if mode == "bounds" else "clip_path"):
            points = [p for s in subpaths for p in s]
            xs = [p[0] for p in points]
            ys = [p[1] for p in points]
            print("%.4f %.4f %.4f %.4f" % (min(xs), min(ys), max(xs), max(ys)))
    elif mode == "gstates":
        with pikepdf.open(path) as pdf:
            resources = pdf.pages[0].obj.get("/Resources", {})
            for _, state in sorted(resources.get("/ExtGState", {}).items()):
                sa = state.get("/SA")
                sm = state.get("/SM")
                print("SA %s SM %s" % ("-" if sa is None else str(bool(sa)).lower(),
                                       "-" if sm is None else "%g" % float(sm)))
    elif mode == "strokes":
        for number, element, subpaths in walk(path, "stroke_path"):
            head = "%d %s %s %s" % (number, element.get("linewidth"), element.get("colorspace"),
                                    element.get("color"))
            parts = [" ".join("%.4f %.4f" % p for p in s) for s in subpaths]
            print(" | ".join([head] + parts))


main(sys.argv[1], sys.argv[2])
