#!/usr/bin/env python3
"""Writes the fixtures of the point-size and thin-object tests into a folder (argument 1) with
pikepdf, a writer other than ours.

sizes.pdf: a page with /UserUnit 2 and /Rotate 90 holding texts at 2.497, 2.498 and 3 pt and
a form drawn at half size holding a 10-pt text; a stroked line of width 0.4 and one of 0.6; a
filled rectangle 0.3 by 20 and one 0.6 by 20.
sizes-10.pdf: the same page with every text at the size that renders at 10 pt on the page:
5 pt on the page; the form's text already renders at 10.

Usage: make_text_size_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, sizes, form_size):
    pdf = pikepdf.new()
    font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
    inner = pdf.make_stream(b"BT /F1 %s Tf 5 5 Td (Form) Tj ET\n" % form_size,
                            Type=Name.XObject, Subtype=Name.Form, BBox=Array([0, 0, 100, 100]),
                            Resources=Dictionary(Font=Dictionary(F1=font)))
    content = b"".join(b"BT /F1 %s Tf 10 %d Td (Size) Tj ET\n" % (size, 20 + 20 * i)
                       for i, size in enumerate(sizes))
    content += (b"q 0.4 w 100 10 m 180 10 l S Q q 0.6 w 100 20 m 180 20 l S Q\n"
                b"100 40 0.3 20 re f 110 40 0.6 20 re f\n"
                b"q 0.5 0 0 0.5 100 100 cm /Fm0 Do Q\n")
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]), UserUnit=2, Rotate=90,
                      Resources=Dictionary(Font=Dictionary(F1=font),
                                           XObject=Dictionary(Fm0=inner)),
                      Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write("sizes.pdf", [b"2.497", b"2.498", b"3"], b"10")
write("sizes-10.pdf", [b"5", b"5", b"5"], b"10")
