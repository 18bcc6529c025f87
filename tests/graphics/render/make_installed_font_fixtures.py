#!/usr/bin/env python3
"""Writes installed.pdf: one word per line in fonts the file does not embed, each drawn from the
machine's fonts: Helvetica and Courier without /Widths (the standard metrics apply), Times-Bold
with /Widths of 700 for every code (the file's widths apply), Symbol (Greek letters through its
built-in encoding) and the TrueType DejaVuSans with its own advances as /Widths (read with
fontTools), so that no renderer has a reason to stretch or narrow its glyphs.

Usage: make_installed_font_fixtures.py <folder>.
"""

import os
import sys

import pikepdf
from fontTools.ttLib import TTFont
from pikepdf import Array, Dictionary, Name, Stream


DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def dejavu_widths():
    font = TTFont(DEJAVU)
    scale = 1000.0 / font["head"].unitsPerEm
    cmap = font.getBestCmap()
    metrics = font["hmtx"].metrics
    return [round(metrics[cmap[code]][0] * scale) if code in cmap else 0
            for code in range(32, 127)]


def simple(pdf, subtype, base, widths=None, encoding=True):
    font = Dictionary(Type=Name.Font, Subtype=Name(subtype), BaseFont=Name(base))
    if encoding:
        font.Encoding = Name.WinAnsiEncoding
    if widths is not None:
        font.FirstChar = 32
        font.LastChar = 126
        font.Widths = Array(widths if isinstance(widths, list) else [widths] * 95)
        font.FontDescriptor = pdf.make_indirect(Dictionary(
            Type=Name.FontDescriptor, FontName=Name(base), Flags=32,
            FontBBox=Array([-200, -250, 1200, 950]), ItalicAngle=0, Ascent=900, Descent=-220,
            CapHeight=700, StemV=80))
    return pdf.make_indirect(font)


def main(folder):
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(240, 200))
    fonts = Dictionary(
        F1=simple(pdf, "/Type1", "/Helvetica"),
        F2=simple(pdf, "/Type1", "/Times-Bold", widths=700),
        F3=simple(pdf, "/Type1", "/Courier"),
        F4=simple(pdf, "/Type1", "/Symbol", encoding=False),
        F5=simple(pdf, "/TrueType", "/DejaVuSans", widths=dejavu_widths()))
    page.obj.Resources = Dictionary(Font=fonts)
    page.obj.Contents = Stream(pdf, b"""BT /F1 28 Tf 10 164 Td (Quartz) Tj ET
BT /F2 28 Tf 10 128 Td (Jumps) Tj ET
BT /F3 28 Tf 10 92 Td (Wavy) Tj ET
BT /F4 28 Tf 10 56 Td (abgdW) Tj ET
BT /F5 28 Tf 10 20 Td (Glyph) Tj ET""")
    pdf.save(os.path.join(folder, "installed.pdf"))


if __name__ == "__main__":
    main(sys.argv[1])
