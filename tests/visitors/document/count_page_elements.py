#!/usr/bin/env python3
"""Counts, per page of a PDF, the sub-paths and path nodes its content streams draw, from the
operators pikepdf parses: a sub-path per m and per re; a node per m, l, c, v and y, four per re;
a moveto right after a moveto overrides it and one that ends a path draws nothing; a form XObject's content counted once per use,
nested forms included.

Usage: count_page_elements.py FILE  (prints "subpaths nodes" per page, one line each)
       count_page_elements.py --paths FILE  (prints, per painted path and clip path of the page
       contents in content order, "path" or "clip", then "nodes:closed" per sub-path; a clip set
       with W n counts as a clip, and a W before any other painting operator as a clip and a path)
"""
import os
import sys

import pikepdf
from pikepdf import Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import pikepdf_jbig2_limit  # noqa: E402,F401

NODES = {"m": 1, "l": 1, "c": 1, "v": 1, "y": 1, "re": 4}
PAINT = {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "n"}


def count(content, resources, depth=0):
    subpaths = nodes = 0
    if depth > 20:
        return 0, 0
    xobjects = resources.get("/XObject", {}) if resources is not None else {}
    previous = None
    for operands, operator in pikepdf.parse_content_stream(content):
        op = str(operator)
        if op in NODES:
            # A moveto right after a moveto overrides it: no vestige of the first remains.
            if op == "m" and previous == "m":
                nodes -= 1
                subpaths -= 1
            nodes += NODES[op]
            if op in ("m", "re"):
                subpaths += 1
        elif op in PAINT and previous == "m":
            # A moveto that ends the path draws nothing, as renderers leave it.
            nodes -= 1
            subpaths -= 1
        elif op == "Do":
            xobject = xobjects.get(operands[0])
            if xobject is not None and xobject.get("/Subtype") == Name.Form:
                s, n = count(xobject, xobject.get("/Resources"), depth + 1)
                subpaths += s
                nodes += n
        previous = op
    return subpaths, nodes


CLOSING = {"s", "b", "b*"}


def paths(content):
    subpaths = []
    clip = False
    for operands, operator in pikepdf.parse_content_stream(content):
        op = str(operator)
        if op in ("m", "re"):
            subpaths.append([NODES[op], op == "re"])
        elif op in NODES and subpaths:
            subpaths[-1][0] += 1
            subpaths[-1][1] = False
        elif op == "h" and subpaths:
            subpaths[-1][1] = True
        elif op in ("W", "W*"):
            clip = True
        elif op in PAINT:
            if op in CLOSING and subpaths:
                subpaths[-1][1] = True
            described = " ".join("%d:%d" % (n, int(c)) for n, c in subpaths)
            if clip:
                print("clip", described)
            if op != "n":
                print("path", described)
            subpaths = []
            clip = False


def simple(page):
    """Whether the page draws only through its content and forms: no patterns, Type 3 fonts, soft
    masks or annotation appearances, whose contents a walk enters too."""
    seen = set()

    def plain(resources, depth):
        if resources is None or depth > 20:
            return True
        if "/Pattern" in resources:
            return False
        for _, state in resources.get("/ExtGState", pikepdf.Dictionary()).items():
            if isinstance(state, pikepdf.Dictionary) and isinstance(state.get("/SMask"),
                                                                     pikepdf.Dictionary):
                return False
        for _, font in resources.get("/Font", pikepdf.Dictionary()).items():
            if not isinstance(font, pikepdf.Dictionary) or font.get("/Subtype") == Name.Type3:
                return False
        for _, xobject in resources.get("/XObject", pikepdf.Dictionary()).items():
            if not isinstance(xobject, pikepdf.Stream):
                return False
            if xobject.objgen != (0, 0) and xobject.objgen in seen:
                continue
            seen.add(xobject.objgen)
            if xobject.get("/Subtype") == Name.Form and not plain(xobject.get("/Resources"),
                                                                    depth + 1):
                return False
        return True

    return "/Annots" not in page.obj and plain(page.obj.get("/Resources"), 0)


if sys.argv[1] == "--list":
    # Each file of the list: "# FILE", then per page "page N subpaths nodes" for the pages of
    # plain contents, or "error" when pikepdf cannot read the file.
    for name in open(sys.argv[2]).read().split("\n"):
        if not name:
            continue
        print("#", name, flush=True)
        try:
            pdf = pikepdf.open(name)
            for number, page in enumerate(pdf.pages, 1):
                if number > 50:
                    break
                if simple(page):
                    s, n = count(page, page.resources)
                    print("page", number, s, n)
        except Exception:
            print("error")
elif sys.argv[1] == "--paths":
    pdf = pikepdf.open(sys.argv[2])
    for page in pdf.pages:
        paths(page)
else:
    pdf = pikepdf.open(sys.argv[1])
    for page in pdf.pages:
        s, n = count(page, page.obj.get("/Resources"))
        print(s, n)
