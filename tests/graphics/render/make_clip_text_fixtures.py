#!/usr/bin/env python3
"""Writes the page of the text-clip tests into the folder given, with pikepdf:

clip-text.pdf  a 100 x 100 page: the text "a" in a Type 3 font (FontMatrix 0.01, glyph box
               0 0 100 100, a glyph procedure of d1 and a filled square) drawn at (20, 20) in
               size 50 with render mode 7 (clip only), then the whole page filled 0 0 1 rg.
               A Type 3 glyph has no outline for the clip: the text clips either to the
               glyph's placeholder or not at all (missing glyphs).
               Page 2: two shows of "a" in size 20 in one text object, at (10, 10) and
               (50, 50), clipping the page filled 0 0 1 rg: the union of both placeholders.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
pdf = pikepdf.new()
glyph = Stream(pdf, b"100 0 0 0 100 100 d1 0 0 100 100 re f")
font = Dictionary(
    Type=Name.Font,
    Subtype=Name.Type3,
    FontBBox=Array([0, 0, 100, 100]),
    FontMatrix=Array([0.01, 0, 0, 0.01, 0, 0]),
    CharProcs=Dictionary(a=glyph),
    Encoding=Dictionary(Type=Name.Encoding, Differences=Array([97, Name.a])),
    FirstChar=97,
    LastChar=97,
    Widths=Array([100]),
    Resources=Dictionary(),
)
page = pdf.add_blank_page(page_size=(100, 100))
page.obj.Resources = Dictionary(Font=Dictionary(F1=pdf.make_indirect(font)))
page.obj.Contents = Stream(pdf, b"BT /F1 50 Tf 7 Tr 20 20 Td (a) Tj ET 0 0 1 rg 0 0 100 100 re f")
two = pdf.add_blank_page(page_size=(100, 100))
two.obj.Resources = page.obj.Resources
two.obj.Contents = Stream(
    pdf, b"BT /F1 20 Tf 7 Tr 10 10 Td (a) Tj 40 40 Td (a) Tj ET 0 0 1 rg 0 0 100 100 re f")
pdf.save(folder + "/clip-text.pdf")
