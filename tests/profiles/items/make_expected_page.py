#!/usr/bin/env python3
"""Writes with pikepdf what a page-geometry fix is to make of a document's pages: each page a
new one of media box [0 0 W H] with the original resources, its content wrapped in
"q A B C D E F cm ... Q"; /UserUnit and the other boxes are not carried over.

Usage: make_expected_page.py SOURCE OUT W H A B C D E F
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

source, out = sys.argv[1], sys.argv[2]
width, height = (float(v) for v in sys.argv[3:5])
matrix = " ".join(sys.argv[5:11]).encode()
with pikepdf.open(source) as pdf:
    made = pikepdf.new()
    for page in pdf.pages:
        content = b"".join(s.read_bytes() for s in page.obj.get("/Contents").wrap_in_array())
        resources = made.copy_foreign(pdf.make_indirect(page.obj.get("/Resources", Dictionary())))
        made.pages.append(pikepdf.Page(made.make_indirect(Dictionary(
            Type=Name.Page, MediaBox=Array([0, 0, width, height]), Resources=resources,
            Contents=made.make_stream(b"q " + matrix + b" cm\n" + content + b"\nQ\n")))))
    made.save(out)
