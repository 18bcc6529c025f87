#!/usr/bin/env python3
"""Expected positions and bounds of the axial, radial and function-based shading tests,
computed here independently of the code under test.

The radial position is found directly in s, from |p - c(s)| = r(s) with r(s) >= 0, by numpy's
quadratic in s, taking the largest s: the circle painted last."""
import math


def axial_s(coords, p):
    x0, y0, x1, y1 = coords
    dx, dy = x1 - x0, y1 - y0
    return ((p[0] - x0) * dx + (p[1] - y0) * dy) / (dx * dx + dy * dy)


def radial_s(coords, p, extend=(False, False)):
    x0, y0, r0, x1, y1, r1 = coords
    cx, cy, dr = x1 - x0, y1 - y0, r1 - r0
    px, py = p[0] - x0, p[1] - y0
    # |(px, py) - s (cx, cy)|^2 - (r0 + s dr)^2 = 0
    a = cx * cx + cy * cy - dr * dr
    b = -2 * (px * cx + py * cy) - 2 * r0 * dr
    c = px * px + py * py - r0 * r0
    if a == 0:
        roots = [-c / b] if b != 0 else []
    else:
        disc = b * b - 4 * a * c
        roots = [] if disc < 0 else [(-b + k * math.sqrt(disc)) / (2 * a) for k in (1, -1)]
    roots = [s for s in roots if r0 + s * dr >= 0]
    if not roots:
        return None
    # The circle painted last: the largest position on the painted part of the family (between
    # the ends or beyond an extended end), else the largest position.
    painted = [s for s in roots if (s >= 0 or extend[0]) and (s <= 1 or extend[1])]
    return max(painted) if painted else max(roots)


def invert(m):
    a, b, c, d, e, f = m
    det = a * d - b * c
    return lambda x, y: ((d * (x - e) - c * (y - f)) / det, (a * (y - f) - b * (x - e)) / det)


def mapped_box(m, dom):
    a, b, c, d, e, f = m
    xs, ys = [], []
    for u in (dom[0], dom[1]):
        for v in (dom[2], dom[3]):
            xs.append(a * u + c * v + e)
            ys.append(b * u + d * v + f)
    return min(xs), min(ys), max(xs), max(ys)


if __name__ == "__main__":
    print("axial (50, 10) on [0 0 100 0]:", axial_s((0, 0, 100, 0), (50, 10)))
    print("axial (-10, 0):", axial_s((0, 0, 100, 0), (-10, 0)))
    print("axial (50, 0) Domain [2 4]: t =", 2 + 2 * axial_s((0, 0, 100, 0), (50, 0)))
    print("axial (30, 40) on [0 0 100 100]:", axial_s((0, 0, 100, 100), (30, 40)))
    for coords, p in [((0, 0, 0, 0, 0, 100), (50, 0)), ((0, 0, 10, 100, 0, 10), (50, 5)),
                      ((0, 0, 100, 0, 0, 0), (50, 0)), ((0, 0, 10, 100, 0, 50), (150, 0)),
                      ((0, 0, 10, 100, 0, 50), (-20, 0)), ((0, 0, 10, 100, 0, 50), (60, 5)),
                      ((0, 0, 0, 10, 0, 10), (5, 0)), ((0, 0, 0, 10, 0, 10), (10, 10)),
                      ((0, 0, 0, 10, 0, 10), (-5, 0)), ((12, 20, 4, 45, 20, 14), (43.125, 33.625)),
                      ((0, 0, 10, 100, 0, 10), (95, 5)), ((0, 0, 10, 100, 0, 10), (5, 5))]:
        print("radial", coords, p, "s =", radial_s(coords, p))
    print("sqrt(75)/100 + 0.5 =", 0.5 + math.sqrt(75) / 100)
    r0, r1 = 10, 50
    print("apex of [0 0 10 100 0 50]:", (100 * r0 - 0 * r1) / (r0 - r1))
    for m, pts in [((2, 0, 0, 2, 10, 10), [(11, 11)]), ((0, 1, -1, 0, 0, 0), [(-0.5, 0.5)]),
                   ((1, 1, -1, 1, 0, 0), [(0, 0.1), (0.9, 0.9), (1.0, 0.8)])]:
        inv = invert(m)
        print("matrix", m, "box", mapped_box(m, (0, 1, 0, 1)),
              [(p, inv(*p)) for p in pts])
