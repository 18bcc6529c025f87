#!/usr/bin/python3
"""Writes the page-slice finding fixtures into the folder given, written by pikepdf.

findings.pdf: three pages of 200 x 200; page i (from 0) fills i + 1 squares, the k-th (from 0)
of width 10 * (k + 1) at (20 * k, 0), and carries one Square annotation of width 30 + i.
damaged.pdf: two pages; the first one's content claims Flate compression but holds bytes that
do not inflate, the second fills one square.
"""
import sys

import pikepdf

folder = sys.argv[1]

pdf = pikepdf.new()
for i in range(3):
    pdf.add_blank_page(page_size=(200, 200))
    page = pdf.pages[i]
    content = b"".join(
        b"%d 0 %d %d re f " % (20 * k, 10 * (k + 1), 10 * (k + 1)) for k in range(i + 1)
    )
    page.Contents = pikepdf.Stream(pdf, content)
    annotation = pikepdf.Dictionary(
        Type=pikepdf.Name.Annot,
        Subtype=pikepdf.Name.Square,
        Rect=[100, 100, 130 + i, 150],
    )
    page.Annots = pdf.make_indirect(pikepdf.Array([pdf.make_indirect(annotation)]))
pdf.save(folder + "/findings.pdf")

pdf = pikepdf.new()
for i in range(2):
    pdf.add_blank_page(page_size=(200, 200))
broken = pikepdf.Stream(pdf, b"this is not deflated data at all")
broken.Filter = pikepdf.Name.FlateDecode
pdf.pages[0].Contents = broken
pdf.pages[1].Contents = pikepdf.Stream(pdf, b"0 0 10 10 re f")
pdf.save(folder + "/damaged.pdf")
