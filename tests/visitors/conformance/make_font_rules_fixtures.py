#!/usr/bin/python3
"""Fixtures of the font encoding, ToUnicode, licence and OpenType-stripping rules, written by
pikepdf into the folder given as the first argument; the font programs are fontTools subsets of
DejaVuSans, NimbusSans and Noto Sans CJK (tests/visitors/output/font_fixture_programs.py).

enc-*.pdf      "Hello" in one TrueType font F1:
  enc-sym-two       symbolic, no /Encoding, cmap subtables (1,0) and (3,0)
  enc-diff          nonsymbolic, WinAnsiEncoding with /Differences [72 /H], a (3,1) cmap
  enc-diff-odd      the same naming /H as /zzqqx (not in the glyph list)
  enc-diff-mac      the same /Differences over a program with a (1,0) cmap only
  enc-winansi       nonsymbolic, /WinAnsiEncoding
tu-*.pdf       "Hello" in one font F1, for the ToUnicode rules:
  tu-tt-winansi     nonsymbolic TrueType, /WinAnsiEncoding, no ToUnicode
  tu-tt-diff        nonsymbolic TrueType, WinAnsiEncoding with /Differences, no ToUnicode
  tu-type1-diff     Type 1 (OpenType CFF program) with /Differences of standard names, none
  tu-type1-oddname  Type 1 with /Differences naming /H as /zzqqx (no Unicode value), none
  tu-type3-diff     Type 3 with /Differences of standard names, none
  tu-sym-gaps       symbolic TrueType, ToUnicode H -> U+FEFF, e -> e, nothing for l and o
  tu-sym-full       symbolic TrueType, ToUnicode for every code
  tu-sym-none       symbolic TrueType without ToUnicode
  tu-type0          Type 0 Identity-H over CIDFontType2, no ToUnicode
  tu-type0-japan1   the same with the CIDFont's CIDSystemInfo naming Adobe-Japan1
lic-*.pdf      "Hello" in a TrueType font whose program's OS/2 fsType is the number given
               (lic-0100-subset: the same with a subset tag on its name; lic-0004-unembedded: the
               name of an installed font, not embedded)
strip-*.pdf    fonts embedded as /FontFile3 /OpenType:
  strip-cff         Type 1 over a NimbusSans CFF OpenType program, fsType 0, shown by two texts
  strip-cff-0100    the same with fsType 0x0100
  strip-tt          TrueType over a DejaVuSans OpenType program with TrueType outlines
  strip-cid         Type 0 Identity-H over CIDFontType0, a Noto CJK CID-keyed CFF program
  strip-type0-named Type 0 Identity-H over CIDFontType0, a name-keyed NimbusSans program
  strip-none        TrueType embedded as /FontFile2: nothing to strip
"""
import os
import sys

import pikepdf
from pikepdf import Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "output"))
import font_fixture_programs as programs  # noqa: E402

folder = sys.argv[1]
HELLO = programs.TEXT.encode("latin-1")


def document(name, fonts, content=None):
    pdf = pikepdf.new()
    made = {key: make(pdf) for key, make in fonts.items()}
    programs.new_page(pdf, content or programs.show_text("F1", HELLO), made)
    pdf.save(os.path.join(folder, name))


def one_font(name, make, content=None):
    document(name, {"/F1": make}, content)


def winansi_diff(names=((72, "/H"),)):
    differences = []
    for code, glyph in names:
        differences += [code, Name(glyph)]
    return pikepdf.Dictionary(BaseEncoding=Name.WinAnsiEncoding, Differences=differences)


UNICODE = programs.truetype_program(((3, 1),))
SYM_ONE = programs.truetype_program(((3, 0),))
SYM_TWO = programs.truetype_program(((1, 0), (3, 0)))
CFF = programs.cff_opentype_program()

one_font("enc-sym-two.pdf", lambda p: programs.truetype_font(p, SYM_TWO, 4))
one_font("enc-diff.pdf", lambda p: programs.truetype_font(p, UNICODE, 32, winansi_diff()))
one_font("enc-diff-odd.pdf",
         lambda p: programs.truetype_font(p, UNICODE, 32, winansi_diff(((72, "/zzqqx"),))))
