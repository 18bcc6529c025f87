#!/usr/bin/env python3
"""A model of the dense-graphics selection over the operators pikepdf parses: the nodes of every
path and clip (moveto, lineto, the rectangle's corners, a curve's control and end points) mapped
by the current matrix into a grid of cells a fifth of the window wide (at least 5 by 5) over the
media box; 5 by 5 windows of cells that hold at least threshold x window area / (W x W) nodes
mark their cells; a path or clip is dense when none of its nodes inside the box lies in an
unmarked cell and one lies in a marked one; an element is selected when it is dense or a clip in
force is.

Usage: dense_graphics_model.py FILE THRESHOLD WINDOW
Prints per page one line: "path" or "clip", "image" or "text" and 0 or 1 per object, content
order.
"""
import math
import sys
from collections import defaultdict

import pikepdf


def mul(m, n):
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return [a * A + b * C, a * B + b * D, c * A + d * C, c * B + d * D, e * A + f * C + E,
            e * B + f * D + F]


def apply(m, x, y):
    return (m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5])


def objects(page):
    """(kind, nodes, clips in force) in content order; clips are object indexes."""
    out = []
    ctm = [1, 0, 0, 1, 0, 0]
    stack = []
    clips = []
    nodes = []
    clip_pending = False
    for operands, operator in pikepdf.parse_content_stream(page):
        op = str(operator)
        v = [float(x) for x in operands] if op in ("cm", "m", "l", "c", "v", "y", "re") else []
        if op == "q":
            stack.append((ctm, list(clips)))
        elif op == "Q":
            ctm, clips = stack.pop()
        elif op == "cm":
            ctm = mul(v, ctm)
        elif op in ("m", "l"):
            nodes.append(apply(ctm, v[0], v[1]))
        elif op in ("c", "v", "y"):
            nodes += [apply(ctm, v[i], v[i + 1]) for i in range(0, len(v), 2)]
        elif op == "re":
            x, y, w, h = v
            nodes += [apply(ctm, *p) for p in ((x, y), (x + w, y), (x + w, y + h), (x, y + h))]
        elif op in ("W", "W*"):
            clip_pending = True
        elif op in ("S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "n"):
            if clip_pending:
                out.append(("clip", nodes, list(clips)))
                clips.append(len(out) - 1)
            if op != "n":
                out.append(("path", nodes, list(clips)))
            nodes = []
            clip_pending = False
        elif op == "Do":
            out.append(("image", [], list(clips)))
        elif op in ("Tj", "TJ"):
            out.append(("text", [], list(clips)))
    return out


def dense(page, threshold, window):
    x0, y0, x1, y1 = [float(v) for v in page.obj.MediaBox]
    columns = max(5, math.floor((x1 - x0) / (window / 5)))
    rows = max(5, math.floor((y1 - y0) / (window / 5)))
    cw, ch = (x1 - x0) / columns, (y1 - y0) / rows
    count = math.floor(threshold * (ch * 25 * cw / (window * window)))
    found = objects(page)
    cells = defaultdict(list)
    for index, (kind, nodes, _) in enumerate(found):
        for x, y in nodes:
            if x0 <= x <= x1 and y0 <= y <= y1:
                c = min(columns - 1, max(0, int((x - x0) / cw)))
                r = min(rows - 1, max(0, int((y - y0) / ch)))
                cells[(r, c)].append(index)
    marked = set()
    windows = set()
    for r, c in cells:
        for i in range(max(0, r - 4), min(r, rows - 5) + 1):
            for j in range(max(0, c - 4), min(c, columns - 5) + 1):
                windows.add((i, j))
    for i, j in windows:
        total = sum(len(cells.get((i + a, j + b), [])) for a in range(5) for b in range(5))
        if total >= count:
            marked |= {(i + a, j + b) for a in range(5) for b in range(5)}
    result = set()
    for cell, members in cells.items():
        if cell in marked:
            result |= set(members)
    for cell, members in cells.items():
        if cell not in marked:
            result -= set(members)
    words = []
    for index, (kind, _, clips) in enumerate(found):
        chosen = index in result if kind in ("path", "clip") else False
        if kind != "clip":
            chosen = chosen or any(c in result for c in clips)
        words.append("%s %d" % (kind, int(chosen)))
    return " ".join(words)


pdf = pikepdf.open(sys.argv[1])
for page in pdf.pages:
    print(dense(page, float(sys.argv[2]), float(sys.argv[3])))
