#!/usr/bin/python3
"""Fixtures of the x-height select and check, written by pikepdf into the folder given as the
first argument. Each file has one page with one text in the TrueType font F1, a DejaVuSans
subset of "Hellox" made by fontTools (embedded unless said). expected.txt lists, per file, the
x-height on the page in points as worked out here from the descriptor's XHeight or the glyph
box of "x" that fontTools reads, or "none" when the font gives none:

  desc-8       descriptor XHeight 500, 8 pt: 4.0
  desc-8012    the same at 8.012 pt: 4.006
  desc-64      the same at 6.4 pt: 3.2
  glyph        no XHeight: the box height of "x", 24 pt
  glyph-rot    the same text turned by 90 degrees
  glyph-scaled the same text under a 2 x 0.5 cm: the height shrinks by half
  flat         the text matrix 0 0 0 1: no baseline
  type3        a Type 3 font: no descriptor, no program
"""
import io
import os
import sys

import pikepdf
from fontTools.ttLib import TTFont
from pikepdf import Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "output"))
import font_fixture_programs as programs  # noqa: E402

folder = sys.argv[1]
program = programs.truetype_program(text="Hellox")
font = TTFont(io.BytesIO(program))
x_glyph = font["glyf"][font.getBestCmap()[ord("x")]]
x_height = (x_glyph.yMax - x_glyph.yMin) * 1000.0 / font["head"].unitsPerEm
expected = {}


def write(name, content, x_height_entry=None, make_font=None, value=None):
    pdf = pikepdf.new()
    if make_font:
        f1 = make_font(pdf)
    else:
        f1 = programs.truetype_font(pdf, program, encoding=Name.WinAnsiEncoding,
                                    name="ABCDEF+DejaVuSans")
        if x_height_entry is not None:
            f1.FontDescriptor.XHeight = x_height_entry
    programs.new_page(pdf, content, {"/F1": f1})
    pdf.save(os.path.join(folder, name + ".pdf"))
    expected[name] = value


def text(size, matrix=b"1 0 0 1 10 40", before=b""):
    return before + b"BT /F1 %s Tf %s Tm (Hellox) Tj ET\n" % (size, matrix)


write("desc-8", text(b"8"), 500, value=500 * 8 / 1000.0)
write("desc-8012", text(b"8.012"), 500, value=500 * 8.012 / 1000.0)
write("desc-64", text(b"6.4"), 500, value=500 * 6.4 / 1000.0)
write("glyph", text(b"24"), value=x_height * 24 / 1000.0)
write("glyph-rot", text(b"24", b"0 1 -1 0 150 10"), value=x_height * 24 / 1000.0)
write("glyph-scaled", text(b"24", before=b"2 0 0 0.5 0 0 cm "), value=x_height * 12 / 1000.0)
write("flat", text(b"24", b"0 0 0 1 10 40"), value=None)
write("type3", text(b"24"), make_font=lambda pdf: programs.type3_font(pdf, pikepdf.Dictionary(
    Type=Name.Encoding, Differences=[72, Name.H, 101, Name.e, 108, Name.l, 111, Name.o,
                                     120, Name.x])), value=None)

with open(os.path.join(folder, "expected.txt"), "w") as out:
    for name, value in expected.items():
        out.write("%s %s\n" % (name, "none" if value is None else "%.6f" % value))
