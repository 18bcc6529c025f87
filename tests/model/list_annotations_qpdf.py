#!/usr/bin/python3
"""Lists the annotations of PDF files as qpdf reads them (qpdf --json), one line each:

    <file>\t<page>|<subtype>|F=<flags>|R=<x0 y0 x1 y1>|Q=<numbers>

The page is counted from 0; the subtype is the /Subtype name ("?" when it is no name); the
flags are /F (0 when absent, "?" when no number); the rectangle is normalised (left <= right,
bottom <= top; "?" unless four numbers); the quadrilaterals are the /QuadPoints numbers ("-"
when no array or not a multiple of 8). Numbers are printed with repr. An element of /Annots
that is no dictionary is left out, as qpdf's page helper leaves it out. A file qpdf cannot read
gives one line "<file>\tERROR".

File names come one per line on standard input."""

import json
import subprocess
import sys


def resolve(objects, value, depth=0):
    while isinstance(value, str) and value.endswith(" R") and depth < 50:
        entry = objects.get("obj:" + value)
        if entry is None:
            return None
        value = entry.get("value")
        if isinstance(entry.get("stream"), dict):
            value = {"__stream__": True}
        depth += 1
    return value


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def numbers(objects, value):
    value = resolve(objects, value)
    if not isinstance(value, list):
        return None
    out = []
    for element in value:
        element = resolve(objects, element)
        if not is_number(element):
            return "bad"
        out.append(element)
    return out


def annotation_line(objects, page, annot):
    subtype = resolve(objects, annot.get("/Subtype"))
    subtype = subtype[1:] if isinstance(subtype, str) and subtype.startswith("/") else "?"
    view_mode = resolve(objects, annot.get("/TOLK:ViewModeSupport"))
    if isinstance(view_mode, dict) and "/UsingAltFlags" in view_mode:
        flags = resolve(objects, view_mode.get("/F"))
    else:
        flags = resolve(objects, annot.get("/F"))
    if flags is None:
        flags = 0
    flags = str(int(flags)) if is_number(flags) else "?"
    rect = resolve(objects, annot.get("/Rect"))
    rect = numbers(objects, rect[:4]) if isinstance(rect, list) else None
    if isinstance(rect, list) and len(rect) == 4:
        x0, x1 = sorted([rect[0], rect[2]])
        y0, y1 = sorted([rect[1], rect[3]])
        rect = " ".join(repr(float(v)) for v in (x0, y0, x1, y1))
    else:
        rect = "?"
    quads = numbers(objects, annot.get("/QuadPoints"))
    if isinstance(quads, list) and len(quads) % 8 == 0:
        quads = " ".join(repr(float(v)) for v in quads)
    elif quads == "bad":
        quads = "?"
    else:
        quads = "-"
    return "%d|%s|F=%s|R=%s|Q=%s" % (page, subtype, flags, rect, quads)


def list_file(name):
    result = subprocess.run(["qpdf", "--json", "--json-key=pages", "--json-key=qpdf", name],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if result.returncode not in (0, 3):
        return ["ERROR"]
    try:
        data = json.loads(result.stdout)
        objects = data["qpdf"][1]
        lines = []
        for index, page in enumerate(data["pages"]):
            page_dict = resolve(objects, page["object"])
            annots = resolve(objects, page_dict.get("/Annots")) if isinstance(page_dict, dict) else None
            if not isinstance(annots, list):
                continue
            for element in annots:
                annot = resolve(objects, element)
                if isinstance(annot, dict) and "__stream__" not in annot:
                    lines.append(annotation_line(objects, index, annot))
        return lines
    except (ValueError, KeyError, IndexError, TypeError):
        return ["ERROR"]


def main():
    for name in sys.stdin.read().splitlines():
        if not name:
            continue
        for line in list_file(name):
            print("%s\t%s" % (name, line))
    sys.stdout.flush()


if __name__ == "__main__":
    main()
