#!/usr/bin/env python3
"""Writes the fixtures of the split-in-characters tests into a folder (argument 1) with pikepdf,
a writer other than ours. The fonts are DejaVu Sans, embedded, with widths from fontTools.

split.pdf, one page:
  0. "ABC D" shown by a TJ array with a kerning number, character and word spacing;
  1. "Hi" under a turned and sheared text matrix, horizontal scaling and rise, filled and
     stroked;
  2. "X", one character;
  3. a form Fm1 showing "OK";
  4. "Waffle" in a Type 0 font (Identity-H, W array): two-byte codes;
  5. the clip "AB" (render mode 7) with a red rectangle painted through it.
clip.pdf: only the clip "AB" and the red rectangle of split.pdf.
missing-cmap.pdf: "Quiz" in a Type 0 font whose CMap no one has, then "Ok" in the simple font.
split-seed.pdf: a small file of texts, a clip text and a form in Helvetica, not embedded (the seed
  of the editing documents fuzz target).

Usage: make_split_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from fontTools.ttLib import TTFont
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

tt = TTFont(DEJAVU)
cmap = tt.getBestCmap()
hmtx = tt["hmtx"]
upem = tt["head"].unitsPerEm
with open(DEJAVU, "rb") as f:
    program = f.read()


def width(char):
    return round(hmtx[cmap[ord(char)]][0] * 1000 / upem)


def descriptor(pdf):
    return Dictionary(Type=Name.FontDescriptor, FontName=Name("/DejaVuSans"), Flags=32,
                      FontBBox=Array([-1021, -463, 1793, 1232]), ItalicAngle=0, Ascent=928,
                      Descent=-236, CapHeight=729, StemV=80,
                      FontFile2=pdf.make_stream(program))


def simple_font(pdf):
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.TrueType, BaseFont=Name("/DejaVuSans"), FirstChar=32,
        LastChar=126, Widths=Array([width(chr(c)) for c in range(32, 127)]),
        Encoding=Name.WinAnsiEncoding, FontDescriptor=descriptor(pdf)))


def type0_font(pdf, encoding):
    w = []
    for c in sorted(set("WaffleQuiz")):
        w += [tt.getGlyphID(cmap[ord(c)]), Array([width(c)])]
    descendant = Dictionary(
        Type=Name.Font, Subtype=Name.CIDFontType2, BaseFont=Name("/DejaVuSans"),
        CIDSystemInfo=Dictionary(Registry=pikepdf.String("Adobe"),
                                 Ordering=pikepdf.String("Identity"), Supplement=0),
        CIDToGIDMap=Name.Identity, W=Array(w), FontDescriptor=descriptor(pdf))
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/DejaVuSans"),
        Encoding=Name("/" + encoding), DescendantFonts=Array([pdf.make_indirect(descendant)])))


def glyphs(text):
    return "<" + "".join("%04X" % tt.getGlyphID(cmap[ord(c)]) for c in text) + ">"


def save(name, content, fonts, xobjects=None):
    pdf = pikepdf.new()
    font_dict = Dictionary()
    for key, make in fonts.items():
        font_dict[Name("/" + key)] = make(pdf)
    resources = Dictionary(Font=font_dict)
    if xobjects:
        resources.XObject = Dictionary({"/" + k: make(pdf, font_dict) for k, make in
                                        xobjects.items()})
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 300, 200]), Resources=resources,
                      Contents=pdf.make_stream(content.encode()))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


def form(pdf, fonts):
    return pdf.make_stream(b"BT /F1 16 Tf 230 40 Td (OK) Tj ET", Type=Name.XObject,
                           Subtype=Name.Form, BBox=Array([0, 0, 300, 200]),
                           Resources=Dictionary(Font=Dictionary(F1=fonts.F1)))


CLIP = "q BT /F1 60 Tf 7 Tr 150 20 Td (AB) Tj ET 1 0 0 rg 140 10 150 70 re f Q\n"
save("split.pdf",
     "q BT /F1 24 Tf 1.5 Tc 3 Tw 20 160 Td [(AB) -400 (C D)] TJ ET Q\n"
     "q 0 0 1 RG 0.6 w BT /F1 20 Tf 80 Tz 4 Ts 2 Tr 0.9 0.3 -0.2 0.95 30 110 Tm (Hi) Tj ET Q\n"
     "BT /F1 30 Tf 200 150 Td (X) Tj ET\n"
     "q /Fm1 Do Q\n"
     "BT /F2 18 Tf 120 110 Td %s Tj ET\n" % glyphs("Waffle") + CLIP,
     {"F1": simple_font, "F2": lambda pdf: type0_font(pdf, "Identity-H")}, {"Fm1": form})
save("clip.pdf", CLIP, {"F1": simple_font})
save("missing-cmap.pdf",
     "BT /F2 18 Tf 20 100 Td %s Tj ET\nBT /F1 18 Tf 20 60 Td (Ok) Tj ET\n" % glyphs("Quiz"),
     {"F1": simple_font, "F2": lambda pdf: type0_font(pdf, "OsvNoSuch-Ordering-H")})

# The seed of the editing documents' fuzz target: texts, a clip text and a form in Helvetica,
# not embedded, so that the file stays small.
pdf = pikepdf.new()
helvetica = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                         BaseFont=Name.Helvetica, Encoding=Name.WinAnsiEncoding))
small_form = pdf.make_stream(b"BT /F1 16 Tf 230 40 Td (OK) Tj ET", Type=Name.XObject,
                             Subtype=Name.Form, BBox=Array([0, 0, 300, 200]),
                             Resources=Dictionary(Font=Dictionary(F1=helvetica)))
pdf.pages.append(pikepdf.Page(Dictionary(
    Type=Name.Page, MediaBox=Array([0, 0, 300, 200]),
    Resources=Dictionary(Font=Dictionary(F1=helvetica), XObject=Dictionary(Fm1=small_form)),
    Contents=pdf.make_stream(b"BT /F1 24 Tf 1 Tc 20 160 Td [(AB) -400 (C D)] TJ ET\n"
                             b"q /Fm1 Do Q\n" + CLIP.encode()))))
pdf.save(os.path.join(OUT, "split-seed.pdf"))
