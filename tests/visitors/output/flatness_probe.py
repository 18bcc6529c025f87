#!/usr/bin/env python3
"""Prints the operands of every flatness operator (i) of a file's first page content, in order,
and the flatness of each ExtGState FL, read with pikepdf, one value a line.

Usage: flatness_probe.py FILE
"""
import sys

import pikepdf

pdf = pikepdf.open(sys.argv[1])
for operands, operator in pikepdf.parse_content_stream(pdf.pages[0]):
    if str(operator) == "i":
        print("%g" % float(operands[0]))
    elif str(operator) == "gs":
        state = pdf.pages[0].Resources.ExtGState[operands[0]]
        if "/FL" in state:
            print("%g" % float(state.FL))
