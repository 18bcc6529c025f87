#!/usr/bin/env python3
"""Which pages of a PDF a page-box property selects, from the boxes `qpdf --json` reports (no
inherited boxes): a missing crop box is the media box, a missing trim, art or bleed box the crop
box; boxes clipped to the media box where the rule asks; distances compared with a tolerance of
0.5 point.

Usage: page_box_props_model.py FILE OPTION BOX BOX2 POINTS OPERATOR NOTDEFINED LEFT RIGHT TOP
       BOTTOM MIRROR   (prints 0 or 1 per page; binding left to right)
"""
import json
import subprocess
import sys

NAMES = {1: "/MediaBox", 2: "/CropBox", 3: "/ArtBox", 4: "/TrimBox", 5: "/BleedBox"}


def compare(op, a, b, t=0.5):
    return {1: a < b - t, 2: a <= b + t, 3: abs(a - b) <= t, 4: abs(a - b) > t, 5: a >= b - t,
            6: a > b + t}.get(op, False)


def boxes_of(page):
    found = {k: [float(v) for v in page[n]] for k, n in NAMES.items()
             if n in page and isinstance(page[n], list)}
    return found


def get(found, kind, clip):
    media = found[1]
    if kind not in found:
        box = get(found, 2, False) if kind != 2 else media
    else:
        box = found[kind]
    box = [min(box[0], box[2]), min(box[1], box[3]), max(box[0], box[2]), max(box[1], box[3])]
    if clip:
        box = [max(box[0], media[0]), max(box[1], media[1]), min(box[2], media[2]),
               min(box[3], media[3])]
    return box


def select(found, index, option, box, box2, points, op, not_defined, sides, mirror):
    if option == 666:
        return (box not in found) if not_defined else (box in found)
    if option == 667:
        other = {101: 2, 102: 3}.get(box)
        if other is None or 4 not in found or other not in found:
            return False
        a, t = get(found, other, True), get(found, 4, True)
        return any(compare(4, t[i], a[i]) for i in range(4))
    if option == 668:
        a, m = get(found, box, False), get(found, 1, True)
        return (compare(6, a[2], m[2]) or compare(6, a[3], m[3]) or compare(6, m[0], a[0]) or
                compare(6, m[1], a[1]))
    if option == 669:
        b, r = get(found, 5, True), get(found, box2, True)
        op = op if 1 <= op <= 6 else 1
        left, right, top, bottom = sides
        if mirror and (index % 2 == 1):
            left, right = right, left
        return ((top and compare(op, b[3] - r[3], points)) or
                (right and compare(op, b[2] - r[2], points)) or
                (left and compare(op, r[0] - b[0], points)) or
                (bottom and compare(op, r[1] - b[1], points)))
    return False


def pages_of(file):
    """Per page its boxes (references followed), /MediaBox and /CropBox inherited from the page
    tree, and /Rotate."""
    data = json.loads(subprocess.run(["qpdf", "--json", "--json-key=pages", "--json-key=qpdf",
                                      file], capture_output=True, check=True).stdout)
    objects = data["qpdf"][1]
    result = []
    for page in data["pages"]:
        value = dict(objects["obj:" + page["object"]]["value"])
        parent, depth = value.get("/Parent"), 0
        while isinstance(parent, str) and depth < 64:
            node = objects.get("obj:" + parent, {}).get("value", {})
            for key in ("/MediaBox", "/CropBox", "/Rotate"):
                if key not in value and key in node:
                    value[key] = node[key]
            parent, depth = node.get("/Parent"), depth + 1
        # Boxes given as references.
        for key in NAMES.values():
            if isinstance(value.get(key), str) and ("obj:" + value[key]) in objects:
                value[key] = objects["obj:" + value[key]].get("value")
        result.append(value)
    return result


if sys.argv[1] == "--corpus":
    # Per file of the list: "# FILE", then one line of bits per rule: box defined (crop box,
    # selecting pages without it; trim box, selecting pages with it), trim and crop or art box
    # different, trim or crop box beyond the media box. Files qpdf cannot read, or with boxes
    # that are not four numbers, print "error".
    RULES = [(666, 2, True), (666, 4, False), (667, 101, True), (667, 102, True), (668, 4, True),
             (668, 2, True)]
    for name in open(sys.argv[2]).read().split("\n"):
        if not name:
            continue
        print("#", name, flush=True)
        try:
            pages = pages_of(name)
            lines = []
            for option, box, not_defined in RULES:
                bits = []
                for index, page in enumerate(pages):
                    found = boxes_of(page)
                    if 1 not in found or any(len(b) != 4 for b in found.values()):
                        raise ValueError("boxes")
                    bits.append(str(int(select(found, index, option, box, 1, 0, 1, not_defined,
                                               [True] * 4, False))))
                lines.append(" ".join(bits))
            for line in lines:
                print(line)
        except Exception:
            print("error")
    sys.exit(0)

objects = None
data = {"pages": []}
args = sys.argv[2:]
option, box, box2 = int(args[0]), int(args[1]), int(args[2])
points, op = float(args[3]), int(args[4])
flags = [a == "1" for a in args[5:11]]
out = []
for index, page in enumerate(pages_of(sys.argv[1])):
    found = boxes_of(page)
    out.append(str(int(select(found, index, option, box, box2, points, op, flags[0], flags[1:5],
                              flags[5]))))
print(" ".join(out))
