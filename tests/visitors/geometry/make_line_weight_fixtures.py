#!/usr/bin/env python3
"""Writes the fixtures of the line-weight normalising tests into a folder (argument 1) with
pikepdf, a writer other than ours: a stroked line in a space stretched twice in x, the same in a
uniformly scaled space, a filled rectangle in the stretched space, and the page the first is
expected to become (the points mapped, the width 20 |(2, 1)| / sqrt(2) = 10 sqrt(10)).

Usage: make_line_weight_fixtures.py OUT_FOLDER
"""
import math
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, contents):
    pdf = pikepdf.new()
    for content in contents:
        pdf.pages.append(pikepdf.Page(Dictionary(
            Type=Name.Page, MediaBox=Array([0, 0, 200, 200]), Resources=Dictionary(),
            Contents=pdf.make_stream(content))))
    pdf.save(os.path.join(OUT, name))


write("weights.pdf", [b"q 2 0 0 1 0 0 cm 20 w 10 10 m 50 50 l S Q\n",
                      b"q 2 0 0 2 0 0 cm 20 w 10 10 m 50 50 l S Q\n",
                      b"q 2 0 0 1 0 0 cm 10 10 40 40 re f Q\n"])
write("weights-expected.pdf", [b"q %.6f w 20 10 m 100 50 l S Q\n" % (10 * math.sqrt(10))])
