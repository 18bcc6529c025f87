#!/usr/bin/env python3
"""Prints the /ProcSet entries of a file's first page as pikepdf reads them: one line each for
the page, every form the page's content draws and every glyph procedure with resources of every
Type 3 font its content shows text in, as "<where>: <names>" or "<where>: none".

Usage: procset_probe.py FILE
"""
import sys

import pikepdf


def names(resources):
    if resources is None or "/ProcSet" not in resources:
        return "none"
    return " ".join(str(n)[1:] for n in resources.ProcSet)


pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0].obj
res = page.get("/Resources")
print("page: " + names(res))
drawn, fonts = [], []
for operands, operator in pikepdf.parse_content_stream(pdf.pages[0]):
    if str(operator) == "Do":
        drawn.append(str(operands[0]))
    elif str(operator) == "Tf":
        fonts.append(str(operands[0]))
for key in drawn:
    print("form: " + names(res.XObject[key].get("/Resources")))
for key in fonts:
    for glyph_name, glyph in sorted(res.Font[key].get("/CharProcs", {}).items()):
        if "/Resources" in glyph:
            print("glyph: " + names(glyph.Resources))
