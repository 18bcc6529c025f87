#!/usr/bin/env python3
"""Prints what the invisible-object, flatness, outside-trim-box and text-size check items report
for a one-page PDF file (argument 1) drawn without a transformation, one line per check that
finds something: its visitor id and how many findings, as mutool trace and pikepdf's content
parser see the file.

Invisible objects: texts mutool ignores (render mode 3). A path ended by n paints nothing and is
no object of the page: mutool traces one that clips (W n) as a clip path, the clip that later
objects are painted under, and one that does not clip not at all; so neither is an invisible
object nor invisible line art, and removing invisible objects keeps the clip. Paths painted with
a flatness above 1; paths and texts lying completely outside the trim box; texts below 5 points
(the font size times the text matrix, mutool's trm).

Usage: geometry_probe.py FILE
"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

import pikepdf

FILE = sys.argv[1]
trace = ET.fromstring(subprocess.run(["mutool", "trace", FILE], check=True,
                                     capture_output=True, text=True).stdout)
findings = {}


def add(visitor, count):
    if count:
        findings.setdefault(visitor, []).append(count)


with pikepdf.open(FILE) as pdf:
    page = pdf.pages[0]
    trim = [float(v) for v in page.obj.get("/TrimBox", page.obj.MediaBox)]
    clips, flat, stack, flatness, clip = 0, 0, [], 1.0, False
    for operands, op in pikepdf.parse_content_stream(page):
        op = str(op)
        if op == "q":
            stack.append(flatness)
        elif op == "Q":
            flatness = stack.pop() if stack else 1.0
        elif op == "i":
            flatness = float(operands[0])
        elif op in ("W", "W*"):
            clip = True
        elif op == "n":
            clips += 1 if clip else 0
            clip = False
        elif op in ("f", "F", "f*", "S", "s", "B", "B*", "b", "b*"):
            flat += flatness > 1.0009
            clip = False

# Every W n is a clip of mutool's, none a painted path.
assert clips == len(trace.findall(".//clip_path"))
add(3138, len(trace.findall(".//ignore_text")))
add(3141, flat)


def outside(xs, ys):
    return max(xs) < trim[0] or min(xs) > trim[2] or max(ys) < trim[1] or min(ys) > trim[3]


count = 0
for path in trace.iter("fill_path"):
    points = [(float(p.get("x")), float(p.get("y"))) for p in path if p.get("x") is not None]
    count += outside([x for x, _ in points], [y for _, y in points])
for text in trace.iter("fill_text"):
    glyphs = [(float(g.get("x")), float(g.get("y"))) for g in text.iter("g")]
    count += outside([x for x, _ in glyphs], [y for _, y in glyphs])
add(3108, count)


def size(span):
    a, b, c, d = (float(v) for v in span.get("trm").split())
    return (abs(a * d - b * c)) ** 0.5


add(1121, sum(any(size(s) < 5 for s in t.iter("span")) for t in trace.iter("fill_text")))

for visitor in sorted(findings):
    for found in findings[visitor]:
        print(visitor, found)
