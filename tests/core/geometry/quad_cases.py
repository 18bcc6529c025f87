#!/usr/bin/env python3
"""Expected answers of the quadrilateral tests, computed here in exact rational arithmetic.

A point P lies in the quad P0..P3 when, with Ui = Pi - P, the four cross products Ui x Ui+1
(U4 = U0) are all negative or all non-negative. Matrices map (x, y) to
(a x + c y + e, b x + d y + f). Prints the rows of the C++ tables of GQuadTest.cpp.
"""
from fractions import Fraction as F

QUADS = {
    "ccw": [(0, 0), (4, 0), (4, 4), (0, 4)],
    "cw": [(0, 0), (0, 4), (4, 4), (4, 0)],
    "diamond": [(2, 0), (4, 2), (2, 4), (0, 2)],
    "point": [(1, 1), (1, 1), (1, 1), (1, 1)],
    "line": [(0, 0), (2, 0), (4, 0), (2, 0)],
}
POINTS = [(2, 2), (5, 2), (2, 0), (0, 0), (F(-1, 1000), 2), (F(1, 2), F(1, 2))]
MATRICES = {
    "rotate 90": (0, 1, -1, 0, 0, 0),
    "rotate -90": (0, -1, 1, 0, 0, 0),
    "rotate 90, shift": (0, 1, -1, 0, 10, 20),
    "mirror": (-1, 0, 0, 1, 0, 0),
}


def contains(quad, p):
    crosses = []
    for i in range(4):
        ux, uy = F(quad[i][0]) - p[0], F(quad[i][1]) - p[1]
        vx, vy = F(quad[(i + 1) % 4][0]) - p[0], F(quad[(i + 1) % 4][1]) - p[1]
        crosses.append(ux * vy - uy * vx)
    return all(c < 0 for c in crosses) or all(c >= 0 for c in crosses)


def mapped(m, p):
    a, b, c, d, e, f = m
    return (a * F(p[0]) + c * F(p[1]) + e, b * F(p[0]) + d * F(p[1]) + f)


def num(x):
    x = F(x)
    return str(x.numerator) if x.denominator == 1 else "%d.0 / %d" % (x.numerator, x.denominator)


def pt(p):
    return "{%s, %s}" % (num(p[0]), num(p[1]))


print("// Contains")
for name, quad in QUADS.items():
    for p in POINTS:
        print('{"%s", %s, %s},' % (name, pt(p), "true" if contains(quad, p) else "false"))
print("// Transform: the mapped corners, and whether the mapped point (2, 0) and (2, 2) are in")
for mname, m in MATRICES.items():
    for qname in ("ccw", "cw"):
        quad = [mapped(m, p) for p in QUADS[qname]]
        edge, inner = mapped(m, (2, 0)), mapped(m, (2, 2))
        print('{"%s", "%s", {%s}, %s, %s},' % (
            qname, mname, ", ".join(pt(p) for p in quad),
            "true" if contains(quad, edge) else "false",
            "true" if contains(quad, inner) else "false"))
