#!/usr/bin/python3
"""glyph_boxes.pdf, written by pikepdf into the folder given as the first argument: one page
whose resources hold simple fonts, each used by a text of the page.

  /F1 Helvetica, /F2 Times-Bold, /F3 Courier, /F4 Symbol, /F5 ZapfDingbats, /F6 Helvetica-Oblique:
      named only (no descriptor, no Widths, no program), as the standard fonts are usually given;
  /F7 Helvetica named only with Widths (T at 1222, twice its standard width);
  /F8 Helvetica named only whose Differences give T the name /nosuchglyph and g the name /Eacute;
  /F9 Helvetica with a descriptor whose FontBBox is [-100 -200 1000 900] (not embedded);
  /F10 Helvetica with a descriptor whose FontBBox is [0 0 0 0] (not embedded);
  /F11 DejaVuSans embedded (FontFile2), with the widths of its program.

Usage: make_glyph_box_fixture.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "visitors",
                                "output"))
import font_fixture_programs as programs  # noqa: E402

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

pdf = pikepdf.new()


def named(name):
    return pdf.make_indirect(pikepdf.Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                                BaseFont=Name("/" + name)))


def described(box):
    font = named("Helvetica")
    font.FontDescriptor = pdf.make_indirect(pikepdf.Dictionary(
        Type=Name.FontDescriptor, FontName=Name.Helvetica, Flags=32, FontBBox=box,
        ItalicAngle=0, Ascent=718, Descent=-207, CapHeight=718, StemV=88))
    return font


widened = named("Helvetica")
widened.FirstChar = 84
widened.LastChar = 84
widened.Widths = [1222]
renamed = named("Helvetica")
renamed.Encoding = pikepdf.Dictionary(Type=Name.Encoding, BaseEncoding=Name.WinAnsiEncoding,
                                      Differences=[84, Name.nosuchglyph, 103, Name.Eacute])

fonts = {
    "/F1": named("Helvetica"),
    "/F2": named("Times-Bold"),
    "/F3": named("Courier"),
    "/F4": named("Symbol"),
    "/F5": named("ZapfDingbats"),
    "/F6": named("Helvetica-Oblique"),
    "/F7": widened,
    "/F8": renamed,
    "/F9": described([-100, -200, 1000, 900]),
    "/F10": described([0, 0, 0, 0]),
    "/F11": programs.truetype_font(pdf, open(DEJAVU, "rb").read()),
}
content = b"".join(programs.show_text(key[1:], b"Tgjp", y=10 + 8 * i, size=6)
                   for i, key in enumerate(fonts))
programs.new_page(pdf, content, fonts)
pdf.save(os.path.join(sys.argv[1], "glyph_boxes.pdf"))
