#!/usr/bin/env python3
"""Counts what pikepdf's content parser finds in every content stream of a file: "PS"
operators and Do of PostScript XObjects, over pages, forms, soft-mask groups and appearance
streams reachable from the pages.

Usage: postscript_probe.py FILE
"""
import sys

import pikepdf

pdf = pikepdf.open(sys.argv[1])
seen = set()


def walk(stream, resources):
    key = stream.objgen
    if key != (0, 0) and key in seen:
        return 0
    seen.add(key)
    count = 0
    xobjects = resources.get("/XObject", {}) if resources is not None else {}
    for operands, operator in pikepdf.parse_content_stream(stream):
        name = str(operator)
        if name == "PS":
            count += 1
        elif name == "Do" and operands:
            target = xobjects.get(operands[0])
            if target is None:
                continue
            if target.get("/Subtype") == "/PS":
                count += 1
            elif target.get("/Subtype") == "/Form":
                count += walk(target, target.get("/Resources"))
        elif name == "gs" and operands and resources is not None:
            state = resources.get("/ExtGState", {}).get(operands[0])
            mask = state.get("/SMask") if state is not None else None
            if isinstance(mask, pikepdf.Dictionary) and "/G" in mask:
                count += walk(mask.G, mask.G.get("/Resources"))
    return count


total = 0
for page in pdf.pages:
    total += walk(page.obj.Contents, page.obj.get("/Resources"))
    for annot in page.obj.get("/Annots", []):
        normal = annot.get("/AP", {}).get("/N")
        if isinstance(normal, pikepdf.Stream):
            total += walk(normal, normal.get("/Resources"))
print(total)
