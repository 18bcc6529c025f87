#!/usr/bin/env python3
"""Prints the filled paths mutool trace reads of a PDF's pages, one line each: "p<N> fill
<colour> <x0> <y0> <x1> <y1>", the bounds of the path's points placed through its transform
and turned back into the page's PDF space (y up from the media box's lower edge), rounded to
hundredths without trailing zeros.

Usage: fill_boxes_trace.py FILE
"""
import subprocess
import sys
import xml.etree.ElementTree as ET


def number(value):
    text = "%.2f" % value
    text = text.rstrip("0").rstrip(".") if "." in text else text
    return "0" if text == "-0" else text


trace = subprocess.run(["mutool", "trace", sys.argv[1]], check=True, capture_output=True,
                       text=True).stdout
root = ET.fromstring(trace)
for page in root.iter("page"):
    media = [float(v) for v in page.get("mediabox").split()]
    height = media[3] - media[1]
    for path in page.iter("fill_path"):
        a, b, c, d, e, f = (float(v) for v in path.get("transform").split())
        xs, ys = [], []
        for point in path:
            if point.get("x") is None:
                continue
            x, y = float(point.get("x")), float(point.get("y"))
            xs.append(a * x + c * y + e + media[0])
            ys.append(height - (b * x + d * y + f) + media[1])
        if xs:
            print("p%s fill %s %s %s %s %s" % (page.get("number"), path.get("color"),
                                               number(min(xs)), number(min(ys)),
                                               number(max(xs)), number(max(ys))))
