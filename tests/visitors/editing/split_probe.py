#!/usr/bin/env python3
"""Prints what two readers other than ours see of the texts of a PDF's first page.

First mutool trace: one line per glyph, in drawing order, with the kind of its operation
(fill_text, stroke_text, clip_text...), its font, rendering matrix and its origin in page space
rounded to 0.01.
Then pikepdf: one line per text-showing operator (Tj, TJ, ', ") of the page's content, then of
each form the page uses (in the order of their names), with the codes it shows in hex. With
--per-glyph, an operator showing n codes prints as n lines of one code each (two bytes a code in
a Type 0 font, one otherwise): what the page holds once every text is split into characters.

Usage: split_probe.py FILE [--per-glyph]
"""
import re
import subprocess
import sys

import pikepdf

path = sys.argv[1]
per_glyph = "--per-glyph" in sys.argv[2:]

trace = subprocess.run(["mutool", "trace", path, "1"], check=True, capture_output=True,
                       text=True, errors="replace").stdout
op = None
head = None
for line in trace.splitlines():
    line = line.strip()
    opened = re.match(r"<(\w+_text)\b", line)
    if opened:
        op = opened.group(1)
        continue
    if re.match(r"</\w+_text>", line):
        op = None
        continue
    span = re.match(r'<span font="([^"]*)".*trm="([^"]*)"', line)
    if span and op:
        head = "%s %s trm=%s" % (op, span.group(1), span.group(2))
        continue
    glyph = re.match(r'<g .*glyph="([^"]*)" x="([^"]*)" y="([^"]*)"', line)
    if glyph and op:
        print("%s : %s@%.2f,%.2f" % (head, glyph.group(1), float(glyph.group(2)),
                                     float(glyph.group(3))))

pdf = pikepdf.open(path)
page = pdf.pages[0]


def shows(owner, label):
    fonts = owner.get("/Resources", {}).get("/Font", {})
    width = 1
    for operands, operator in pikepdf.parse_content_stream(owner):
        name = str(operator)
        if name == "Tf":
            font = fonts.get(str(operands[0]))
            width = 2 if font is not None and font.get("/Subtype") == "/Type0" else 1
            continue
        if name not in ("Tj", "TJ", "'", '"'):
            continue
        items = operands[0] if name == "TJ" else operands[-1:]
        codes = b"".join(bytes(item) for item in items if isinstance(item, pikepdf.String))
        pieces = [codes[i:i + width] for i in range(0, len(codes), width)] if per_glyph \
            else [codes]
        for piece in pieces:
            print("show %s %s" % (label, piece.hex()))


shows(page.obj, "page")
xobjects = page.obj.get("/Resources", {}).get("/XObject", {})
for number, key in enumerate(sorted(xobjects.keys())):
    if xobjects[key].get("/Subtype") == "/Form":
        shows(xobjects[key], "form%d" % number)
