#!/usr/bin/env python3
"""Prints, for each fill of the first page's content that paints with a pattern, in order, the
pattern's object number and its ExtGState's SM ("-" when absent), read with pikepdf; the fill
pattern follows scn and is saved and restored by q and Q.

Usage: smoothness_probe.py FILE
"""
import sys

import pikepdf

pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
current, saved = None, []
for operands, operator in pikepdf.parse_content_stream(page):
    op = str(operator)
    if op == "q":
        saved.append(current)
    elif op == "Q":
        current = saved.pop() if saved else None
    elif op in ("cs", "g", "rg", "k"):
        current = None
    elif op == "scn" and operands and isinstance(operands[-1], pikepdf.Name):
        current = page.Resources.Pattern[operands[-1]]
    elif op in ("f", "F", "f*", "B", "B*", "b", "b*") and current is not None:
        state = current.get("/ExtGState", pikepdf.Dictionary())
        print(current.objgen[0], float(state.SM) if "/SM" in state else "-")
