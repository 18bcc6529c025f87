#!/usr/bin/python3
"""Generates the glyph widths and boxes of the 14 standard PDF fonts (model/resources).

A simple font of a standard name without Widths takes the widths of the standard metrics; one
without descriptor and program takes its glyph boxes too. The widths come from the AFM files of
Debian's fonts-urw-base35 (/usr/share/fonts/type1/urw-base35), the metric-compatible URW designs,
the boxes from the outlines of the same package's OpenType programs
(/usr/share/fonts/opentype/urw-base35), each read under its URW name:

  Courier*    NimbusMonoPS-*      Helvetica*  NimbusSans-*     Times*  NimbusRoman-*
  Symbol      StandardSymbolsPS   ZapfDingbats D050000L

Rows:
1. Latin fonts: (glyph name, 12 widths in the order of STANDARD_LATIN below) for every glyph of
   the Latin character set (python3-pdfminer, pdfminer/latin_enc.py, without its extra
   "nbspace" row), in name order.
2. Symbol and ZapfDingbats: (glyph name, width) for every glyph of the AFM file but .notdef, in
   name order.
3. Font boxes: the AFM's FontBBox of each of the 14 fonts, in font-number order (the Latin fonts,
   then Symbol and ZapfDingbats). A glyph whose own box is unknown takes it for its height.
4. Glyph boxes, row for row beside the width rows 1 and 2: (left, bottom, right, top) of the
   glyph's outline as fontTools' BoundsPen measures it, widened to whole units; 0 0 0 0 for a
   glyph without outline. Each box is checked against the AFM's B box of the glyph, which bounds
   the outline's control points: the two may part by at most MAX_AFM_BOX_GAP units.

Every width is checked against the Adobe metrics of the standard fonts as python3-reportlab
ships them (reportlab/pdfbase/_fontdata_widths_*.py). Where the URW design differs from the
standard metrics, the standard's value is written; the differences met are listed in
KNOWN_DIFFERENCES and any other one fails the run.
"""

import importlib
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gentables as g  # noqa: E402

from fontTools.pens.boundsPen import BoundsPen  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402
from pdfminer.latin_enc import ENCODING  # noqa: E402

URW = "/usr/share/fonts/type1/urw-base35"
URW_OPENTYPE = "/usr/share/fonts/opentype/urw-base35"
# The AFM boxes bound the control points of the curves; the outlines stay within this many units
# inside them.
MAX_AFM_BOX_GAP = 7
MODEL_RESOURCES = os.path.join(g.REPO, "model", "resources")

# Standard name, URW name, reportlab module suffix; the column order of the Latin rows.
STANDARD_LATIN = [
    ("Courier", "NimbusMonoPS-Regular", "courier"),
    ("Courier-Bold", "NimbusMonoPS-Bold", "courierbold"),
    ("Courier-Oblique", "NimbusMonoPS-Italic", "courieroblique"),
    ("Courier-BoldOblique", "NimbusMonoPS-BoldItalic", "courierboldoblique"),
    ("Helvetica", "NimbusSans-Regular", "helvetica"),
    ("Helvetica-Bold", "NimbusSans-Bold", "helveticabold"),
    ("Helvetica-Oblique", "NimbusSans-Italic", "helveticaoblique"),
    ("Helvetica-BoldOblique", "NimbusSans-BoldItalic", "helveticaboldoblique"),
    ("Times-Roman", "NimbusRoman-Regular", "timesroman"),
    ("Times-Bold", "NimbusRoman-Bold", "timesbold"),
    ("Times-Italic", "NimbusRoman-Italic", "timesitalic"),
    ("Times-BoldItalic", "NimbusRoman-BoldItalic", "timesbolditalic"),
]
SYMBOL = ("Symbol", "StandardSymbolsPS", "symbol")
DINGBATS = ("ZapfDingbats", "D050000L", "zapfdingbats")

# (URW name, glyph name): the URW width and the standard one.
KNOWN_DIFFERENCES = {
    ("NimbusSans-Regular", "fraction"): (278, 167),
    ("NimbusSans-Bold", "fraction"): (278, 167),
    ("NimbusSans-Italic", "fraction"): (278, 167),
    ("NimbusSans-BoldItalic", "fraction"): (278, 167),
}


