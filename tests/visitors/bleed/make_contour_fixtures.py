#!/usr/bin/env python3
"""Writes the fixture of the contour-collector tests into a folder (argument 1) with pikepdf, a
writer other than ours.

contours.pdf, one page of 612 by 792 points, in content order: a stroked square (10, 10, 50,
50); a filled closed triangle; an open stroked line; a closed stroked path of a moveto and one
lineto; a closed stroked triangle of a moveto and two linetos from (400, 400); a line of text;
a form placed 100 points to the right holding a stroked square (10, 10, 50, 50).

Usage: make_contour_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

pdf = pikepdf.new()
font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))
form = pdf.make_stream(b"10 10 50 50 re S\n", Type=Name.XObject, Subtype=Name.Form,
                       BBox=Array([0, 0, 100, 100]))
content = (b"10 10 50 50 re S\n"
           b"100 100 m 150 100 l 125 150 l h f\n"
           b"200 200 m 250 200 l S\n"
           b"300 300 m 350 300 l h S\n"
           b"400 400 m 450 400 l 425 450 l h S\n"
           b"BT /F1 12 Tf 100 700 Td (Text) Tj ET\n"
           b"q 1 0 0 1 100 0 cm /Fm0 Do Q\n")
entries = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 612, 792]),
                     Resources=Dictionary(Font=Dictionary(F1=font),
                                          XObject=Dictionary(Fm0=form)))
entries.Contents = pdf.make_stream(content)
pdf.pages.append(pikepdf.Page(entries))
pdf.save(os.path.join(OUT, "contours.pdf"))
