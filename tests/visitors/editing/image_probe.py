#!/usr/bin/env python3
"""Prints each image XObject that the first page of a PDF file paints, as pikepdf reads it, one
line each: its width and height in samples, the matrix in force where it is painted (six
numbers, three decimals), and the width and height of its soft mask or "-".

Usage: image_probe.py FILE
"""
import sys

import pikepdf


def number(value):
    text = "%.3f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def times(m, n):
    a, b, c, d, e, f = m
    g, h, i, j, k, l = n
    return [a * g + b * i, a * h + b * j, c * g + d * i, c * h + d * j,
            e * g + f * i + k, e * h + f * j + l]


pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
xobjects = page.Resources.get("/XObject", {})
stack, ctm = [], [1, 0, 0, 1, 0, 0]
for operands, operator in pikepdf.parse_content_stream(page):
    op = str(operator)
    if op == "q":
        stack.append(ctm)
    elif op == "Q":
        ctm = stack.pop()
    elif op == "cm":
        ctm = times([float(v) for v in operands], ctm)
    elif op == "Do":
        xobject = xobjects[str(operands[0])]
        if xobject.get("/Subtype") != "/Image":
            continue
        mask = xobject.get("/SMask")
        print(int(xobject.Width), int(xobject.Height), " ".join(number(v) for v in ctm),
              "%d %d" % (int(mask.Width), int(mask.Height)) if mask is not None else "-")