def read_afm(urw_name):
    path = os.path.join(URW, urw_name + ".afm")
    g.check(os.path.exists(path), "%s is missing: install fonts-urw-base35" % path)
    widths = {}
    boxes = {}
    with open(path, encoding="latin-1") as afm:
        lines = afm.read().splitlines()
    g.check(any(line == "FontName " + urw_name for line in lines), "%s: wrong FontName" % path)
    for line in lines:
        if not line.startswith("C "):
            continue
        fields = {}
        for part in line.split(";"):
            part = part.strip()
            if part:
                key, _, value = part.partition(" ")
                fields[key] = value.strip()
        g.check("N" in fields and "WX" in fields, "%s: no name or width in %r" % (path, line))
        width = float(fields["WX"])
        g.check(width == int(width) and 0 <= width <= 0xFFFF, "%s: width %r" % (path, width))
        widths[fields["N"]] = int(width)
        g.check("B" in fields and len(fields["B"].split()) == 4, "%s: no box in %r" % (path, line))
        boxes[fields["N"]] = [float(v) for v in fields["B"].split()]
    return widths, boxes


def read_outline_boxes(urw_name, afm_boxes):
    """The outline box of every glyph of the AFM, from the OpenType program."""
    path = os.path.join(URW_OPENTYPE, urw_name + ".otf")
    g.check(os.path.exists(path), "%s is missing: install fonts-urw-base35" % path)
    font = TTFont(path)
    units = font["head"].unitsPerEm
    glyphs = font.getGlyphSet()
    boxes = {}
    for name, afm_box in afm_boxes.items():
        g.check(name in glyphs, "%s has no glyph %s" % (path, name))
        pen = BoundsPen(glyphs)
        glyphs[name].draw(pen)
        if pen.bounds is None:
            box = [0, 0, 0, 0]
            g.check(afm_box[0] == afm_box[2] and afm_box[1] == afm_box[3],
                    "%s %s: no outline, AFM box %r" % (urw_name, name, afm_box))
        else:
            scaled = [v * 1000.0 / units for v in pen.bounds]
            box = [math.floor(scaled[0] + 1e-6), math.floor(scaled[1] + 1e-6),
                   math.ceil(scaled[2] - 1e-6), math.ceil(scaled[3] - 1e-6)]
            gap = max(abs(a - b) for a, b in zip(scaled, afm_box))
            g.check(gap <= MAX_AFM_BOX_GAP, "%s %s: outline box %r, AFM box %r" % (
                urw_name, name, scaled, afm_box))
        g.check(all(-0x8000 <= v <= 0x7FFF for v in box), "%s %s: box %r" % (urw_name, name, box))
        boxes[name] = box
    return boxes


def c_box(box):
    return "{%s}" % ", ".join(str(v) for v in box)


def standard_widths(module):
    loaded = importlib.import_module("reportlab.pdfbase._fontdata_widths_" + module)
    return loaded.widths


def checked_width(urw_name, name, urw, standard):
    g.check(name in urw, "%s has no glyph %s" % (urw_name, name))
    if name not in standard or urw[name] == standard[name]:
        return urw[name]
    known = KNOWN_DIFFERENCES.get((urw_name, name))
    g.check(known == (urw[name], standard[name]), "%s %s: URW %d, standard %d" % (
        urw_name, name, urw[name], standard[name]))
    return standard[name]


def read_font_bbox(urw_name):
    path = os.path.join(URW, urw_name + ".afm")
    with open(path, encoding="latin-1") as afm:
        boxes = [line.split()[1:] for line in afm.read().splitlines()
                 if line.startswith("FontBBox ")]
    g.check(len(boxes) == 1 and len(boxes[0]) == 4, "%s: no FontBBox" % path)
    box = [int(v) for v in boxes[0]]
    g.check(box[0] < box[2] and box[1] < box[3], "%s: empty FontBBox %r" % (path, box))
    return box


