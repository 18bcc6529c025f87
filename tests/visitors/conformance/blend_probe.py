#!/usr/bin/env python3
"""Prints two numbers per page of a PDF (argument 1), read with pikepdf, a reader other than
ours: how many painting operators of the page's content and of the forms it draws run under a
blend mode whose name is none of the seventeen standard ones, and 1 when such a name appears
anywhere reachable from the page's resources and annotations (0 otherwise). A page pikepdf
cannot read prints "-1 -1".
With the argument "transfer" it prints instead, for the whole file, two flags: whether a
graphics-state dictionary (an ExtGState entry's value or a dictionary of that type) reachable
from a page's resources and annotations (without following Parent, P and JT) holds TR or a TR2 other than null, and whether it holds one other than TR2 /Default.

Usage: blend_probe.py FILE [transfer]
"""
import sys

import pikepdf

STANDARD = {"/Compatible", "/Normal", "/Multiply", "/Screen", "/Overlay", "/Darken", "/Lighten",
            "/ColorDodge", "/ColorBurn", "/HardLight", "/SoftLight", "/Difference",
            "/Exclusion", "/Hue", "/Saturation", "/Color", "/Luminosity"}
PAINTING = {"f", "F", "f*", "B", "B*", "b", "b*", "S", "s", "sh", "Tj", "TJ", "'", '"',
            "INLINE IMAGE"}


def nonstandard(value):
    names = list(value) if isinstance(value, pikepdf.Array) else [value]
    return any(isinstance(n, pikepdf.Name) and str(n) not in STANDARD for n in names)


def in_force(owner, resources, state, depth=0):
    if depth > 8:
        return 0
    states = resources.get("/ExtGState", {}) if resources else {}
    xobjects = resources.get("/XObject", {}) if resources else {}
    stack, total = [], 0
    for operands, operator in pikepdf.parse_content_stream(owner):
        op = str(operator)
        if op == "q":
            stack.append(state)
        elif op == "Q":
            state = stack.pop() if stack else state
        elif op == "gs":
            gs = states.get(operands[0])
            if isinstance(gs, pikepdf.Dictionary) and "/BM" in gs:
                state = nonstandard(gs["/BM"])
        elif op in PAINTING:
            total += 1 if state else 0
        elif op == "Do":
            xobject = xobjects.get(operands[0])
            if isinstance(xobject, pikepdf.Stream) and xobject.get("/Subtype") == "/Form":
                total += in_force(xobject, xobject.get("/Resources"), state, depth + 1)
            elif xobject is not None:
                total += 1 if state else 0
    return total


def anywhere(obj, seen):
    stack = [obj]
    while stack:
        item = stack.pop()
        if isinstance(item, (pikepdf.Dictionary, pikepdf.Stream, pikepdf.Array)):
            key = item.objgen if item.is_indirect else None
            if key is not None:
                if key in seen:
                    continue
                seen.add(key)
            if isinstance(item, pikepdf.Array):
                stack.extend(item)
                continue
            for name, value in item.items():
                if name in ("/Parent", "/P", "/Dest"):
                    continue
                if name == "/BM" and nonstandard(value):
                    return 1
                stack.append(value)
    return 0


def transfers(pdf):
    seen, any_found, non_default = set(), 0, 0
    stack = [page.obj.get(key) for page in pdf.pages for key in ("/Resources", "/Annots")]
    while stack:
        item = stack.pop()
        if isinstance(item, pikepdf.Array):
            stack.extend(item)
            continue
        if not isinstance(item, (pikepdf.Dictionary, pikepdf.Stream)):
            continue
        if item.is_indirect:
            if item.objgen in seen:
                continue
            seen.add(item.objgen)
        states = []
        if item.get("/Type") == pikepdf.Name.ExtGState:
            states.append(item)
        if isinstance(item.get("/ExtGState"), pikepdf.Dictionary):
            states.extend(v for _, v in item["/ExtGState"].items()
                          if isinstance(v, pikepdf.Dictionary))
        for state in states:
            if "/TR" in state:
                any_found = non_default = 1
            if "/TR2" in state and state["/TR2"] is not None:
                any_found = 1
                if state["/TR2"] != pikepdf.Name.Default:
                    non_default = 1
        for name, value in item.items():
            if name not in ("/Parent", "/P", "/JT"):
                stack.append(value)
    return any_found, non_default


pdf = pikepdf.open(sys.argv[1])
if len(sys.argv) > 2:
    print(*transfers(pdf))
    sys.exit(0)
for page in pdf.pages:
    try:
        resources = page.obj.get("/Resources")
        count = in_force(page, resources, False)
        found = anywhere(resources, set()) if resources is not None else 0
        if not found and "/Annots" in page.obj:
            found = anywhere(page.obj["/Annots"], set())
        print(count, found)
    except Exception:  # a damaged page: the test does not judge it
        print(-1, -1)
