#!/usr/bin/env python3
"""GEOS (shapely) answers for the painted paths of a PDF's pages, from the operators pikepdf
parses (rectangles and lines, clips set by W n; no matrices): whether a path is hidden by its
clips (no sub-path's box meets the clips' common area, touching counting as meeting), whether
its box meets the box of another path of a second list, and the hit rules against a target.

Usage: mask_hit_model.py FILE outside
       mask_hit_model.py FILE overlap PAGE FIRST SECOND   (FIRST/SECOND: comma lists of indexes)
       mask_hit_model.py FILE hit PAGE RULE CLIPMODE X0 Y0 X1 Y1
Prints 0 or 1 per path, one page per line (hit and overlap: the page asked only).
"""
import sys

import pikepdf
from shapely.geometry import LineString, box
from shapely.ops import unary_union


def paths(page):
    found = []
    clips = []
    stack = []
    current = []
    width = 1.0
    clip_pending = False
    for operands, operator in pikepdf.parse_content_stream(page):
        op = str(operator)
        v = [float(x) for x in operands] if op in ("re", "m", "l", "w") else []
        if op == "q":
            stack.append((list(clips), width))
        elif op == "Q":
            clips, width = stack.pop()
        elif op == "w":
            width = v[0]
        elif op == "re":
            x, y, w, h = v
            current.append(box(x, y, x + w, y + h))
        elif op == "m":
            current.append([(v[0], v[1])])
        elif op == "l":
            current[-1].append((v[0], v[1]))
        elif op in ("W", "W*"):
            clip_pending = True
        elif op in ("f", "S", "n"):
            shapes = [c if not isinstance(c, list) else
                      LineString(c).buffer(width / 2, cap_style=2, join_style=2) for c in current]
            if clip_pending:
                clips.append(unary_union(shapes))
            if op != "n":
                found.append((shapes, list(clips)))
            current = []
            clip_pending = False
    return found


def clip_area(clips):
    area = clips[0].envelope
    for c in clips[1:]:
        area = area.intersection(c.envelope)
    return area


def outside(shapes, clips):
    if not clips:
        return False
    area = clip_area(clips)
    return all(area.is_empty or not area.intersects(s.envelope) for s in shapes)


def hit(shapes, clips, rule, mode, target):
    shape = unary_union(shapes)
    e = shape.envelope
    narrowed = False
    if clips and mode in (1, 2):
        cut = e.intersection(clip_area(clips).envelope)
        if mode == 2 and cut.is_empty:
            return False
        if not cut.is_empty:
            e, narrowed = cut, True
    if rule == 4:
        return e.covers(target)
    inside = target.contains(e)
    if rule in (0, 3):
        return inside if rule == 0 else not inside
    painted = shape.intersection(clip_area(clips)) if narrowed else shape
    interiors = e.intersection(target).area > 0
    result = target.covers(e) or (interiors and painted.intersection(target).area > 0)
    return result if rule == 1 else not result


pdf = pikepdf.open(sys.argv[1])
pages = [paths(p) for p in pdf.pages]
what = sys.argv[2]
if what == "outside":
    for found in pages:
        print(" ".join(str(int(outside(s, c))) for s, c in found))
elif what == "overlap":
    found = pages[int(sys.argv[3])]
    first = [int(i) for i in sys.argv[4].split(",") if i]
    second = [int(i) for i in sys.argv[5].split(",") if i]
    env = [unary_union(s).envelope for s, _ in found]
    print(" ".join(str(int(i in first and any(j != i and env[i].intersects(env[j])
                                              for j in second))) for i in range(len(found))))
else:
    found = pages[int(sys.argv[3])]
    rule, mode = int(sys.argv[4]), int(sys.argv[5])
    x0, y0, x1, y1 = [float(v) for v in sys.argv[6:10]]
    if y1 == y0:
        y0, y1 = y0 - 0.5, y1 + 0.5
    if x1 == x0:
        x0, x1 = x0 - 0.5, x1 + 0.5
    target = box(x0, y0, x1, y1)
    print(" ".join(str(int(hit(s, c, rule, mode, target))) for s, c in found))
