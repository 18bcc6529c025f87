#!/usr/bin/python3
"""Prints, for every page of the PDF given, the painting operators that pikepdf's
parse_content_stream reports, as the reader should turn them into path objects.

One line per page: "page <index> <events>", the events separated by spaces:
  P0 / P1   a painting operator that gives a path object, unclipped / drawn under a clip;
  D:<rule>  a painting operator that gives none, with the rule that drops it;
  X:<op>    an operator the reader leaves to a later stage; the reader stops there (none is
            left: STAGED is empty).
A page whose content pikepdf cannot parse prints "page <index> unreadable".

The rules: "n" (painted with n: nothing painted), "nopath" (no path since the last painting
operator), "collapsed" (stroked only, not with round caps, every sub-path collapses to a point),
"clipsonly" is never printed (a clip without stroke or fill is the n rule). Text shown in a
rendering mode that clips (4 to 7) clips the paths painted after its ET, as W does.
"""
import os
import sys

import pikepdf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import pikepdf_jbig2_limit  # noqa: E402,F401

TOLERANCE = 1.6e-5
STAGED = set()
SHOW = {"Tj", "TJ", "'", '"'}
PAINT = {"S": (False, True), "s": (False, True), "f": (True, False), "F": (True, False),
         "f*": (True, False), "B": (True, True), "B*": (True, True), "b": (True, True),
         "b*": (True, True), "n": (False, False)}


def num(x):
    return float(x)


def same(a, b):
    return abs(a[0] - b[0]) <= TOLERANCE and abs(a[1] - b[1]) <= TOLERANCE


def collapses(sub):
    """sub: list of (op, points); the first record is a move or a rectangle."""
    first = None
    for op, pts in sub:
        if op == "re":
            x, y, w, h = pts
            if not (w == 0 and h == 0):
                return False
            if first is None:
                first = (x, y)
            elif not same((x, y), first):
                return False
            continue
        if op == "h":
            return True
        if first is None:
            first = pts[0]
            if op == "m":
                continue
        for p in pts:
            if not same(p, first):
                return False
    return True


def lone_move(sub):
    return len(sub) == 1 and sub[0][0] == "m"


def line_cap_of_gs(resources, name):
    try:
        gs = resources.ExtGState[pikepdf.Name("/" + name.lstrip("/"))]
        if "/LC" in gs:
            return int(gs.LC)
    except Exception:
        pass
    return None


def events_of(page, ops=None):
    """ops: the page's parsed operators when the caller has them already."""
    resources = page.obj.get("/Resources", pikepdf.Dictionary())
    if ops is None:
        ops = pikepdf.parse_content_stream(page)
    events = []
    caps = [0]
    clipped = [False]
    modes = [0]
    text_clip = False
    subs = []
    current = None
    point = (0.0, 0.0)
    pending_clip = False
    path = False  # a path object has begun (a sub-path was flushed into it)

    def flush():
        nonlocal current, path
        if current is not None:
            subs.append(current)
            current = None
            path = True

    def ensure():
        nonlocal current
        if current is None:
            current = [("m", [point])]

    for operands, operator in ops:
        op = str(operator)
        if op in STAGED:
            events.append("X:" + op.replace(" ", "_"))
            break
        if op == "q":
            caps.append(caps[-1])
            clipped.append(clipped[-1])
            modes.append(modes[-1])
        elif op == "Q":
            if len(caps) > 1:
                caps.pop()
                clipped.pop()
                modes.pop()
            else:
                caps[-1] = 0
                clipped[-1] = False
                modes[-1] = 0
        elif op == "Tr" and operands:
            modes[-1] = int(num(operands[-1]))
        elif op in SHOW:
            if modes[-1] >= 4:
                text_clip = True
        elif op == "ET":
            if text_clip:
                clipped[-1] = True
            text_clip = False
        elif op == "J" and operands:
            v = num(operands[-1])
            if -1 < v < 3:
                caps[-1] = int(v)
        elif op == "gs" and operands:
            cap = line_cap_of_gs(resources, str(operands[-1]))
            if cap is not None and 0 <= cap <= 2:
                caps[-1] = cap
        elif op == "m" and len(operands) >= 2:
            flush()
            point = (num(operands[-2]), num(operands[-1]))
            current = [("m", [point])]
        elif op == "l" and len(operands) >= 2:
            ensure()
            point = (num(operands[-2]), num(operands[-1]))
            current.append(("l", [point]))
        elif op in ("c", "v", "y") and len(operands) >= (6 if op == "c" else 4):
            n = 6 if op == "c" else 4
            vals = [num(v) for v in operands[-n:]]
            pts = [(vals[i], vals[i + 1]) for i in range(0, n, 2)]
            ensure()
            point = pts[-1]
            current.append((op, pts))
        elif op == "h":
            if not path and current is None:
                ensure()
            if current is not None:
                point = current[0][1][0] if current[0][0] != "re" else tuple(current[0][1][:2])
                current.append(("h", []))
                flush()
        elif op == "re" and len(operands) >= 4:
            flush()
            vals = [num(v) for v in operands[-4:]]
            point = (vals[0], vals[1])
            current = [("re", vals)]
            flush()
        elif op in ("W", "W*"):
            pending_clip = True
        elif op in PAINT:
            fills, strokes = PAINT[op]
            if op in ("s", "b", "b*"):
                if not path and current is None:
                    ensure()
                if current is not None:
                    point = current[0][1][0] if current[0][0] != "re" else tuple(
                        current[0][1][:2])
                    current.append(("h", []))
            flush()
            if not path:
                events.append("D:nopath")
            else:
                kept = list(subs)
                if fills:
                    while len(kept) > 1 and lone_move(kept[-1]):
                        kept.pop()
                elif strokes and caps[-1] != 1:
                    kept = [s for s in kept if not collapses(s)]
                if not fills and not strokes:
                    events.append("D:n")
                elif not kept:
                    events.append("D:collapsed")
                else:
                    events.append("P1" if clipped[-1] else "P0")
                if pending_clip:
                    clip = list(subs)
                    while len(clip) > 1 and lone_move(clip[-1]):
                        clip.pop()
                    if clip:
                        clipped[-1] = True
            subs = []
            path = False
            pending_clip = False
    return events


def main():
    pdf = pikepdf.open(sys.argv[1])
    for index, page in enumerate(pdf.pages):
        try:
            events = events_of(page)
        except Exception:
            print("page", index, "unreadable")
            continue
        print("page", index, " ".join(events))


if __name__ == "__main__":
    main()
