#!/usr/bin/env python3
"""Counts, per page of a PDF, the sub-paths and path nodes its content streams draw, from the
operators pikepdf parses: a sub-path per m and per re; a node per m, l, c, v and y, four per re;
a form XObject's content counted once per use, nested forms included.

Usage: count_page_elements.py FILE  (prints "subpaths nodes" per page, one line each)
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


pdf = pikepdf.open(sys.argv[1])
for page in pdf.pages:
    s, n = count(page, page.obj.get("/Resources"))
    print(s, n)
