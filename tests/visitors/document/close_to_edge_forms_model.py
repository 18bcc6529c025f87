#!/usr/bin/env python3
"""Which filled paths and forms of a one-page PDF come close to the trim edge, by GEOS (shapely)
over the rectangles, clips, form boxes and matrices pikepdf parses, forms followed into their
contents.

An element whose box does not meet the clip in force where an enclosing form is drawn is hidden
and not chosen. A form is judged by its box cut by its own clip. Otherwise, as for plain paths:
the box passes the 0.001 pre-filter and, on some side, the shape meets the band (grown by 1) and
not the outer line (grown by 1). With SUBPATHS 1 a path is chosen when one of its rectangles is.
Prints one line: "p" or "f" with 0 or 1 for every path and form in the order they are drawn
(a form before what it draws).

Usage: close_to_edge_forms_model.py FILE SAFETY EXTENSION SUBPATHS [PAGE]
(the same safety width on every side, the outer line the trim grown by the extension; the page
counted from 0, the first by default)
"""
import sys

import pikepdf
from shapely.geometry import Polygon, box
from shapely.ops import unary_union


def concat(m, n):
    """m then n, as PDF matrices [a b c d e f]."""
    return [m[0] * n[0] + m[1] * n[2], m[0] * n[1] + m[1] * n[3],
            m[2] * n[0] + m[3] * n[2], m[2] * n[1] + m[3] * n[3],
            m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]]


def apply(m, x, y):
    return (m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5])


def rect(m, x, y, w, h):
    return Polygon([apply(m, x, y), apply(m, x + w, y), apply(m, x + w, y + h),
                    apply(m, x, y + h)])


safety, extension, subpaths = float(sys.argv[2]), float(sys.argv[3]), sys.argv[4] == "1"
pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[int(sys.argv[5]) if len(sys.argv) > 5 else 0]
t = [float(v) for v in page.obj.TrimBox]
inner = (t[0] + safety, t[1] + safety, t[2] - safety, t[3] - safety)
outer = (t[0] - extension, t[1] - extension, t[2] + extension, t[3] + extension)
bands = [((t[0], t[1], inner[0], t[3]), (outer[0], t[1], outer[0], t[3])),
         ((inner[2], t[1], t[2], t[3]), (outer[2], t[1], outer[2], t[3])),
         ((t[0], inner[3], t[2], t[3]), (t[0], outer[3], t[2], outer[3])),
         ((t[0], t[1], t[2], inner[1]), (t[0], outer[1], t[2], outer[1]))]


def widen(r):
    x0, y0, x1, y1 = r
    if y1 - y0 == 0:
        y0, y1 = y0 - 0.5, y1 + 0.5
    if x1 - x0 == 0:
        x0, x1 = x0 - 0.5, x1 + 0.5
    return (x0, y0, x1, y1)


bands = [(widen(b), widen(line)) for b, line in bands]


def reaches(e, b, m=0.001):
    return e[0] <= b[2] - m and e[2] >= b[0] + m and e[1] <= b[3] - m and e[3] >= b[1] + m


def hits(shape, region):
    r = box(region[0] - 1, region[1] - 1, region[2] + 1, region[3] + 1)
    return r.covers(shape) or shape.intersection(r).area > 0


def close(shape, e):
    m = 0.001
    if (e[0] >= inner[0] + m and e[2] <= inner[2] - m and e[1] >= inner[1] + m and
            e[3] <= inner[3] - m) or not reaches(e, outer) or not reaches(e, t):
        return False
    return any(hits(shape, b) and not hits(shape, line) for b, line in bands)


def hidden(e, chain):
    return any(c is not None and c.intersection(box(*e)).area <= 0 for c in chain)


def walk(owner, resources, ctm, chain, out):
    stack = []
    clip = None
    pending = []
    clipping = False
    for operands, operator in pikepdf.parse_content_stream(owner):
        op = str(operator)
        if op == "q":
            stack.append((ctm, clip))
        elif op == "Q":
            ctm, clip = stack.pop()
        elif op == "cm":
            ctm = concat([float(v) for v in operands], ctm)
        elif op == "re":
            pending.append(rect(ctm, *[float(v) for v in operands]))
        elif op == "W":
            clipping = True
        elif op == "n":
            if clipping:
                area = unary_union(pending)
                clip = area if clip is None else clip.intersection(area)
            pending, clipping = [], False
        elif op == "f":
            assert clip is None, "paths under clips of their own are not modelled"
            shape = unary_union(pending)
            e = shape.bounds
            if hidden(e, chain):
                chosen = False
            elif subpaths:
                chosen = any(close(p, p.bounds) for p in pending)
            else:
                chosen = close(shape, e)
            out.append("p%d" % chosen)
            pending = []
        elif op == "Do":
            xobject = resources.XObject[operands[0]]
            matrix = [float(v) for v in xobject.get("/Matrix", [1, 0, 0, 1, 0, 0])]
            inside = concat(matrix, ctm)
            x0, y0, x1, y1 = [float(v) for v in xobject.BBox]
            e = rect(inside, x0, y0, x1 - x0, y1 - y0).bounds
            shape = box(*e) if clip is None else box(*e).intersection(clip)
            out.append("f%d" % (not hidden(e, chain) and close(shape, e)))
            walk(xobject, xobject.get("/Resources", pikepdf.Dictionary()), inside,
                 chain + [clip], out)


found = []
walk(page, page.Resources, [1, 0, 0, 1, 0, 0], [], found)
print(" ".join(found))