def latin_rows():
    names = sorted(set(row[0] for row in ENCODING) - {"nbspace"})
    g.check(len(names) == 229, "expected 229 Latin names, found %d" % len(names))
    fonts = []
    for _, urw, module in STANDARD_LATIN:
        widths, afm_boxes = read_afm(urw)
        g.check(set(names) <= set(afm_boxes), "%s lacks Latin glyphs" % urw)
        afm_boxes = {name: afm_boxes[name] for name in names}
        fonts.append((urw, widths, standard_widths(module), read_outline_boxes(urw, afm_boxes)))
    rows = []
    for name in names:
        rows.append((name, [checked_width(urw, name, widths, standard)
                            for urw, widths, standard, _ in fonts],
                     [boxes[name] for _, _, _, boxes in fonts]))
    return rows


def symbolic_rows(font):
    _, urw_name, module = font
    urw, afm_boxes = read_afm(urw_name)
    standard = standard_widths(module)
    names = sorted(n for n in urw if n != ".notdef")
    g.check(set(standard) <= set(names), "%s lacks standard glyphs" % urw_name)
    boxes = read_outline_boxes(urw_name, {name: afm_boxes[name] for name in names})
    return [(name, checked_width(urw_name, name, urw, standard), boxes[name]) for name in names]


def main():
    latin = latin_rows()
    body = "// Columns: %s.\n" % ", ".join(s for s, _, _ in STANDARD_LATIN)
    body += g.array("GOStandardLatinWidthRow", "kStandardLatinWidthRows",
                    ["{%s, {%s}}" % (g.c_string(n), ", ".join(str(w) for w in widths))
                     for n, widths, _ in latin])
    body += "\n" + g.size_check("kStandardLatinWidthRows", "kStandardLatinWidthRowCount")
    box_body = "// Rows: those of kStandardLatinWidthRows; columns: %s.\n" % ", ".join(
        s for s, _, _ in STANDARD_LATIN)
    box_body += g.array("GOStandardLatinBoxRow", "kStandardLatinBoxRows",
                        ["{{%s}}" % ", ".join(c_box(b) for b in boxes) for _, _, boxes in latin])
    box_body += "\n" + g.size_check("kStandardLatinBoxRows", "kStandardLatinWidthRowCount")
    for font, array, count, box_array in (
            (SYMBOL, "kStandardSymbolWidthRows", "kStandardSymbolWidthRowCount",
             "kStandardSymbolBoxRows"),
            (DINGBATS, "kStandardDingbatsWidthRows", "kStandardDingbatsWidthRowCount",
             "kStandardDingbatsBoxRows")):
        rows = symbolic_rows(font)
        body += "\n" + g.array("GOStandardGlyphWidthRow", array,
                               ["{%s, %d}" % (g.c_string(n), w) for n, w, _ in rows])
        body += "\n" + g.size_check(array, count)
        box_body += "\n// Rows: those of %s.\n" % array
        box_body += g.array("GOStandardBoxRow", box_array,
                            ["{%s}" % c_box(b) for _, _, b in rows])
        box_body += "\n" + g.size_check(box_array, count)
    fonts = STANDARD_LATIN + [SYMBOL, DINGBATS]
    body += "\n// Rows: %s.\n" % ", ".join(s for s, _, _ in fonts)
    body += g.array("GOStandardBoxRow", "kStandardFontBBoxRows",
                    ["{%s}" % c_box(read_font_bbox(urw)) for _, urw, _ in fonts])
    body += "\n" + g.size_check("kStandardFontBBoxRows", "kStandardFontCount")
    g.write_table("GOStandardFontWidthTables.cpp", "standard_font_widths.py",
                  ["the AFM files of fonts-urw-base35 (%s), the glyph names of python3-pdfminer "
                   "pdfminer/latin_enc.py" % URW,
                   "python3-reportlab reportlab/pdfbase/_fontdata_widths_*.py (the standard "
                   "metrics)"],
                  body, folder=MODEL_RESOURCES,
                  include="model/resources/GOStandardFontWidths.h")
    g.write_table("GOStandardFontBoxTables.cpp", "standard_font_widths.py",
                  ["the OpenType programs of fonts-urw-base35 (%s), measured by "
                   "python3-fonttools, the glyph names of python3-pdfminer "
                   "pdfminer/latin_enc.py" % URW_OPENTYPE,
                   "the AFM files of fonts-urw-base35 (%s)" % URW],
                  box_body, folder=MODEL_RESOURCES,
                  include="model/resources/GOStandardFontWidths.h")


if __name__ == "__main__":
    main()
