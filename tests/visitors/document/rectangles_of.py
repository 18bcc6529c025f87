#!/usr/bin/env python3
"""Prints, as pikepdf parses them, the operands of every re operator of the first page's content
("re X Y W H") and the /BBox of each form it paints ("bbox X0 Y0 X1 Y1"), in content order,
then those of the soft masks of the page's graphics states ("mask re X Y W H"), numbers rounded
to three decimals.

Usage: rectangles_of.py FILE
"""
import sys

import pikepdf


def number(value):
    return "%g" % round(float(value), 3)


pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
xobjects = page.obj.Resources.get("/XObject", {})
for operands, operator in pikepdf.parse_content_stream(page):
    if str(operator) == "re":
        print("re " + " ".join(number(v) for v in operands))
    elif str(operator) == "Do":
        print("bbox " + " ".join(number(v) for v in xobjects[operands[0]].BBox))
states = page.obj.Resources.get("/ExtGState", {})
for name in sorted(states.keys()):
    mask = states[name].get("/SMask")
    if isinstance(mask, pikepdf.Dictionary) and "/G" in mask:
        for operands, operator in pikepdf.parse_content_stream(mask.G):
            if str(operator) == "re":
                print("mask re " + " ".join(number(v) for v in operands))
