#!/usr/bin/env python3
"""Writes the seed corpora of the MarksRecords and MarksPages fuzz targets into
fuzz/corpus/MarksRecords/ and fuzz/corpus/MarksPages/.

MarksRecords seeds are one byte of options (bit 0: the colour entry's tag names a spot colour
written beforehand; bits 1-2: the reader, crop select, box setter, check, registration select)
and the body of a record dictionary: the stored flags, versions and deviations, and colour
entries naming nothing, a missing key, an object of the wrong kind or a number.

MarksPages seeds are content streams: trim and bleed marks, registration crosses of the three
styles, colour bars, and pages of thousands of short lines in the mark colours (equal lines,
grids of crossing lines, lines on one spot) that make the searches' combinations explode.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TAG = b"/2147483632"


def write(folder, name, data):
    path = os.path.join(HERE, "corpus", folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as f:
        f.write(data)


RECORDS = {
    "empty": (0, b""),
    "defaults": (0, b"/1 true /2 true /3 false /100005 [1]"),
    "version 2": (2, b"/1 true /2 false /3 false /4 0.5 /5 true /100005 [2]"),
    "version 3": (4, b"/1 false /2 true /3 false /4 -3 /5 true /6 false /7 false /100005 [3]"),
    "spot entry": (1, b"/1 true /2 true /3 true /100005 [2] /4 1e300 /5 true"),
    "missing entry": (0, b"/3 true " + TAG + b" (NoSuchKey)"),
    "wrong kind": (2, b"/3 true " + TAG + b" 4 0 R /100005 [3 4 5]"),
    "number entry": (4, b"/3 true " + TAG + b" 12 /100005 (x)"),
    "registration": (6, b"/1 false /2 true /3 true /4 false " + TAG + b" (Nothing)"),
    "registration spot": (7, b"/1 true /3 true"),
    "huge deviation": (0, b"/4 -1e308 /100005 [2147483647]"),
}
for name, (options, body) in RECORDS.items():
    write("MarksRecords", name.replace(" ", "-"), bytes([options]) + body)


def line(x0, y0, x1, y1):
    return b"%g %g m %g %g l S\n" % (x0, y0, x1, y1)


def marks(box, gap=6, length=15):
    x0, y0, x1, y1 = box
    return b"".join(line(*l) for l in [
        (x0 - gap - length, y0, x0 - gap, y0), (x0, y0 - gap - length, x0, y0 - gap),
        (x1 + gap, y0, x1 + gap + length, y0), (x1, y0 - gap - length, x1, y0 - gap),
        (x0 - gap - length, y1, x0 - gap, y1), (x0, y1 + gap, x0, y1 + gap + length),
        (x1 + gap, y1, x1 + gap + length, y1), (x1, y1 + gap, x1, y1 + gap + length)])


def cross(cx, cy, length=20):
    return line(cx - length / 2, cy, cx + length / 2, cy) + line(cx, cy - length / 2, cx,
                                                                  cy + length / 2)


CMYK = b"1 1 1 1 K 0.25 w\n"
PAGES = {
    "trim-and-bleed": CMYK + marks((30, 30, 270, 270)) + marks((20, 20, 280, 280)),
    "center": CMYK + cross(150, 285) + cross(150, 15) + cross(15, 150) + cross(285, 150),
    "illustrator": b"1 1 1 1 K 0.3 w\n" + b"".join(
        cross(x, y, 18) for x, y in ((44, 285), (256, 285), (44, 15), (256, 15), (15, 256),
                                     (15, 44), (285, 256), (285, 44))),
    "tombo-bars": b"1 1 1 1 k\n" + b"".join(
        b"%g %g 20 0.5 re f %g %g 0.5 20 re f\n" % (cx - 10, cy - 0.25, cx - 0.25, cy - 10)
        for cx, cy in ((150, 285), (150, 15), (15, 150), (285, 150))),
    "colour-bar": b"".join(b"%g 0 0 0 k %d 100 14 14 re f\n" % (0.2 * i, 50 + 14 * i)
                           for i in range(8)),
    "spot-and-all": b"/S CS 1 SCN 0.25 w\n" + marks((30, 30, 270, 270)) +
                    b"/A CS 1 SCN\n" + marks((20, 20, 280, 280)),
    "gray-black": b"0 G 0.25 w\n" + marks((30, 30, 270, 270)),
    # Forty copies of every trim mark: 40^8 ways to build one box.
    "equal-marks": CMYK + marks((30, 30, 270, 270)) * 40,
    # A grid of crossing lines in each side area: endless Tombo combinations.
    "crossing-grid": CMYK + b"".join(
        line(cx - 10, cy - 4.5 + i, cx + 10, cy - 4.5 + i) + line(cx, cy - 10, cx, cy + 10)
        for cx, cy in ((150, 285), (150, 15), (15, 150), (285, 150)) for i in range(12)),
    # Two thousand short lines scattered over the page.
    "scattered": CMYK + b"".join(
        line((i * 37) % 300, (i * 91) % 300, (i * 37) % 300 + 8 + i % 30, (i * 91) % 300)
        + line((i * 53) % 300, (i * 17) % 300, (i * 53) % 300, (i * 17) % 300 + 8 + i % 30)
        for i in range(1000)),
    "broken": b"1 1 1 1 K 0 0 m 15 0 l 3 0 0 0 c h S 1e400 0 m 5 0 re f [1 2] 0 d q q Q",
}
for name, content in PAGES.items():
    write("MarksPages", name, content)
