#!/usr/bin/python3
"""Fixtures of the glyph-set removal, written by pikepdf into the folder given as the first
argument; pages are 300 x 100 points and show "Hello":

  charset     a Type 1 subset "ABCDEF+NimbusSans-Regular" (a fontTools subset, embedded as
              OpenType) whose descriptor has a CharSet, shown by five texts; a TrueType font
              and a Type 3 font shown once each
  cidset      a Type 0 font over a CIDFontType2 DejaVuSans whose descriptor has a CIDSet
  none        the Type 1 font of charset without CharSet
"""
import os
import sys

import pikepdf
from pikepdf import Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "output"))
import font_fixture_programs as programs  # noqa: E402

folder = sys.argv[1]
HELLO = programs.TEXT.encode("latin-1")
WINANSI = Name.WinAnsiEncoding


def type1(pdf, charset):
    font = programs.type1_font(pdf, programs.cff_opentype_program(), encoding=WINANSI,
                               name="ABCDEF+NimbusSans-Regular")
    if charset:
        font.FontDescriptor.CharSet = pikepdf.String("/H/e/l/o")
    return font


def charset_file(name, charset):
    pdf = pikepdf.new()
    content = b"".join(programs.show_text("F1", HELLO, y=5 + 18 * i, size=12) for i in range(5))
    content += programs.show_text("F2", HELLO, x=150, y=10, size=12)
    content += programs.show_text("F3", HELLO, x=150, y=50, size=12)
    programs.new_page(pdf, content, {
        "/F1": type1(pdf, charset),
        "/F2": programs.truetype_font(pdf, programs.truetype_program(), encoding=WINANSI,
                                      name="ABCDEF+DejaVuSans"),
        "/F3": programs.type3_font(pdf, pikepdf.Dictionary(
            Type=Name.Encoding, Differences=[72, Name.H, 101, Name.e, 108, Name.l, 111, Name.o]))})
    pdf.save(os.path.join(folder, name))


charset_file("charset.pdf", True)
charset_file("none.pdf", False)

pdf = pikepdf.new()
program = programs.truetype_program()
font = programs.type0_font(pdf, program, False, "ABCDEF+DejaVuSans")
font.DescendantFonts[0].FontDescriptor.CIDSet = pdf.make_stream(b"\xff\xff")
glyphs = programs.cid_glyphs(program, programs.TEXT)
programs.new_page(pdf, b"BT /F1 24 Tf 10 40 Td <%s> Tj ET\n" %
                  b"".join(b"%04X" % g for g in glyphs), {"/F1": font})
pdf.save(os.path.join(folder, "cidset.pdf"))
