#!/usr/bin/env python3
"""Counts, per page of a PDF, the sub-paths and path nodes its content streams draw, from the
operators pikepdf parses: a sub-path per m and per re; a node per m, l, c, v and y, four per re;
a form XObject's content counted once per use, nested forms included.

Usage: count_page_elements.py FILE  (prints "subpaths nodes" per page, one line each)
       count_page_elements.py --paths FILE  (prints, per painted path and clip path of the page
       contents in content order, "path" or "clip", then "nodes:closed" per sub-path; a clip set
       with W n counts as a clip, and a W before any other painting operator as a clip and a path)
"""
import sys

import pikepdf
from pikepdf import Name

NODES = {"m": 1, "l": 1, "c": 1, "v": 1, "y": 1, "re": 4}


def count(content, resources, depth=0):
    subpaths = nodes = 0
    if depth > 20:
        return 0, 0
    xobjects = resources.get("/XObject", {}) if resources is not None else {}
    for operands, operator in pikepdf.parse_content_stream(content):
        op = str(operator)
        if op in NODES:
            nodes += NODES[op]
            if op in ("m", "re"):
                subpaths += 1
        elif op == "Do":
            xobject = xobjects.get(operands[0])
            if xobject is not None and xobject.get("/Subtype") == Name.Form:
                s, n = count(xobject, xobject.get("/Resources"), depth + 1)
                subpaths += s
                nodes += n
    return subpaths, nodes


PAINT = {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "n"}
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


if sys.argv[1] == "--paths":
    pdf = pikepdf.open(sys.argv[2])
    for page in pdf.pages:
        paths(page)
else:
    pdf = pikepdf.open(sys.argv[1])
    for page in pdf.pages:
        s, n = count(page, page.obj.get("/Resources"))
        print(s, n)
