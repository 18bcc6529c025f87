#!/usr/bin/env python3
"""Writes the seed corpus of the FontProgram fuzz target into fuzz/corpus/FontProgram/.

Tiny fonts made with fontTools: TrueType with several cmap subtables and vertical forms,
OpenType with CFF outlines and its bare CFF table, and a collection of two faces. Run with
Debian's interpreter (/usr/bin/python3), whose fontTools the tests use too.
"""
import io
import os

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection, TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

ORDER = [".notdef", "A", "B", "Av", "I"]


def glyph():
    pen = TTGlyphPen(None)
    pen.moveTo((100, 0))
    pen.qCurveTo((100, 700), (180, 700))
    pen.lineTo((180, 0))
    pen.closePath()
    return pen.glyph()


def truetype(family, upem=1000, vertical=True):
    fb = FontBuilder(upem, isTTF=True)
    fb.setupGlyphOrder(ORDER)
    fb.setupGlyf({n: glyph() for n in ORDER})
    fb.setupHorizontalMetrics({n: (500, 0) for n in ORDER})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupCharacterMap({0x41: "A", 0x42: "B", 0x49: "I", 0x2126: "B"})
    mac = CmapSubtable.newSubtable(6)
    mac.platformID, mac.platEncID, mac.language = 1, 0, 0
    mac.cmap = {0x41: "A", 0x42: "B"}
    fb.font["cmap"].tables.append(mac)
    fb.setupOS2(fsType=4, achVendID="abc")
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupPost()
    if vertical:
        addOpenTypeFeaturesFromString(fb.font, "feature vert { sub A by Av; } vert;")
    return fb.font


def cff():
    fb = FontBuilder(1000, isTTF=False)
    fb.setupGlyphOrder(ORDER)
    strings = {}
    for n in ORDER:
        pen = T2CharStringPen(500, None)
        pen.moveTo((100, 0))
        pen.curveTo((100, 300), (150, 700), (180, 700))
        pen.lineTo((180, 0))
        pen.closePath()
        strings[n] = pen.getCharString()
    fb.setupCFF("Seed", {"FullName": "Seed"}, strings, {"StdHW": 40, "StdVW": 80})
    fb.setupHorizontalMetrics({n: (500, 0) for n in ORDER})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupCharacterMap({0x41: "A", 0x49: "I"})
    fb.setupOS2()
    fb.setupNameTable({"familyName": "Seed", "styleName": "Regular"})
    fb.setupPost()
    return fb.font


def data(font):
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "FontProgram")
os.makedirs(folder, exist_ok=True)
seeds = {"truetype": data(truetype("Seed")), "truetype-2048": data(truetype("Big", 2048, False))}
otf = cff()
seeds["opentype-cff"] = data(otf)
seeds["bare-cff"] = TTFont(io.BytesIO(seeds["opentype-cff"])).getTableData("CFF ")
collection = TTCollection()
collection.fonts = [TTFont(io.BytesIO(seeds["truetype"])), TTFont(io.BytesIO(seeds["truetype-2048"]))]
out = io.BytesIO()
collection.save(out)
seeds["collection"] = out.getvalue()
for name, payload in seeds.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(payload)
