#!/usr/bin/env python3
"""Writes the sub-path fixtures of GOSubPathEditableFixtureTest into the folder given.

pikepdf writes a page whose content draws paths with every construction operator, reads the
page back with its own content parser and writes, one sub-path a line, in the folder:
  subpaths.txt    the operands and operators as parsed;
  simplified.txt  the same sub-paths with a rectangle spelt as a move, three lines and a close;
  reversed.txt    each sub-path traversed backwards, worked out here from the parsed operators.
"""
import sys

import pikepdf

CONTENT = b"""
q 1 0 0 RG
10 20 m 30.5 20 l 40 35.25 50 60 70 80 c 90 80 100 60 v 110 40 120 30 y h S
0.1 0.2 m 0.3 0.4 l 0.5 0.6 0.7 0.8 y 1.5 -2.25 0.001 4 v f
5 6 m 7 8 l 9 10 11 12 13 14 c S
0 0 10 20 re 12.5 0.5 7.25 3 re f
Q
"""


def number(value):
    return repr(float(value))


def subpaths_of(instructions):
    subpaths = []
    for operands, operator in instructions:
        op = str(operator)
        if op in ("m", "re"):
            subpaths.append([])
        if op in ("m", "l", "c", "v", "y", "h", "re"):
            subpaths[-1].append((op, [float(x) for x in operands]))
    return subpaths


def spelt(ops):
    return " ".join(" ".join([number(x) for x in operands] + [op]) for op, operands in ops)


def simplified(ops):
    out = []
    for op, a in ops:
        if op == "re":
            x, y, w, h = a
            out += [("m", [x, y]), ("l", [x + w, y]), ("l", [x + w, y + h]), ("l", [x, y + h]),
                    ("h", [])]
        else:
            out.append((op, a))
    return out


def reversed_ops(ops):
    ops = simplified(ops)
    closed = ops[-1][0] == "h"
    drawing = [(op, a) for op, a in ops if op != "h"]
    start = drawing[0][1]
    segments = []  # (start point, op, operands)
    current = start
    for op, a in drawing[1:]:
        segments.append((current, op, a))
        current = a[-2:]
    out = [("m", list(current))]
    for begin, op, a in reversed(segments):
        if op == "l":
            out.append(("l", list(begin)))
        elif op == "c":
            out.append(("c", a[2:4] + a[0:2] + list(begin)))
        elif op == "v":  # first control point on the start: becomes the y form
            out.append(("y", a[0:2] + list(begin)))
        elif op == "y":  # second control point on the end: becomes the v form
            out.append(("v", a[0:2] + list(begin)))
    if closed:
        out.append(("h", []))
    return out


def main(folder):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    page = pdf.pages[0]
    page.obj.Contents = pdf.make_stream(CONTENT)
    pdf.save(folder + "/fixture.pdf")
    with pikepdf.open(folder + "/fixture.pdf") as reread:
        subpaths = subpaths_of(pikepdf.parse_content_stream(reread.pages[0]))
    for name, form in (("subpaths", lambda s: s), ("simplified", simplified),
                       ("reversed", reversed_ops)):
        with open("%s/%s.txt" % (folder, name), "w") as f:
            for s in subpaths:
                f.write(spelt(form(s)) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
