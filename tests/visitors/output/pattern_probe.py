#!/usr/bin/env python3
"""Prints, for each pattern a page's content paints with (scn and SCN operands, in order), the
pattern's object number and its ExtGState's OP and op ("-" when absent), read with pikepdf.

Usage: pattern_probe.py FILE PAGE_INDEX
"""
import sys

import pikepdf

pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[int(sys.argv[2])]
for operands, operator in pikepdf.parse_content_stream(page):
    if str(operator) in ("scn", "SCN") and operands and isinstance(operands[-1], pikepdf.Name):
        pattern = page.Resources.Pattern[operands[-1]]
        state = pattern.get("/ExtGState", pikepdf.Dictionary())
        values = [str(bool(state[key])) if key in state else "-" for key in ("/OP", "/op")]
        print(pattern.objgen[0], *values)
