#!/usr/bin/python3
"""Writes text-without-font.pdf into the folder given, written by pikepdf: one page whose first
text object shows text with Tj, TJ, ' and " before any Tf, then selects F1 and shows "Hello" and
"World"; a second text object shows "Again". F1 is Helvetica with every code 500 units wide, so
that positions do not depend on a reader's built-in metrics.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
pdf = pikepdf.new()

font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica,
                  FirstChar=32, LastChar=126, Widths=Array([500] * 95))

page = pdf.add_blank_page(page_size=(200, 200))
page.Resources = Dictionary(Font=Dictionary(F1=font))
page.Contents = pdf.make_stream(
    b"BT 10 100 Td (lost) Tj [(gone) -250 (too)] TJ 14 TL (quoted) ' 1 2 (spaced) \"\n"
    b"/F1 12 Tf (Hello) Tj [(Wor) -50 (ld)] TJ ET\n"
    b"BT /F1 10 Tf 0 50 Td (Again) Tj ET\n")

pdf.save(folder + "/text-without-font.pdf")
