#!/usr/bin/python3
"""Writes graphics.pdf into the folder given, with pikepdf: page 1 holds a filled rectangle
(0, 0)-(2, 1) under the cm (1 0 0 1 5 5) and a filled triangle (20, 30), (24, 30), (22, 36);
page 2 a filled square from (0.1, 0) of side 10, page 3 one from (0, 0)."""
import sys

import pikepdf

CONTENTS = [
    b"q 1 0 0 1 5 5 cm 0 0 2 1 re f Q\n20 30 m 24 30 l 22 36 l f\n",
    b"0.1 0 10 10 re f\n",
    b"0 0 10 10 re f\n",
]

pdf = pikepdf.new()
for content in CONTENTS:
    page = pdf.add_blank_page(page_size=(100, 100))
    page.obj.Contents = pdf.make_indirect(pikepdf.Stream(pdf, content))
pdf.save(sys.argv[1] + "/graphics.pdf")
