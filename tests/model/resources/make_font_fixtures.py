#!/usr/bin/env python3
"""Fixtures of the font-dictionary tests, written by fontTools and pikepdf into the folder given.

TrueType fonts with chosen advances (glyph 0 first), a bare and a CID-keyed CFF program taken out
of OpenType fonts, and a one-page PDF to put new fonts on.
"""
import sys

import pikepdf
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

folder = sys.argv[1]


def box_glyph():
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50, 500))
    pen.lineTo((400, 500))
    pen.lineTo((400, 0))
    pen.closePath()
    return pen.glyph()


def write_font(name, advances, upm=1000, vertical=None):
    order = [".notdef"] + ["g%d" % n for n in range(1, len(advances))]
    fb = FontBuilder(upm, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({0x41 + n - 1: order[n] for n in range(1, len(order)) if n < 26})
    fb.setupGlyf({g: box_glyph() for g in order})
    fb.setupHorizontalMetrics({g: (advances[i], 50) for i, g in enumerate(order)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    if vertical is not None:
        fb.setupVerticalMetrics({g: (vertical[i], 100) for i, g in enumerate(order)})
        fb.setupVerticalHeader(ascent=500, descent=-500)
    fb.setupNameTable({"familyName": name, "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost()
    fb.save("%s/%s.ttf" % (folder, name))


write_font("runs", [1000, 500, 500, 600, 700, 700, 700, 800])
write_font("list3", [1000, 100, 200, 300])
write_font("list4", [1000, 100, 200, 200, 300])
write_font("gap", [1000] * 10 + [400, 400, 400])
write_font("flat", [1000, 1000, 1000, 1000])
write_font("fraction", [2501, 2501, 2600], upm=2500)
write_font("fiveHundred", [500, 500, 500])
write_font("vertical", [1000, 1000, 1000, 1000], vertical=[1000, 1000, 800, 1000])



def write_code_font(name, width_of_code):
    """Glyphs c000 to c255 for the codes of a simple font, by name; .notdef 1000 wide."""
    order = [".notdef"] + ["c%03d" % code for code in range(256)]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({})
    fb.setupGlyf({g: box_glyph() for g in order})
    metrics = {".notdef": (1000, 50)}
    metrics.update({"c%03d" % code: (width_of_code(code), 50) for code in range(256)})
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": name, "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost(keepGlyphNames=True)
    fb.save("%s/%s.ttf" % (folder, name))


write_code_font("all600", lambda code: 600)
write_code_font("lead500", lambda code: 500 if code <= 200 else 250)
write_code_font("trail600", lambda code: 0 if code < 32 else 600)

# A bare CFF program and a CID-keyed one, out of the URW and Noto OpenType fonts.
for source, target in (
        ("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", "bare.cff"),
        ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "cidkeyed.cff")):
    font = TTFont(source, fontNumber=0)
    with open("%s/%s" % (folder, target), "wb") as out:
        out.write(font.getTableData("CFF "))

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 200))
pdf.save("%s/blank.pdf" % folder)
