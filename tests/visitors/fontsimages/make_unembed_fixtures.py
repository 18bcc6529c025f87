#!/usr/bin/python3
"""Fixtures of the un-embed fix, written by pikepdf into the folder given as the first argument.
Each file has one page showing "Hello" in F1 (DejaVuSans subsets made by fontTools,
tests/visitors/output/font_fixture_programs.py), at 24 points:

  ue-tt            ABCDEF+DejaVuSans, TrueType /FontFile2, /WinAnsiEncoding, two texts
  ue-nosystem      the same program named ABCDEF+QzvNoSuchFont
  ue-identity      Type 0 QzvNoSuchFont over an embedded CIDFontType2 (Adobe-Identity),
                   Identity-H
  ue-identity-installed  the same over DejaVuSans, installed under its name, every width the
                   default 1000
  ue-identity-widths     the same with /W giving each glyph the program's advance
  ue-unembedded    DejaVuSans, TrueType, not embedded
  ue-type3         a Type 3 font of boxes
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
HELLO = programs.TEXT.encode("latin-1")
program = programs.truetype_program()


def one_font(name, make, content):
    pdf = pikepdf.new()
    programs.new_page(pdf, content, {"/F1": make(pdf)})
    pdf.save(os.path.join(folder, name))


def tt(name, embedded=True):
    return lambda pdf: programs.truetype_font(pdf, program if embedded else None,
                                              encoding=Name.WinAnsiEncoding, name=name)


hello = programs.show_text("F1", HELLO)
one_font("ue-tt.pdf", tt("ABCDEF+DejaVuSans"), hello + programs.show_text("F1", HELLO, y=70))
one_font("ue-nosystem.pdf", tt("ABCDEF+QzvNoSuchFont"), hello)
glyphs = programs.cid_glyphs(program, programs.TEXT)
one_font("ue-identity.pdf", lambda pdf: programs.type0_font(pdf, program, False, "QzvNoSuchFont"),
         b"BT /F1 24 Tf 10 40 Td <%s> Tj ET\n" % b"".join(b"%04X" % g for g in glyphs))
one_font("ue-identity-installed.pdf",
         lambda pdf: programs.type0_font(pdf, program, False, "DejaVuSans"),
         b"BT /F1 24 Tf 10 40 Td <%s> Tj ET\n" % b"".join(b"%04X" % g for g in glyphs))


def with_widths(pdf):
    font = programs.type0_font(pdf, program, False, "DejaVuSans")
    loaded = TTFont(io.BytesIO(program))
    scale = 1000.0 / loaded["head"].unitsPerEm
    order = loaded.getGlyphOrder()
    widths = []
    for glyph in sorted(set(glyphs)):
        widths += [glyph, [round(loaded["hmtx"][order[glyph]][0] * scale)]]
    font.DescendantFonts[0].W = widths
    return font


one_font("ue-identity-widths.pdf", with_widths,
         b"BT /F1 24 Tf 10 40 Td <%s> Tj ET\n" % b"".join(b"%04X" % g for g in glyphs))
one_font("ue-unembedded.pdf", tt("DejaVuSans", embedded=False), hello)
one_font("ue-type3.pdf", lambda pdf: programs.type3_font(pdf, pikepdf.Dictionary(
    Type=Name.Encoding, Differences=[72, Name.H, 101, Name.e, 108, Name.l, 111, Name.o])), hello)
