#!/usr/bin/python3
"""Fixtures of the embed-font fix, written by pikepdf into the folder given as the first
argument. Each file has one page; the texts are set at 24 points in fonts of DejaVuSans
(installed by fonts-dejavu-core), programs made by fontTools
(tests/visitors/output/font_fixture_programs.py); the fonts that are not embedded carry the
installed program's widths:

  em-tt            DejaVuSans, TrueType, /WinAnsiEncoding, not embedded; texts "Hello", "World"
  em-two           two font dictionaries of DejaVuSans, not embedded: F1 shows "Held", F2 "own"
  em-complete      DejaVuSans, TrueType embedded completely (/FontFile2), text "Hello"
  em-cid2          Type 0 DejaVuSans over an embedded CIDFontType2 (Identity-H), text "Hello"
  em-other-name    QzvNoSuchFont, TrueType, not embedded (no installed font of that name)
  em-type3         a Type 3 font of boxes
  em-restricted    QzvRestricted, TrueType, not embedded; the installed program (in fonts/, below)
                   has OS/2 fsType 0x0002 (restricted licence embedding)
  em-type1-codes   QzvType1Sans, Type 1, not embedded (a descriptor, widths 667), WinAnsiEncoding
                   with Differences 200 /A 201 /B; the text shows the codes 65 200 201 ("AAB")

and the installed-font folder fonts/ with QzvRestricted.ttf, a DejaVuSans subset made by
fontTools and renamed (family "Qzv Restricted", PostScript name QzvRestricted), and
QzvType1Sans.t1 with its AFM: NimbusSans-Regular of fonts-urw-base35 (a Type 1 program) renamed
in its clear-text part, so that only the Type 1 program answers to the name.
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
DEJAVU_FULL = open(programs.DEJAVU, "rb").read()


def document(name, fonts, content):
    pdf = pikepdf.new()
    programs.new_page(pdf, content, {key: make(pdf) for key, make in fonts.items()})
    pdf.save(os.path.join(folder, name))


def tt(name="DejaVuSans", program=None):
    """Without a program: not embedded, with the installed program's widths, so that a viewer
    draws the installed font unscaled."""
    def make(pdf):
        font = programs.truetype_font(pdf, program or DEJAVU_FULL,
                                      encoding=Name.WinAnsiEncoding, name=name)
        if program is None:
            del font.FontDescriptor["/FontFile2"]
        return font
    return make


def show(key, text, y=40):
    return programs.show_text(key, text.encode("latin-1"), y=y)


document("em-tt.pdf", {"/F1": tt()}, show("F1", "Hello") + show("F1", "World", 70))
document("em-two.pdf", {"/F1": tt(), "/F2": tt()}, show("F1", "Held") + show("F2", "own", 70))
document("em-complete.pdf", {"/F1": tt(program=DEJAVU_FULL)}, show("F1", "Hello"))
subset = programs.truetype_program()
glyphs = programs.cid_glyphs(subset, programs.TEXT)
document("em-cid2.pdf", {"/F1": lambda pdf: programs.type0_font(pdf, subset, False, "DejaVuSans")},
         b"BT /F1 24 Tf 10 40 Td <%s> Tj ET\n" % b"".join(b"%04X" % g for g in glyphs))
document("em-other-name.pdf", {"/F1": tt("QzvNoSuchFont")}, show("F1", "Hello"))
document("em-type3.pdf", {"/F1": lambda pdf: programs.type3_font(pdf, pikepdf.Dictionary(
    Type=Name.Encoding, Differences=[72, Name.H, 101, Name.e, 108, Name.l, 111, Name.o]))},
    show("F1", "Hello"))


os.makedirs(os.path.join(folder, "fonts"), exist_ok=True)
restricted = TTFont(io.BytesIO(programs.truetype_program(fs_type=2)))
for record in list(restricted["name"].names):
    if record.nameID in (1, 3, 4, 6, 16):
        restricted["name"].removeNames(nameID=record.nameID)
for name_id, text in ((1, "Qzv Restricted"), (4, "Qzv Restricted"), (6, "QzvRestricted")):
    restricted["name"].setName(text, name_id, 3, 1, 0x409)
    restricted["name"].setName(text, name_id, 1, 0, 0)
assert restricted["OS/2"].fsType == 2
restricted.save(os.path.join(folder, "fonts", "QzvRestricted.ttf"))
document("em-restricted.pdf", {"/F1": tt("QzvRestricted")}, show("F1", "Hello"))


def type1_codes(pdf):
    font = programs.type1_font(pdf, name="QzvType1Sans", encoding=pikepdf.Dictionary(
        Type=Name.Encoding, BaseEncoding=Name.WinAnsiEncoding, Differences=[200, Name.A, Name.B]))
    font.FirstChar, font.LastChar, font.Widths = 32, 255, [667] * 224
    font.FontDescriptor = programs.descriptor(pdf, "QzvType1Sans", 32)
    return font


URW = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular"
program = open(URW + ".t1", "rb").read()
clear = program.index(b"eexec")
with open(os.path.join(folder, "fonts", "QzvType1Sans.t1"), "wb") as out:
    out.write(program[:clear].replace(b"NimbusSans-Regular", b"QzvType1Sans") + program[clear:])
with open(URW + ".afm", "rb") as afm, \
        open(os.path.join(folder, "fonts", "QzvType1Sans.afm"), "wb") as out:
    out.write(afm.read().replace(b"NimbusSans-Regular", b"QzvType1Sans"))
document("em-type1-codes.pdf", {"/F1": type1_codes}, programs.show_text("F1", bytes([65, 200, 201])))
