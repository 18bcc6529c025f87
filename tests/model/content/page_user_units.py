#!/usr/bin/env python3
"""Prints "<file number> <page number> <unit>" for every page with a /UserUnit other than 1, of
the files named one per line on standard input (numbered from 0, pages from 0), as pikepdf reads
them: pdfinfo reports page sizes without the user unit. Files pikepdf cannot open are passed
over."""
import sys

import pikepdf

for number, line in enumerate(sys.stdin):
    path = line.rstrip("\n")
    try:
        with pikepdf.open(path) as pdf:
            for index, page in enumerate(pdf.pages):
                unit = page.obj.get("/UserUnit")
                if unit is None:
                    continue
                try:
                    value = float(unit)  # reals come as Decimal
                except (TypeError, ValueError):  # not a number: no unit
                    continue
                if value != 1:
                    print(number, index, value)
    except Exception:  # a damaged file: its pages keep unit 1 here
        pass
