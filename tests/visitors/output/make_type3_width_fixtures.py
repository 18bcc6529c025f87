#!/usr/bin/python3
"""Fixtures of the Type 3 width check and fix, written by pikepdf into the folder given as the
first argument. Each page shows Type 3 fonts named "Glyphs" (font matrix 0.001) whose glyph
procedures "a", "b" and "c" declare their widths with d0, and whose /Widths give 500 for every
code from "a" to "c":

t3-504.pdf     glyph "a" declares 504, the others 500; the text shows "ab".
t3-506.pdf     "a" declares 506.
t3-ab.pdf      "a" declares 510; texts "ab" and "ba".
t3-noproc.pdf  /Widths of "c" is 900 and the font has no procedure for "c"; text "abc".
t3-matrix.pdf  font matrix 0.002, "a" declares 260 against /Widths 250; text "ab".
t3-truetype.pdf a TrueType font (a fontTools subset of DejaVuSans) whose /Widths of "a" is 900,
               beside t3-506's Type 3 font.
t3-broken.pdf  damaged Type 3 fonts (see the end of this script).
"""
import io
import sys

import pikepdf
from fontTools import subset
from fontTools.ttLib import TTFont
from pikepdf import Name

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
folder = sys.argv[1]


def procedure(pdf, width, box):
    return pdf.make_stream(b"%d 0 d0 0 0 %d 700 re f\n" % (width, box))


def type3(pdf, widths, scale=0.001, missing_c=False, table=500):
    procs = {"/" + name: procedure(pdf, width, int(0.8 * width))
             for name, width in widths.items()}
    if missing_c:
        procs.pop("/c", None)
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.Type3, Name=Name.Glyphs, FontBBox=[0, 0, 1000, 1000],
        FontMatrix=[scale, 0, 0, scale, 0, 0], CharProcs=pikepdf.Dictionary(procs),
        Encoding=pikepdf.Dictionary(Type=Name.Encoding, Differences=[97, Name.a, Name.b, Name.c]),
        FirstChar=97, LastChar=99,
        Widths=[table, table, 900 if missing_c else table],
        Resources=pikepdf.Dictionary()))


def document(name, fonts, content):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    target = pdf.pages[0].obj
    target.Resources = pikepdf.Dictionary(Font=pikepdf.Dictionary(
        {key: make(pdf) for key, make in fonts.items()}))
    target.Contents = pdf.make_stream(content)
    pdf.save(f"{folder}/{name}")


document("t3-504.pdf", {"/T3": lambda pdf: type3(pdf, {"a": 504, "b": 500, "c": 500})},
         b"BT /T3 40 Tf 10 20 Td (ab) Tj ET\n")
document("t3-506.pdf", {"/T3": lambda pdf: type3(pdf, {"a": 506, "b": 500, "c": 500})},
         b"BT /T3 40 Tf 10 20 Td (ab) Tj ET\n")
document("t3-ab.pdf", {"/T3": lambda pdf: type3(pdf, {"a": 510, "b": 500, "c": 500})},
         b"BT /T3 40 Tf 10 20 Td (ab) Tj ET\nBT /T3 40 Tf 10 120 Td (ba) Tj ET\n")
document("t3-noproc.pdf",
         {"/T3": lambda pdf: type3(pdf, {"a": 500, "b": 500, "c": 500}, missing_c=True)},
         b"BT /T3 40 Tf 10 20 Td (abc) Tj ET\n")
document("t3-matrix.pdf",
         {"/T3": lambda pdf: type3(pdf, {"a": 260, "b": 250, "c": 250}, scale=0.002, table=250)},
         b"BT /T3 40 Tf 10 20 Td (ab) Tj ET\n")


def truetype(pdf):
    font = TTFont(DEJAVU)
    subsetter = subset.Subsetter(subset.Options())
    subsetter.populate(text="ab")
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    program = pdf.make_stream(out.getvalue())
    program.Length1 = len(out.getvalue())
    descriptor = pdf.make_indirect(pikepdf.Dictionary(
        Type=Name.FontDescriptor, FontName=Name("/ABCDEF+DejaVuSans"), Flags=32,
        FontBBox=[-1021, -463, 1793, 1232], ItalicAngle=0, Ascent=928, Descent=-236,
        CapHeight=729, StemV=80, FontFile2=program))
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.TrueType, BaseFont=Name("/ABCDEF+DejaVuSans"),
        FirstChar=97, LastChar=98, Widths=[900, 635], Encoding=Name.WinAnsiEncoding,
        FontDescriptor=descriptor))


document("t3-truetype.pdf",
         {"/T3": lambda pdf: type3(pdf, {"a": 506, "b": 500, "c": 500}), "/TT": truetype},
         b"BT /T3 40 Tf 10 20 Td (ab) Tj ET\nBT /TT 40 Tf 10 120 Td (ab) Tj ET\n")


def broken(pdf):
    font = type3(pdf, {"a": 506, "b": 500, "c": 500})
    font.CharProcs = 7
    return font


def broken_widths(pdf):
    font = type3(pdf, {"a": 506, "b": 500, "c": 500})
    font.Widths = Name.Wide
    font.CharProcs.b = pikepdf.Stream(pdf, b"q Q")
    return font


# Damaged Type 3 fonts: CharProcs a number; /Widths a name and a procedure without d0.
document("t3-broken.pdf", {"/T3": broken, "/T4": broken_widths},
         b"BT /T3 40 Tf 10 20 Td (ab) Tj ET\nBT /T4 40 Tf 10 120 Td (ab) Tj ET\n")
