#!/usr/bin/python3
"""Fixtures of the font type and embedding visitors, written by pikepdf into the folder given as
the first argument. Every file has one page showing "Hello" in the font F1 (font programs are
subsets made by fontTools, tests/visitors/output/font_fixture_programs.py):

  type1-std         Helvetica, Type 1, not embedded
  type1-otf         NimbusSans-Regular, Type 1 embedded as /FontFile3 /OpenType
  mm                a /MMType1 font, not embedded
  type3             a Type 3 font of boxes
  tt                ABCDEF+DejaVuSans, TrueType embedded as /FontFile2
  tt-two-tags       the same program named ABCDEF+GHIJKL+DejaVuSans
  tt-lower-tag      the same program named ABCdEF+DejaVuSans
  tt-otf            DejaVuSans, TrueType embedded as /FontFile3 /OpenType
  tt-unembedded     DejaVuSans, TrueType, not embedded
  cid0              Type 0 over a CIDFontType0 (Noto Sans CJK, /FontFile3 /OpenType)
  cid2              Type 0 over a CIDFontType2 (DejaVuSans, /FontFile2)
  cid2-unembedded   Type 0 over a CIDFontType2 without font file
  cid-other         Type 0 whose descendant's /Subtype is /CIDFontType1
  twice             tt's font shown by two texts and one clipping text (Tr 7) that clips a
                    rectangle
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


def save(pdf, name):
    pdf.save(os.path.join(folder, name))


def one_font(name, make, content=None):
    pdf = pikepdf.new()
    font = make(pdf)
    programs.new_page(pdf, content or programs.show_text("F1", HELLO), {"/F1": font})
    save(pdf, name)


def cid_text(glyphs):
    return b"BT /F1 24 Tf 10 40 Td <%s> Tj ET\n" % b"".join(b"%04X" % g for g in glyphs)


tt_program = programs.truetype_program()


def tt(name, opentype=False, program=tt_program):
    return lambda pdf: programs.truetype_font(pdf, program, encoding=WINANSI, name=name,
                                              opentype=opentype)


one_font("type1-std.pdf", lambda pdf: programs.type1_font(pdf, None, encoding=WINANSI,
                                                          name="Helvetica"))
one_font("type1-otf.pdf", lambda pdf: programs.type1_font(
    pdf, programs.cff_opentype_program(), encoding=WINANSI))


def mm(pdf):
    font = programs.type1_font(pdf, None, encoding=WINANSI, name="MyriadMM_400_600_")
    font.Subtype = Name.MMType1
    return font


one_font("mm.pdf", mm)
one_font("type3.pdf", lambda pdf: programs.type3_font(pdf, pikepdf.Dictionary(
    Type=Name.Encoding, Differences=[72, Name.H, 101, Name.e, 108, Name.l, 111, Name.o])))
one_font("tt.pdf", tt("ABCDEF+DejaVuSans"))
one_font("tt-two-tags.pdf", tt("ABCDEF+GHIJKL+DejaVuSans"))
one_font("tt-lower-tag.pdf", tt("ABCdEF+DejaVuSans"))
one_font("tt-otf.pdf", tt("DejaVuSans", opentype=True))
one_font("tt-unembedded.pdf", tt("DejaVuSans", program=None))

cjk = programs.cid_opentype_program()
one_font("cid0.pdf", lambda pdf: programs.type0_font(pdf, cjk, True, "NotoSansCJKjp-Regular"),
         cid_text(programs.cid_glyphs(cjk, "日本")))
dejavu_glyphs = programs.cid_glyphs(tt_program, programs.TEXT)
one_font("cid2.pdf", lambda pdf: programs.type0_font(pdf, tt_program, False, "DejaVuSans"),
         cid_text(dejavu_glyphs))


def cid2_unembedded(pdf):
    font = programs.type0_font(pdf, tt_program, False, "DejaVuSans")
    del font.DescendantFonts[0].FontDescriptor["/FontFile2"]
    return font


one_font("cid2-unembedded.pdf", cid2_unembedded, cid_text(dejavu_glyphs))


def cid_other(pdf):
    font = programs.type0_font(pdf, tt_program, False, "DejaVuSans")
    font.DescendantFonts[0].Subtype = Name("/CIDFontType1")
    return font


one_font("cid-other.pdf", cid_other, cid_text(dejavu_glyphs))

twice = (programs.show_text("F1", HELLO) + programs.show_text("F1", HELLO, y=70) +
         b"BT 7 Tr /F1 24 Tf 150 40 Td <%s> Tj ET 0 0 300 100 re f\n" % HELLO.hex().encode())
one_font("twice.pdf", tt("ABCDEF+DejaVuSans"), twice)
