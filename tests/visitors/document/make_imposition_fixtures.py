#!/usr/bin/env python3
"""Writes the documents of the imposition tests into a folder (argument 1) with pikepdf, a writer
other than ours. Every page has the trim box 595 x 842 inside a bleed box and media box 3 points
larger on every side (601 x 848); the bleed zone is painted dark grey, the trim area in the
page's own colour (red 0.N for page N, green 0.5, blue 0.2, which imposition_probe.py reads back),
with a black square near the top left corner that shows a turned or mirrored placement.

  booklet8.pdf, booklet6.pdf, reader5.pdf, one.pdf: that many pages;
  r2l8.pdf: eight pages read right to left (/ViewerPreferences /Direction /R2L);
  locked.pdf: two pages, encrypted so that pages may neither be added nor changed;
  rotated4.pdf: four pages, the third turned by /Rotate 90 (media 848 x 601, shown upright as
  601 x 848) whose trim box ends 11 points short of its top edge, the right edge as shown;
  mixed4.pdf: four pages, the second smaller (trim box 400 x 600, bleed and media box 3 larger
  on every side);
  huge.pdf: two pages, the second 10^308 points wide, so that a sheet for both would be wider
  than a number can hold.

Usage: make_imposition_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
MEDIA = [0, 0, 601, 848]
TRIM = [3, 3, 598, 845]


def page(pdf, number):
    content = (b"0.2 g 0 0 601 848 re f\n"
               b"%.1f 0.5 0.2 rg 3 3 595 842 re f\n"
               b"0 g 40 780 40 40 re f\n" % (number / 10.0))
    return pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array(MEDIA), TrimBox=Array(TRIM),
                                   BleedBox=Array(MEDIA), Resources=Dictionary(),
                                   Contents=pdf.make_stream(content)))


def write(name, count, direction=None, encryption=None):
    pdf = pikepdf.new()
    for number in range(1, count + 1):
        pdf.pages.append(page(pdf, number))
    if direction is not None:
        pdf.Root.ViewerPreferences = Dictionary(Direction=Name(direction))
    path = os.path.join(OUT, name)
    if encryption is None:
        pdf.save(path)
    else:
        pdf.save(path, encryption=encryption)


write("booklet8.pdf", 8)
write("booklet6.pdf", 6)
write("reader5.pdf", 5)
write("one.pdf", 1)
write("r2l8.pdf", 8, "/R2L")
write("locked.pdf", 2, encryption=pikepdf.Encryption(
    owner="owner", user="", R=4,
    allow=pikepdf.Permissions(modify_assembly=False, modify_other=False, modify_annotation=False,
                              modify_form=False)))

pdf = pikepdf.new()
for number in (1, 2):
    pdf.pages.append(page(pdf, number))
# A real, as qpdf keeps it: an integer this long it would refuse.
pdf.pages[1].obj.MediaBox = pikepdf.Object.parse(b"[0 0 1" + b"0" * 308 + b".5 848]")
pdf.save(os.path.join(OUT, "huge.pdf"))

pdf = pikepdf.new()
for number in (1, 2, 3, 4):
    pdf.pages.append(page(pdf, number))
turned = pdf.pages[2].obj
turned.MediaBox = Array([0, 0, 848, 601])
turned.BleedBox = Array([0, 0, 848, 601])
turned.TrimBox = Array([3, 3, 845, 590])
turned.Rotate = 90
turned.Contents = pdf.make_stream(b"0.2 g 0 0 848 601 re f\n0.3 0.5 0.2 rg 3 3 842 587 re f\n")
pdf.save(os.path.join(OUT, "rotated4.pdf"))

pdf = pikepdf.new()
for number in (1, 2, 3, 4):
    pdf.pages.append(page(pdf, number))
small = pdf.pages[1].obj
small.MediaBox = Array([0, 0, 406, 606])
small.BleedBox = Array([0, 0, 406, 606])
small.TrimBox = Array([3, 3, 403, 603])
small.Contents = pdf.make_stream(b"0.2 g 0 0 406 606 re f\n0.2 0.5 0.2 rg 3 3 400 600 re f\n")
pdf.save(os.path.join(OUT, "mixed4.pdf"))
