#!/usr/bin/env python3
"""Prints the paths that mutool trace reports on the first page of a PDF, in drawing order, one
line a path or filled text: "fill", "stroke" or "text", the line width (0 for a fill or text),
the colour space and colour as
mutool gives them, then after " | " every point the path names (move and line ends, and a
curve's two control points before its end; none for text), each "x y" in page space (y up from the bottom of
the crop box, the media box without one, which pikepdf reads) to 4 decimals.

Usage: trace_marks.py FILE
"""
import subprocess
import sys
import xml.etree.ElementTree as ET

import pikepdf


def apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def color(element):
    return ",".join((element.get("color") or "-").split())


path = sys.argv[1]
trace = subprocess.run(["mutool", "trace", path], check=True, capture_output=True).stdout
root = ET.fromstring(b"<trace>" + trace + b"</trace>")
with pikepdf.open(path) as pdf:
    box = [float(v) for v in pdf.pages[0].cropbox]
page = next(root.iter("page"))
for element in page:
    if element.tag == "fill_text":
        print("text 0 %s %s | " % (element.get("colorspace"), color(element)))
        continue
    if element.tag not in ("fill_path", "stroke_path"):
        continue
    d = [float(v) for v in element.get("transform").split()]
    m = [d[0], -d[1], d[2], -d[3], d[4] + box[0], box[3] - d[5]]
    points = []
    for step in element:
        for suffix in ("", "1", "2", "3"):
            if step.get("x" + suffix) is not None:
                points.append(apply(m, float(step.get("x" + suffix)),
                                    float(step.get("y" + suffix))))
    kind = "fill" if element.tag == "fill_path" else "stroke"
    head = "%s %s %s %s" % (kind, element.get("linewidth", "0"), element.get("colorspace"),
                            color(element))
    print(head + " | " + " ".join("%.4f %.4f" % p for p in points))
