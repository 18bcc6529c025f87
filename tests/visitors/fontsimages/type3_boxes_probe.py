#!/usr/bin/python3
"""Prints the FontBBox of the first page's Type 3 font and the d0/d1 operands of each glyph
procedure (by glyph name), one line each, numbers to three decimals, as pikepdf reads them."""
import sys

import pikepdf



def number(value):
    # Adding 0.0 turns a rounded -0 into 0.
    return format(round(float(value), 3) + 0.0, "g")


pdf = pikepdf.open(sys.argv[1])
fonts = pdf.pages[0].Resources.Font
for key in sorted(fonts.keys()):
    font = fonts[key]
    if font.Subtype != "/Type3":
        continue
    print("FontBBox " + " ".join(number(v) for v in font.FontBBox))
    for name in sorted(font.CharProcs.keys()):
        for operands, op in pikepdf.parse_content_stream(font.CharProcs[name]):
            if str(op) in ("d0", "d1"):
                print(name[1:] + " " + str(op) + " " +
                      " ".join(number(v) for v in operands))
                break
