#!/usr/bin/env python3
"""The page-box selection rules applied to the boxes qpdf --json reports for a file: prints, for
each rule given, one line with a 0 or 1 per page (1: the rule selects the page).

Usage: page_box_rules_model.py FILE RULE...
       page_box_rules_model.py --files LIST RULE...   (the files named in LIST, one a line)
Rules: orientation:ACTION:BOX  format:CW:CS:RH:RS:CHECKW:CHECKH:BOX  diff:BOX1:BOX2:DW:DH
       origin  rotation:ANGLE  layout:PURPOSE
"""
import json
import math
import subprocess
import sys

NAMES = {1: "/MediaBox", 2: "/CropBox", 3: "/ArtBox", 4: "/TrimBox", 5: "/BleedBox"}
EPS = 1.6e-5


INHERITED = ("/MediaBox", "/CropBox", "/Rotate")


def resolve(objects, value):
    """An indirect reference ("3 0 R") as the object it names."""
    for _ in range(32):
        if isinstance(value, str) and value.endswith(" R"):
            value = objects.get("obj:" + value, {}).get("value")
        else:
            break
    return value


def rect(objects, value):
    """A box as four numbers, its corners normalised; None when it is not one."""
    value = resolve(objects, value)
    if not isinstance(value, list) or len(value) != 4:
        return None
    numbers = [resolve(objects, v) for v in value]
    if not all(isinstance(v, (int, float)) for v in numbers):
        return None
    x0, y0, x1, y1 = (float(v) for v in numbers)
    return [min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)]


def pages_of(path):
    """Each page's own dictionary with the inherited attributes of its parents filled in and
    its boxes as normalised numbers; None for a page with a box that is not four numbers."""
    data = json.loads(subprocess.check_output(["qpdf", "--json", path],
                                              stderr=subprocess.DEVNULL))
    objects = data["qpdf"][1]
    pages = []
    for page in data["pages"]:
        own = dict(objects["obj:" + page["object"]]["value"])
        node = own
        for _ in range(64):
            parent = resolve(objects, node.get("/Parent"))
            if not isinstance(parent, dict):
                break
            for key in INHERITED:
                if key not in own and key in parent:
                    own[key] = parent[key]
            node = parent
        usable = True
        for name in NAMES.values():
            if name in own:
                own[name] = rect(objects, own[name])
                usable = usable and own[name] is not None
        rotate = resolve(objects, own.get("/Rotate", 0))
        if not isinstance(rotate, int):
            usable = False
        own["/Rotate"] = rotate
        pages.append(own if usable and "/MediaBox" in own else None)
    return pages


def stored(page, kind):
    """The box of the kind, with the initial fallbacks (crop from media, others from crop)."""
    name = NAMES.get(kind, "/MediaBox")
    if name in page:
        return [float(v) for v in page[name]]
    if kind == 1:
        raise ValueError("no media box")
    return stored(page, 1 if kind == 2 else 2)


def clipped(page, kind):
    box = stored(page, kind)
    if kind in (2, 3, 4, 5):
        media = stored(page, 1)
        box = [max(box[0], media[0]), max(box[1], media[1]), min(box[2], media[2]),
               min(box[3], media[3])]
    return box


def rotate(page):
    return int(page.get("/Rotate", 0))


def extent(box, turned=False):
    if any(math.isinf(v) for v in box):
        return math.inf, math.inf
    w, h = box[2] - box[0], box[3] - box[1]
    return (h, w) if turned else (w, h)


def displayed_extent(page, kind):
    # Turning by 90 or 270 degrees swaps width and height.
    return extent(clipped(page, kind), rotate(page) % 180 != 0)


def orientation(page, kind):
    w, h = extent(clipped(page, kind))
    turned = math.fmod(rotate(page), 180) != 0
    if w > h + EPS:
        return "portrait" if turned else "landscape"
    if w < h - EPS:
        return "landscape" if turned else "portrait"
    return "square"


