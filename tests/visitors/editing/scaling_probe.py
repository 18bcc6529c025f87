#!/usr/bin/env python3
"""Prints, as pikepdf reads them, the first page's MediaBox, CropBox, TrimBox and UserUnit ("-"
for a missing entry) and the annotations' rectangles, numbers rounded to 0.001.

Usage: scaling_probe.py FILE
"""
import sys

import pikepdf


def numbers(value):
    if value is None:
        return "-"
    if isinstance(value, pikepdf.Array):
        return "[" + " ".join("%g" % round(float(v), 3) for v in value) + "]"
    return "%g" % round(float(value), 3)


pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0].obj
print("media=%s crop=%s trim=%s unit=%s annots=%s" % (
    numbers(page.get("/MediaBox")), numbers(page.get("/CropBox")), numbers(page.get("/TrimBox")),
    numbers(page.get("/UserUnit")),
    ",".join(numbers(a.Rect) for a in page.get("/Annots", []))))
