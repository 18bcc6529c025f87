#!/usr/bin/env python3
"""Builds the small fixture fonts of the font tests into a folder (argument 1) with fontTools."""
import os
import sys

from fontTools.cffLib import PrivateDict
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection, TTFont, newTable
from fontTools.feaLib.builder import addOpenTypeFeaturesFromString

OUT = sys.argv[1]


def rect_glyph(x0, y0, x1, y1):
    pen = TTGlyphPen(None)
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()
    return pen.glyph()


def quad_glyph():
    pen = TTGlyphPen(None)
    pen.moveTo((0, 0))
    pen.qCurveTo((30, 60), (60, 0))
    pen.closePath()
    return pen.glyph()


def truetype(path, names, upem=1000, cmaps=None, advance=500, fs_type=0, family="Fixture",
             features=None, extra_glyphs=None, vendor="PfEd"):
    """cmaps: list of (platform, encoding, {code: glyph name})."""
    order = [".notdef"] + names
    fb = FontBuilder(upem, isTTF=True)
    fb.setupGlyphOrder(order)
    glyphs = {n: rect_glyph(100, 0, 180, 700) for n in order}
    if "quad" in glyphs:
        glyphs["quad"] = quad_glyph()
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({n: (advance, 0) for n in order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupCharacterMap({})
    fb.setupOS2(fsType=fs_type, achVendID=vendor)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupPost()
    if cmaps is not None:
        from fontTools.ttLib.tables._c_m_a_p import CmapSubtable
        tables = []
        for platform, encoding, mapping in cmaps:
            sub = CmapSubtable.newSubtable(4 if platform != 1 else 6)
            sub.platformID, sub.platEncID, sub.language = platform, encoding, 0
            sub.cmap = dict(mapping)
            tables.append(sub)
        fb.font["cmap"].tables = tables
    if features:
        addOpenTypeFeaturesFromString(fb.font, features)
    fb.save(path)


def cff_font(path, upem, private, names=("I", "A")):
    order = [".notdef"] + list(names)
    fb = FontBuilder(upem, isTTF=False)
    fb.setupGlyphOrder(order)
    charstrings = {}
    for n in order:
        pen = T2CharStringPen(500, None)
        pen.moveTo((100, 0))
        pen.lineTo((100, 700))
        pen.lineTo((180, 700))
        pen.lineTo((180, 0))
        pen.closePath()
        charstrings[n] = pen.getCharString()
    fb.setupCFF("FixtureCFF", {"FullName": "Fixture CFF"}, charstrings, private)
    fb.setupHorizontalMetrics({n: (500, 0) for n in order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupCharacterMap({ord(n): n for n in names if len(n) == 1})
    fb.setupOS2()
    fb.setupNameTable({"familyName": "FixtureCFF", "styleName": "Regular"})
    fb.setupPost()
    fb.save(path)
    return TTFont(path)


def names_font(path):
    truetype(path, ["A"], cmaps=[(3, 1, {0x41: "A"})])
    font = TTFont(path)
    name = font["name"]
    name.names = []
    name.setName("Mac notice", 0, 1, 0, 0)
    name.setName("Win notice", 0, 3, 1, 0x409)
    name.setName("Same Full", 4, 1, 0, 0)
    name.setName("Same Full", 4, 3, 1, 0x409)
    name.setName("Other Full", 4, 3, 1, 0x411)
    name.setName("A\0B", 8, 3, 1, 0x409)
    name.setName("Wide designer", 9, 3, 10, 0x409)
    font.save(path)


def style_font(path, panose, serif_style=None, italic_angle=0.0):
    """panose: {index: value}; serif_style: the PCLT SerifStyle byte, or None for no PCLT."""
    truetype(path, ["A"], cmaps=[(3, 1, {0x41: "A"})])
    font = TTFont(path)
    for index, value in panose.items():
        setattr(font["OS/2"].panose, ["bFamilyType", "bSerifStyle", "bWeight", "bProportion",
                                      "bContrast", "bStrokeVariation", "bArmStyle",
                                      "bLetterForm", "bMidline", "bXHeight"][index], value)
    font["post"].italicAngle = italic_angle
    if serif_style is not None:
        pclt = newTable("PCLT")
        pclt.data = b"\x00\x01\x00\x00" + b"\x00" * 48 + bytes([serif_style, 0])
        font["PCLT"] = pclt
    font.save(path)


def looping_composites(path):
    """Composite glyphs that contain themselves: "loop" holds A moved right and itself; "ring1"
    holds ring2 and A moved up, "ring2" holds ring1 and A moved right by 500. The advances are
    those of hmtx: 500 and, for "loop", 640."""
    from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent

    def composite(parts):
        glyph = Glyph()
        glyph.numberOfContours = -1
        glyph.components = []
        for name, x, y in parts:
            component = GlyphComponent()
            component.glyphName, component.x, component.y = name, x, y
            component.flags = 0x0001 | 0x0002  # words, x and y values
            glyph.components.append(component)
        glyph.xMin = glyph.yMin = glyph.xMax = glyph.yMax = 0
        return glyph

    order = [".notdef", "A", "loop", "ring1", "ring2"]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupGlyf({".notdef": rect_glyph(100, 0, 180, 700), "A": rect_glyph(100, 0, 180, 700),
                  "loop": rect_glyph(0, 0, 1, 1), "ring1": rect_glyph(0, 0, 1, 1),
                  "ring2": rect_glyph(0, 0, 1, 1)})
    # The left side bearings are the glyphs' xMin, as FreeType places outlines by them.
    fb.setupHorizontalMetrics({n: (640 if n == "loop" else 500, 100 if n in (".notdef", "A") else 0)
                               for n in order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupCharacterMap({0x41: "A", 0x42: "loop", 0x43: "ring1"})
    fb.setupOS2()
    fb.setupNameTable({"familyName": "FixtureLoop", "styleName": "Regular"})
    fb.setupPost()
    glyf = fb.font["glyf"]
    glyf["loop"] = composite([("A", 300, 0), ("loop", 0, 0)])
    glyf["ring1"] = composite([("ring2", 0, 0), ("A", 0, 100)])
    glyf["ring2"] = composite([("ring1", 0, 0), ("A", 500, 0)])
    fb.font.recalcBBoxes = False
    fb.font["maxp"].maxComponentDepth = 2
    fb.font["maxp"].maxComponentElements = 2
    fb.font["maxp"].recalc = lambda ttFont: None
    fb.save(path)


def main():
    os.makedirs(OUT, exist_ok=True)
    letters = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
    upper = {ord(c): c for c in letters}
    truetype(os.path.join(OUT, "stems.ttf"), ["I", "quad"], cmaps=[(3, 1, {0x49: "I"})])
    truetype(os.path.join(OUT, "adv2048.ttf"), ["A"], upem=2048, advance=1229,
             cmaps=[(3, 1, {0x41: "A"})])
    glyphs40 = ["g%d" % i for i in range(40)]
    truetype(os.path.join(OUT, "mac_untrusted.ttf"), glyphs40,
             cmaps=[(0, 3, {0x4E00 + i: g for i, g in enumerate(glyphs40)}),
                    (1, 0, {0x41 + i: g for i, g in enumerate(glyphs40)})])
    truetype(os.path.join(OUT, "mac_only.ttf"), letters, cmaps=[(1, 0, upper)])
    truetype(os.path.join(OUT, "mac_and_win.ttf"), letters,
             cmaps=[(1, 0, {0x41 + i: letters[25 - i] for i in range(26)}), (3, 1, upper)])
    symbols = ["s%02X" % c for c in range(0x20, 0x100)]
    truetype(os.path.join(OUT, "symbol.ttf"), symbols,
             cmaps=[(3, 0, {0xF000 + c: "s%02X" % c for c in range(0x20, 0x100)})])
    truetype(os.path.join(OUT, "symbol_unicode.ttf"), symbols,
             cmaps=[(3, 0, {0xF000 + c: "s%02X" % c for c in range(0x20, 0x100)}),
                    (3, 1, {c: "s%02X" % c for c in range(0x20, 0x100)})])
    truetype(os.path.join(OUT, "ohm.ttf"), ["omega"],
             cmaps=[(3, 1, {0x3A9: "omega", 0x2126: "omega"})])
    truetype(os.path.join(OUT, "vertical.ttf"), ["A", "B", "Av", "Bv", "Bv2"],
             cmaps=[(3, 1, {0x41: "A", 0x42: "B"})],
             features="feature vert { sub A by Av; sub B by Bv; } vert;\n"
                      "feature vrt2 { sub B by Bv2; } vrt2;")
    truetype(os.path.join(OUT, "restricted.ttf"), ["A"], fs_type=0x0002,
             cmaps=[(3, 1, {0x41: "A"})])
    # A vendor id registered in lower case, stored with zero bytes instead of trailing spaces.
    truetype(os.path.join(OUT, "vendor_ka.ttf"), ["A"], vendor="ka\0\0")
    names_font(os.path.join(OUT, "names.ttf"))
    style_font(os.path.join(OUT, "text_sans_pclt_serif.ttf"), {0: 2, 1: 11}, 0x80)
    style_font(os.path.join(OUT, "text_any_pclt_serif.ttf"), {0: 2, 1: 1}, 0x80)
    style_font(os.path.join(OUT, "pclt_sans.ttf"), {0: 0}, 0x42)
    style_font(os.path.join(OUT, "pclt_script.ttf"), {0: 0}, 0x0A)
    style_font(os.path.join(OUT, "handwritten.ttf"), {0: 3})
    style_font(os.path.join(OUT, "smallcaps.ttf"), {0: 4, 5: 2, 9: 5}, italic_angle=-12.5)
    style_font(os.path.join(OUT, "undecided.ttf"), {0: 0})
    # A collection of three faces, each with its own family name.
    members = []
    for i, family in enumerate(["First", "Second", "Third"]):
        path = os.path.join(OUT, "member%d.ttf" % i)
        subset = letters[: 5 + i]
        truetype(path, subset, family=family, cmaps=[(3, 1, {ord(c): c for c in subset})])
        members.append(TTFont(path))
    collection = TTCollection()
    collection.fonts = members
    collection.save(os.path.join(OUT, "three.ttc"))
    # OpenType-CFF fonts and their bare CFF tables.
    for name, upem, private in [("cff1000", 1000, {"StdHW": 40, "StdVW": 88, "ForceBold": True}),
                                ("cff2048", 2048, {"StdHW": 82}),
                                ("cffnone", 1000, {})]:
        font = cff_font(os.path.join(OUT, name + ".otf"), upem, private)
        with open(os.path.join(OUT, name + ".cff"), "wb") as f:
            f.write(font.getTableData("CFF "))
    looping_composites(os.path.join(OUT, "loop.ttf"))


main()
