#!/usr/bin/env python3
"""Per page element of a PDF (fills of rectangles and image XObjects, in content order; the
elements of a tiling-pattern cell, marked nested, before the element the pattern fills): the width and height of its box
as the page shows it (through /Rotate) and in the page's own space, the angle of its x axis as
shown, in degrees, the cosine between its axes as shown, and the determinant of its matrix, from
the matrices and rectangles pikepdf parses.

Usage: element_orientation_model.py FILE
Prints one line per element: "page nested width height width0 height0 angle cosine determinant".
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


def elements(content, resources):
    """(matrix, corners in the element's space) per painted rectangle or image."""
    found = []
    ctm = [1, 0, 0, 1, 0, 0]
    stack = []
    rects = []
    pattern = None
    for operands, operator in pikepdf.parse_content_stream(content):
        op = str(operator)
        if op == "q":
            stack.append((ctm, pattern))
        elif op == "Q":
            ctm, pattern = stack.pop()
        elif op == "cm":
            ctm = mul([float(x) for x in operands], ctm)
        elif op == "re":
            x, y, w, h = [float(v) for v in operands]
            rects.append([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
        elif op == "scn" and operands and isinstance(operands[-1], pikepdf.Name):
            pattern = resources.Pattern[operands[-1]]
        elif op in ("f", "F", "f*", "S", "B"):
            # The walk offers a pattern's cell before the element it fills.
            if pattern is not None:
                for matrix, corners, _ in elements(pattern, pattern.get("/Resources", {})):
                    found.append((matrix, corners, True))
            for r in rects:
                found.append((ctm, r, False))
            rects = []
        elif op == "Do":
            found.append((ctm, [(0, 0), (1, 0), (1, 1), (0, 1)], False))
    return found


def describe(matrix, corners, page_matrix):
    shown = mul(matrix, page_matrix)
    pts = [apply(shown, *p) for p in corners]
    own = [apply(matrix, *p) for p in corners]
    width = max(p[0] for p in pts) - min(p[0] for p in pts)
    height = max(p[1] for p in pts) - min(p[1] for p in pts)
    width0 = max(p[0] for p in own) - min(p[0] for p in own)
    height0 = max(p[1] for p in own) - min(p[1] for p in own)
    a, b, c, d = shown[:4]
    angle = math.degrees(math.atan2(b, a))
    cosine = abs(a * c + b * d) / (math.hypot(a, b) * math.hypot(c, d))
    m = matrix
    return width, height, width0, height0, angle, cosine, m[0] * m[3] - m[1] * m[2]


pdf = pikepdf.open(sys.argv[1])
for number, page in enumerate(pdf.pages, 1):
    rotate = int(page.obj.get("/Rotate", 0)) % 360
    turn = {0: [1, 0, 0, 1, 0, 0], 90: [0, -1, 1, 0, 0, 0], 180: [-1, 0, 0, -1, 0, 0],
            270: [0, 1, -1, 0, 0, 0]}[rotate]
    for matrix, corners, nested in elements(page, page.Resources):
        print(number, int(nested), *("%.9f" % v for v in describe(matrix, corners, turn)))