MAC_ONE = programs.truetype_program(((1, 0),))
one_font("enc-diff-mac.pdf", lambda p: programs.truetype_font(p, MAC_ONE, 32, winansi_diff()))
one_font("enc-winansi.pdf",
         lambda p: programs.truetype_font(p, UNICODE, 32, Name.WinAnsiEncoding))

one_font("tu-tt-winansi.pdf",
         lambda p: programs.truetype_font(p, UNICODE, 32, Name.WinAnsiEncoding))
one_font("tu-tt-diff.pdf", lambda p: programs.truetype_font(p, UNICODE, 32, winansi_diff()))
one_font("tu-type1-diff.pdf", lambda p: programs.type1_font(p, CFF, winansi_diff()))
one_font("tu-type1-oddname.pdf",
         lambda p: programs.type1_font(p, CFF, winansi_diff(((72, "/zzqqx"),))))
one_font("tu-type3-diff.pdf", lambda p: programs.type3_font(
    p, pikepdf.Dictionary(Differences=[72, Name.H, 101, Name.e, 108, Name.l, 111, Name.o])))
one_font("tu-sym-gaps.pdf", lambda p: programs.truetype_font(
    p, SYM_ONE, 4, to_unicode=programs.to_unicode_cmap({0x48: [0xFEFF], 0x65: [0x65]})))
one_font("tu-sym-full.pdf", lambda p: programs.truetype_font(
    p, SYM_ONE, 4, to_unicode=programs.to_unicode_cmap({c: [c] for c in HELLO})))
one_font("tu-sym-none.pdf", lambda p: programs.truetype_font(p, SYM_ONE, 4))
IDENTITY = programs.truetype_program(((3, 1),))
document("tu-type0.pdf", {"/F1": lambda p: programs.type0_font(p, IDENTITY, False, "DejaVuSans")},
         programs.show_text("F1", b"".join(
             g.to_bytes(2, "big") for g in programs.cid_glyphs(IDENTITY, programs.TEXT))))

def with_ordering(font, ordering):
    font.DescendantFonts[0].CIDSystemInfo.Ordering = pikepdf.String(ordering)
    return font


document("tu-type0-japan1.pdf",
         {"/F1": lambda p: with_ordering(programs.type0_font(p, IDENTITY, False, "DejaVuSans"),
                                         "Japan1")},
         programs.show_text("F1", b"".join(
             g.to_bytes(2, "big") for g in programs.cid_glyphs(IDENTITY, programs.TEXT))))

for fs_type in (0x0000, 0x0002, 0x0004, 0x000C, 0x0100, 0x0200):
    program = programs.truetype_program(((3, 1),), fs_type=fs_type)
    one_font("lic-%04X.pdf" % fs_type,
             lambda p, program=program: programs.truetype_font(p, program, 32,
                                                               Name.WinAnsiEncoding))
SUBSET_0100 = programs.truetype_program(((3, 1),), fs_type=0x0100)
one_font("lic-0100-subset.pdf", lambda p: programs.truetype_font(
    p, SUBSET_0100, 32, Name.WinAnsiEncoding, name="ABCDEF+DejaVuSans"))

one_font("strip-cff.pdf", lambda p: programs.type1_font(p, CFF, Name.WinAnsiEncoding),
         programs.show_text("F1", HELLO) + programs.show_text("F1", b"He", y=70))
one_font("strip-cff-0100.pdf", lambda p: programs.type1_font(
    p, programs.cff_opentype_program(fs_type=0x0100), Name.WinAnsiEncoding))
one_font("strip-tt.pdf", lambda p: programs.truetype_font(p, UNICODE, 32, Name.WinAnsiEncoding,
                                                          opentype=True))
CID = programs.cid_opentype_program()
document("strip-cid.pdf", {"/F1": lambda p: programs.type0_font(p, CID, True, "NotoSansCJKjp")},
         programs.show_text("F1", b"".join(
             g.to_bytes(2, "big") for g in programs.cid_glyphs(CID, "日本"))))
document("strip-type0-named.pdf",
         {"/F1": lambda p: programs.type0_font(p, CFF, True, "NimbusSans-Regular")},
         programs.show_text("F1", b"".join(
             g.to_bytes(2, "big") for g in programs.cid_glyphs(CFF, programs.TEXT))))
one_font("strip-none.pdf",
         lambda p: programs.truetype_font(p, UNICODE, 32, Name.WinAnsiEncoding))
