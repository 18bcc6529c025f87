#!/usr/bin/python3
"""Writes the seed corpus of the SimpleFontResources fuzz target.

Each seed is a small PDF file whose objects are simple font dictionaries (Type1, TrueType,
MMType1) with Widths, FirstChar and LastChar in sound and damaged forms, Encoding as a name, a
dictionary with BaseEncoding and Differences (running codes, huge and negative codes, mistyped
elements) or a wrong kind, ToUnicode streams sound and garbled, CharSet strings and names,
multiple-master instance names, and a three-glyph TrueType program (made with fontTools),
embedded whole and cut short.
"""
import io
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream, write_seeds  # noqa: E402

CATALOG = b"<< /Type /Catalog >>"
TOUNICODE = (b"/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
             b"/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n"
             b"<00> <FF>\nendcodespacerange\n1 beginbfrange\n<41> <43> <0041>\nendbfrange\n"
             b"endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n")


def tiny_truetype():
    order = [".notdef", "A", "B"]
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50, 500))
    pen.lineTo((400, 0))
    pen.closePath()
    glyph = pen.glyph()
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({0x41: "A", 0x42: "B"})
    fb.setupGlyf({g: glyph for g in order})
    fb.setupHorizontalMetrics({".notdef": (500, 50), "A": (600, 50), "B": (700, 50)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Tiny", "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost()
    out = io.BytesIO()
    fb.save(out)
    return out.getvalue()


def font(subtype, name, extra=b""):
    return b"<< /Type /Font /Subtype /" + subtype + b" /BaseFont /" + name + b" " + extra + b">>"


DESCRIPTOR = b"<< /Type /FontDescriptor /FontName /F /Flags 32 /FontBBox [0 -200 1000 800] "
TTF = tiny_truetype()

SEEDS = {
    "widths": classic([
        CATALOG,
        font(b"Type1", b"F", b"/FirstChar 32 /LastChar 34 /Widths [250 -5] /FontDescriptor 3 0 R"),
        DESCRIPTOR + b"/MissingWidth 7 >>",
        font(b"TrueType", b"F", b"/FirstChar 300 /LastChar 45 /Widths [1 2 3]"),
        font(b"Type1", b"F", b"/FirstChar -5 /LastChar 1e10 /Widths [/x (y) 3.5 null]"),
        font(b"Type1", b"F", b"/Widths 500"),
        font(b"MMType1", b"Fam_1_2_3_4_5", b"/FirstChar 2147483647 /LastChar -2147483648 "
             b"/Widths [1e308 -1e308]"),
    ]),
    "encodings": classic([
        CATALOG,
        font(b"Type1", b"Helvetica", b"/Encoding /WinAnsiEncoding"),
        font(b"Type1", b"F", b"/Encoding << /BaseEncoding /MacRomanEncoding "
             b"/Differences [/A /B 65 /C] >>"),
        font(b"TrueType", b"F", b"/Encoding << /Differences [2147483647 /x /y -1 /z 1e20 /w] >>"),
        font(b"Type1", b"F", b"/Encoding << /Differences [65 (A) /B] >>"),
        font(b"Type1", b"F", b"/Encoding [1 2 3]"),
        font(b"Type1", b"F", b"/Encoding << /BaseEncoding 5 /Differences /A >>"),
        font(b"MMType1", b"X____", b"/Encoding /NoSuchEncoding"),
    ]),
    "tounicode": classic([
        CATALOG,
        font(b"TrueType", b"F", b"/ToUnicode 3 0 R"),
        plain_stream(TOUNICODE),
        font(b"Type1", b"F", b"/ToUnicode 5 0 R"),
        plain_stream(b"begincmap 1 beginbfrange <00> <FF> <FFFF> endbfrange <<"),
        font(b"Type1", b"F", b"/ToUnicode /Identity-H"),
    ]),
    "charsets": classic([
        CATALOG,
        font(b"Type1", b"F", b"/FontDescriptor 3 0 R"),
        DESCRIPTOR + b"/CharSet (/a/b//c/) >>",
        font(b"Type1", b"F", b"/FontDescriptor 5 0 R"),
        DESCRIPTOR + b"/CharSet /a >>",
        font(b"MMType1", b"ABCDEF+MinionMM_367_99999999999999_-5_", b"/FontDescriptor 7 0 R"),
        DESCRIPTOR + b"/CharSet (////) >>",
    ]),
    "embedded": classic([
        CATALOG,
        font(b"TrueType", b"Tiny", b"/Encoding /WinAnsiEncoding /FontDescriptor 3 0 R"),
        DESCRIPTOR + b"/FontFile2 4 0 R >>",
        plain_stream(TTF, b"/Length1 %d " % len(TTF)),
        font(b"TrueType", b"Tiny", b"/FontDescriptor 6 0 R"),
        b"<< /Type /FontDescriptor /FontName /Tiny /Flags 4 /FontFile2 7 0 R >>",
        plain_stream(TTF[:len(TTF) // 2], b"/Length1 %d " % len(TTF)),
        font(b"TrueType", b"Tiny", b"/FontDescriptor 9 0 R"),
        b"<< /Type /FontDescriptor /FontName /Tiny /FontFile3 10 0 R /FontFile2 4 0 R >>",
        plain_stream(b"OTTO garbage", b"/Subtype /OpenType "),
    ]),
}

if __name__ == "__main__":
    write_seeds("SimpleFontResources", SEEDS)
