#!/usr/bin/env python3
"""Writes with pikepdf what a page-geometry fix is to make of a document's pages: each page a
new one of media box [X0 Y0 X0+W Y0+H] (X0 and Y0 0 unless given) with the original resources,
its content wrapped in "q A B C D E F cm ... Q"; /UserUnit and the other boxes are not carried
over.

Usage: make_expected_page.py SOURCE OUT W H A B C D E F [X0 Y0]
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

source, out = sys.argv[1], sys.argv[2]
width, height = (float(v) for v in sys.argv[3:5])
matrix = " ".join(sys.argv[5:11]).encode()
x0, y0 = (float(v) for v in sys.argv[11:13]) if len(sys.argv) > 12 else (0.0, 0.0)
with pikepdf.open(source) as pdf:
    made = pikepdf.new()
    for page in pdf.pages:
        content = b"".join(s.read_bytes() for s in page.obj.get("/Contents").wrap_in_array())
        resources = made.copy_foreign(pdf.make_indirect(page.obj.get("/Resources", Dictionary())))
        made.pages.append(pikepdf.Page(made.make_indirect(Dictionary(
            Type=Name.Page, MediaBox=Array([x0, y0, x0 + width, y0 + height]), Resources=resources,
            Contents=made.make_stream(b"q " + matrix + b" cm\n" + content + b"\nQ\n")))))
    made.save(out)