def rule_orientation(pages, action, kind):
    o = [orientation(p, kind) for p in pages]
    if action == 0:
        return [x == "portrait" for x in o]
    if action == 1:
        return [x == "landscape" for x in o]
    if action == 2:
        firsts = [x for x in o if x != "square"]
        if not firsts:
            return [False] * len(o)
        ref = firsts[0]
        return [x != "square" and x != ref for x in o]
    if action == 3:
        p = sum(x != "landscape" for x in o)
        l = sum(x != "portrait" for x in o)
        ref = "portrait" if p > l else "landscape" if l > p else None
        return [x == ref for x in o]
    if action == 4:
        kinds = set(x for x in o if x != "square")
        return [x != "square" and len(kinds) <= 1 for x in o]
    return [False] * len(o)


def breaks(extent_value, unit, spacing, t=0.25):
    if not (unit > 0 and spacing >= 0):
        return False
    d = extent_value - unit
    if d < -t:
        return True
    if not d > t:
        return False
    r = math.fmod(d, unit + spacing) if not math.isinf(d) else math.nan
    return r > t and r < unit + spacing - t


def rule_format(pages, cw, cs, rh, rs, check_w, check_h, kind):
    out = []
    for p in pages:
        w, h = displayed_extent(p, kind)
        out.append((check_w and breaks(w, cw, cs)) or (check_h and breaks(h, rh, rs)))
    return out


def rule_diff(pages, k1, k2, dw, dh):
    out = []
    for p in pages:
        w1, h1 = displayed_extent(p, k1)
        w2, h2 = displayed_extent(p, k2)
        out.append(abs((w1 - w2) - dw) > 0.001 or abs((h1 - h2) - dh) > 0.001)
    return out


def rule_origin(pages):
    return [not (abs(stored(p, 1)[0]) <= 0.001 and abs(stored(p, 1)[1]) <= 0.001) for p in pages]


def turn(angle):
    r = int(math.fmod(angle, 360))
    return r + 360 if r < 0 else r


def rule_rotation(pages, angle):
    return [turn(rotate(p)) == turn(angle) for p in pages]


def rule_layout(pages, purpose):
    out = []
    for p in pages:
        if purpose != 777:
            out.append(False)
            continue
        crop_differs = "/CropBox" in p and any(
            abs(a - b) > EPS for a, b in zip(stored(p, 2), stored(p, 1)))
        out.append(crop_differs or any(k in p for k in ("/TrimBox", "/ArtBox", "/BleedBox")))
    return out


def apply(pages, rule):
    name, *args = rule.split(":")
    if name == "orientation":
        return rule_orientation(pages, int(args[0]), int(args[1]))
    if name == "format":
        n = [float(a) for a in args[:4]]
        return rule_format(pages, *n, args[4] == "1", args[5] == "1", int(args[6]))
    if name == "diff":
        return rule_diff(pages, int(args[0]), int(args[1]), float(args[2]), float(args[3]))
    if name == "origin":
        return rule_origin(pages)
    if name == "rotation":
        return rule_rotation(pages, int(args[0]))
    if name == "layout":
        return rule_layout(pages, int(args[0]))
    raise SystemExit("unknown rule " + rule)


def has_boxes_or_rotation(pages):
    return any(any(k in p for k in ("/CropBox", "/ArtBox", "/TrimBox", "/BleedBox")) or
               rotate(p) != 0 for p in pages)


def model_file(path, rules, only_with_boxes):
    try:
        pages = pages_of(path)
    except Exception:  # noqa: BLE001 - a file qpdf cannot read has no model
        print("unreadable")
        return
    if not pages or any(p is None for p in pages):
        print("unreadable")
        return
    if only_with_boxes and not has_boxes_or_rotation(pages):
        print("plain")
        return
    try:
        results = [apply(pages, rule) for rule in rules]
    except (ValueError, OverflowError, ZeroDivisionError):
        print("unreadable")
        return
    for result in results:
        print(" ".join("1" if x else "0" for x in result))


def main():
    if sys.argv[1] == "--files":
        # Every file named in the list, each after a line "# FILE"; files whose pages hold no
        # box but the media box and no rotation answer "plain".
        with open(sys.argv[2]) as listing:
            files = [line.rstrip("\n") for line in listing if line.strip()]
        for path in files:
            print("# " + path)
            model_file(path, sys.argv[3:], True)
        return
    model_file(sys.argv[1], sys.argv[2:], False)


main()
