#!/usr/bin/env python3
"""Prints, for every filled path that mutool trace reports on the first page of a PDF, in drawing
order, its colour space, its colour and the bounding box of its points in page space (PDF units,
origin at the lower left of the media box): "DeviceGray 0 0 0 200 100".

Usage: trace_fill_boxes.py FILE
"""
import subprocess
import sys
import xml.etree.ElementTree as ET


def apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def main(path):
    trace = subprocess.run(["mutool", "trace", path, "1"], check=True,
                           capture_output=True).stdout
    root = ET.fromstring(b"<trace>" + trace + b"</trace>")
    page = root.find("./document/page")
    x0, y0, x1, y1 = (float(v) for v in page.get("mediabox").split())
    for element in page.iter("fill_path"):
        m = [float(v) for v in element.get("transform").split()]
        # mutool's device space runs down from the top of the media box.
        points = [apply(m, float(p.get("x")), float(p.get("y")))
                  for p in element.iter() if p.get("x") is not None]
        xs = [x + x0 for x, _ in points]
        ys = [y1 - y for _, y in points]
        print(element.get("colorspace"), element.get("color"),
              "%g %g %g %g" % (round(min(xs), 3), round(min(ys), 3),
                               round(max(xs), 3), round(max(ys), 3)))


main(sys.argv[1])
