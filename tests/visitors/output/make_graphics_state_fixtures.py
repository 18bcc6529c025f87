#!/usr/bin/env python3
"""Writes the fixtures of the graphics-state and text-state fix tests into a folder (argument 1)
with pikepdf, a writer other than ours.

lines.pdf: a stroked path with butt caps, miter joins, miter limit 10 and dash [3 3] 0; a filled,
unstroked square with round caps; stroked text (render mode 1) at 10 pt with Tc 0.5 and Tw 2;
and a form drawn at twice the size holding a stroked path with miter limit 10 and dash [3 3] 0.
lines-expected.pdf: the same page with the operators the fixes of the tests write: caps 1,
joins 2, miter limit 4 (2 in the form) and dash [6 2] 0 on the paths and the stroked text, Tc 1
and Tw 5 (0.1 and 0.5 em).

Usage: make_graphics_state_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, cap, join, miter, form_miter, dash, tc, tw, text_lines):
    pdf = pikepdf.new()
    font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
    inner = pdf.make_stream(
        b"1 w %d J %d j %s M %s d 5 5 m 40 5 l 20 30 l S\n" % (cap, join, form_miter, dash),
        Type=Name.XObject, Subtype=Name.Form, BBox=Array([0, 0, 50, 50]),
        Resources=Dictionary())
    content = (b"q 4 w %d J %d j %s M %s d 10 10 m 100 10 l 60 40 l S Q\n"
               b"q 1 J 0 0 1 rg 120 10 30 30 re f Q\n"
               b"q %s BT /F1 10 Tf %s Tc %s Tw 1 Tr 0.5 w 10 80 Td (A b c) Tj ET Q\n"
               b"q 2 0 0 2 100 100 cm /Fm0 Do Q\n") % (cap, join, miter, dash, text_lines, tc, tw)
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=Dictionary(Font=Dictionary(F1=font),
                                           XObject=Dictionary(Fm0=inner)),
                      Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write("lines.pdf", 0, 0, b"10", b"10", b"[3 3] 0", b"0.5", b"2", b"")
write("lines-expected.pdf", 1, 2, b"4", b"2", b"[6 2] 0", b"1", b"5", b"1 J 2 j 4 M [6 2] 0 d")
