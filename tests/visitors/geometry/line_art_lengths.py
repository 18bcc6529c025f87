#!/usr/bin/env python3
"""The drawn length of every sub-path of a PDF's pages, from the operators pikepdf parses: the
points mapped through the current matrix, forms' matrices and the page's UserUnit, curves
flattened into pieces of at most 0.01 point, rectangles as their four sides, a closepath back to
the sub-path's start.

Usage: line_art_lengths.py FILE  (prints the lengths of each page on one line, content order)
"""
import math
import sys

import pikepdf
from pikepdf import Name


def mul(m, n):
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return [a * A + b * C, a * B + b * D, c * A + d * C, c * B + d * D, e * A + f * C + E,
            e * B + f * D + F]


def apply(m, x, y):
    return (m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5])


def bezier(p0, p1, p2, p3):
    rough = math.dist(p0, p1) + math.dist(p1, p2) + math.dist(p2, p3)
    steps = max(1, int(math.ceil(rough / 0.01)))
    total = 0.0
    prev = p0
    for i in range(1, steps + 1):
        t = i / steps
        u = 1 - t
        pt = tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                   for a, b, c, d in zip(p0, p1, p2, p3))
        total += math.dist(prev, pt)
        prev = pt
    return total


def walk(content, resources, ctm, out, depth=0):
    stack = []
    current = start = None
    length = None
    xobjects = resources.get("/XObject", {}) if resources is not None else {}

    def finish():
        nonlocal length
        if length is not None:
            out.append(length)
        length = None

    for operands, operator in pikepdf.parse_content_stream(content):
        op = str(operator)
        v = [float(x) for x in operands] if op not in ("Do", "d", "Tf", "Tj", "TJ") else []
        if op == "q":
            stack.append(ctm)
        elif op == "Q":
            ctm = stack.pop()
        elif op == "cm":
            ctm = mul(v, ctm)
        elif op == "m":
            finish()
            length = 0.0
            current = start = apply(ctm, v[0], v[1])
        elif op == "l":
            p = apply(ctm, v[0], v[1])
            length += math.dist(current, p)
            current = p
        elif op in ("c", "v", "y"):
            if op == "c":
                c1, c2, p = (apply(ctm, v[0], v[1]), apply(ctm, v[2], v[3]),
                             apply(ctm, v[4], v[5]))
            elif op == "v":
                c1, c2, p = current, apply(ctm, v[0], v[1]), apply(ctm, v[2], v[3])
            else:
                c1, p = apply(ctm, v[0], v[1]), apply(ctm, v[2], v[3])
                c2 = p
            length += bezier(current, c1, c2, p)
            current = p
        elif op == "h":
            length += math.dist(current, start)
            current = start
        elif op == "re":
            finish()
            x, y, w, h = v
            corners = [apply(ctm, *q) for q in ((x, y), (x + w, y), (x + w, y + h), (x, y + h))]
            out.append(sum(math.dist(corners[i], corners[(i + 1) % 4]) for i in range(4)))
            current = start = corners[0]
        elif op in ("S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "n"):
            if op in ("s", "b", "b*") and length is not None:
                length += math.dist(current, start)
            finish()
        elif op == "Do" and depth < 10:
            xobject = xobjects.get(operands[0])
            if xobject is not None and xobject.get("/Subtype") == Name.Form:
                matrix = [float(x) for x in xobject.get("/Matrix", [1, 0, 0, 1, 0, 0])]
                walk(xobject, xobject.get("/Resources"), mul(matrix, ctm), out, depth + 1)


pdf = pikepdf.open(sys.argv[1])
for page in pdf.pages:
    unit = float(page.obj.get("/UserUnit", 1))
    lengths = []
    walk(page, page.obj.get("/Resources"), [unit, 0, 0, unit, 0, 0], lengths)
    print(" ".join("%.6f" % x for x in lengths))
