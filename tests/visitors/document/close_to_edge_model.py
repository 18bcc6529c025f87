#!/usr/bin/env python3
"""Which painted paths of a PDF come close to the trim edge, by GEOS (shapely) over the
rectangles and lines pikepdf parses: the zones from the trim and bleed boxes pikepdf reads and
the margins given; a path is chosen when its box passes the 0.001 pre-filter and, on some side,
its painted shape meets the band (grown by 1) and not the outer line (grown by 1). Lines are
judged solid, with butt caps.

Usage: close_to_edge_model.py FILE SL SR ST SB SMIRROR CHOICE EL ER ET EB EMIRROR
"""
import sys

import pikepdf
from shapely.geometry import LineString, box


def shapes(page):
    found = []
    width = 1.0
    current = []
    for operands, operator in pikepdf.parse_content_stream(page):
        op = str(operator)
        v = [float(x) for x in operands] if op in ("re", "m", "l", "w") else []
        if op == "w":
            width = v[0]
        elif op == "re":
            x, y, w, h = v
            current.append(box(x, y, x + w, y + h))
        elif op == "m":
            current.append([(v[0], v[1])])
        elif op == "l":
            current[-1].append((v[0], v[1]))
        elif op in ("f", "S"):
            for c in current:
                found.append(c if not isinstance(c, list) else
                             LineString(c).buffer(width / 2, cap_style=2))
            current = []
    return found


def widen(r):
    x0, y0, x1, y1 = r
    if y1 - y0 == 0:
        y0, y1 = y0 - 0.5, y1 + 0.5
    if x1 - x0 == 0:
        x0, x1 = x0 - 0.5, x1 + 0.5
    return (x0, y0, x1, y1)


def reaches(e, b, m=0.001):
    return e[0] <= b[2] - m and e[2] >= b[0] + m and e[1] <= b[3] - m and e[3] >= b[1] + m


def hits(shape, region):
    r = box(region[0] - 1, region[1] - 1, region[2] + 1, region[3] + 1)
    return r.covers(shape) or shape.intersection(r).area > 0


a = [float(x) for x in sys.argv[2:]]
sl, sr, st, sb, smirror, choice, el, er, et, eb, emirror = a
pdf = pikepdf.open(sys.argv[1])
for index, page in enumerate(pdf.pages):
    t = [float(v) for v in page.obj.TrimBox]
    b = [float(v) for v in page.obj.BleedBox]
    left, right = (sr, sl) if smirror and index % 2 else (sl, sr)
    eleft, eright = (er, el) if emirror and index % 2 else (el, er)
    inner = (t[0] + left, t[1] + sb, t[2] - right, t[3] - st)
    if choice == 4:
        outer = (t[0] - eleft, t[1] - eb, t[2] + eright, t[3] + et)
    else:
        s = (b[0] + eleft, b[1] + eb, b[2] - eright, b[3] - et)
        if s[0] <= t[0] and s[1] <= t[1] and s[2] >= t[2] and s[3] >= t[3]:
            outer = s
        else:
            outer = (min(s[0], t[0]), min(s[1], t[1]), max(s[2], t[2]), max(s[3], t[3]))
    t, inner, outer = widen(tuple(t)), widen(inner), widen(outer)
    bands = [((t[0], t[1], inner[0], t[3]), (outer[0], t[1], outer[0], t[3])),
             ((inner[2], t[1], t[2], t[3]), (outer[2], t[1], outer[2], t[3])),
             ((t[0], inner[3], t[2], t[3]), (t[0], outer[3], t[2], outer[3])),
             ((t[0], t[1], t[2], inner[1]), (t[0], outer[1], t[2], outer[1]))]
    out = []
    for shape in shapes(page):
        e = shape.bounds
        m = 0.001
        if (e[0] >= inner[0] + m and e[2] <= inner[2] - m and e[1] >= inner[1] + m and
                e[3] <= inner[3] - m) or not reaches(e, outer) or not reaches(e, t):
            out.append("0")
            continue
        chosen = any(hits(shape, band) and not hits(shape, line) for band, line in bands)
        out.append(str(int(chosen)))
    print(" ".join(out))
