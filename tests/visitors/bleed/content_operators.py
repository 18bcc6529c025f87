#!/usr/bin/env python3
"""Prints the operators that draw a PDF file's first page as pikepdf's content parser reads
them, one per line: the depth of the content (0 the page, 1 a form it draws, and so on), the
operands (numbers to four decimals) and the operator. A form is printed where a Do draws it, so
that a form written back under another name reads the same; the name of a Do is left out.

Usage: content_operators.py FILE
"""
import sys

import pikepdf

MAX_DEPTH = 8


def operand(value):
    if isinstance(value, (int, float)) or type(value).__name__ == "Decimal":
        text = "%.4f" % float(value)
        return text.rstrip("0").rstrip(".") if "." in text else text
    return str(value)


def operators(stream, resources, depth):
    xobjects = resources.get("/XObject", {}) if resources is not None else {}
    for operands, operator in pikepdf.parse_content_stream(stream):
        op = str(operator)
        if op == "Do":
            print("%d Do" % depth)
            form = xobjects.get(str(operands[0]))
            if form is not None and form.get("/Subtype") == "/Form" and depth < MAX_DEPTH:
                operators(form, form.get("/Resources", resources), depth + 1)
            continue
        print(" ".join([str(depth)] + [operand(o) for o in operands] + [op]))


pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
operators(page, page.Resources, 0)
