#!/usr/bin/env python3
"""Prints what pikepdf and fontTools find in the font F1 of the first page of a PDF.

Arguments: the PDF, the font program it was made from. One line per fact:
  file KEY SUBTYPE   the descriptor's font-file key and the stream's Subtype (or -)
  sections add up|...          FontFile: Length1 to Length3 against the data
  same program|cff|different   how the embedded data compares with the program
  widths OK|n mismatches       simple fonts: Widths against the program's advances
"""
import sys

import pikepdf
from fontTools.ttLib import TTFont

pdf = pikepdf.open(sys.argv[1])
program_path = sys.argv[2]
font = pdf.pages[0].Resources.Font.F1
if font.Subtype == "/Type0":
    font = font.DescendantFonts[0]
descriptor = font.FontDescriptor
program = open(program_path, "rb").read()
for key in ("/FontFile", "/FontFile2", "/FontFile3"):
    if key in descriptor:
        stream = descriptor[key]
        print("file", key[1:], str(stream.get("/Subtype", "-")).lstrip("/"))
        data = stream.read_bytes()
        if key == "/FontFile":
            lengths = [int(stream.get(k, -1)) for k in ("/Length1", "/Length2", "/Length3")]
            print("sections", "add up" if sum(lengths) == len(data) and min(lengths) >= 0
                  else "do not add up %s of %d" % (lengths, len(data)))
        if data == program:
            print("same program")
        else:
            try:
                cff = TTFont(program_path).getTableData("CFF ")
            except Exception:
                cff = None
            print("same cff" if data == cff else "different")
        break
else:
    print("file none")

if "/Widths" in font and program_path.endswith((".ttf", ".otf")):
    tt = TTFont(program_path)
    scale = 1000.0 / tt["head"].unitsPerEm
    cmap = tt.getBestCmap()
    first = int(font.FirstChar)
    widths = [float(w) for w in font.Widths]
    bad = 0
    checked = 0
    for code in range(ord("A"), ord("z") + 1):
        glyph = cmap.get(code)
        if glyph is None or not first <= code < first + len(widths):
            continue
        checked += 1
        if abs(widths[code - first] - tt["hmtx"][glyph][0] * scale) > 0.5:
            bad += 1
    print("widths", "OK" if bad == 0 and checked > 0 else "%d of %d differ" % (bad, checked))
