#!/usr/bin/python3
"""Generates the glyph widths of the 14 standard PDF fonts (model/resources).

A simple font of a standard name without Widths takes the widths of the standard metrics. The
source is the AFM files of Debian's fonts-urw-base35 (/usr/share/fonts/type1/urw-base35), the
metric-compatible URW designs, each read under its URW name:

  Courier*    NimbusMonoPS-*      Helvetica*  NimbusSans-*     Times*  NimbusRoman-*
  Symbol      StandardSymbolsPS   ZapfDingbats D050000L

Rows:
1. Latin fonts: (glyph name, 12 widths in the order of STANDARD_LATIN below) for every glyph of
   the Latin character set (python3-pdfminer, pdfminer/latin_enc.py, without its extra
   "nbspace" row), in name order.
2. Symbol and ZapfDingbats: (glyph name, width) for every glyph of the AFM file but .notdef, in
   name order.

Every width is checked against the Adobe metrics of the standard fonts as python3-reportlab
ships them (reportlab/pdfbase/_fontdata_widths_*.py). Where the URW design differs from the
standard metrics, the standard's value is written; the differences met are listed in
KNOWN_DIFFERENCES and any other one fails the run.
"""

import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gentables as g  # noqa: E402

from pdfminer.latin_enc import ENCODING  # noqa: E402

URW = "/usr/share/fonts/type1/urw-base35"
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
    return widths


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


def latin_rows():
    names = sorted(set(row[0] for row in ENCODING) - {"nbspace"})
    g.check(len(names) == 229, "expected 229 Latin names, found %d" % len(names))
    fonts = [(urw, read_afm(urw), standard_widths(module)) for _, urw, module in STANDARD_LATIN]
    rows = []
    for name in names:
        rows.append((name, [checked_width(urw, name, widths, standard)
                            for urw, widths, standard in fonts]))
    return rows


def symbolic_rows(font):
    _, urw_name, module = font
    urw = read_afm(urw_name)
    standard = standard_widths(module)
    names = sorted(n for n in urw if n != ".notdef")
    g.check(set(standard) <= set(names), "%s lacks standard glyphs" % urw_name)
    return [(name, checked_width(urw_name, name, urw, standard)) for name in names]


def main():
    latin = latin_rows()
    body = "// Columns: %s.\n" % ", ".join(s for s, _, _ in STANDARD_LATIN)
    body += g.array("GOStandardLatinWidthRow", "kStandardLatinWidthRows",
                    ["{%s, {%s}}" % (g.c_string(n), ", ".join(str(w) for w in widths))
                     for n, widths in latin])
    body += "\n" + g.size_check("kStandardLatinWidthRows", "kStandardLatinWidthRowCount")
    for font, array, count in ((SYMBOL, "kStandardSymbolWidthRows",
                                "kStandardSymbolWidthRowCount"),
                               (DINGBATS, "kStandardDingbatsWidthRows",
                                "kStandardDingbatsWidthRowCount")):
        rows = symbolic_rows(font)
        body += "\n" + g.array("GOStandardGlyphWidthRow", array,
                               ["{%s, %d}" % (g.c_string(n), w) for n, w in rows])
        body += "\n" + g.size_check(array, count)
    g.write_table("GOStandardFontWidthTables.cpp", "standard_font_widths.py",
                  ["the AFM files of fonts-urw-base35 (%s), the glyph names of python3-pdfminer "
                   "pdfminer/latin_enc.py" % URW,
                   "python3-reportlab reportlab/pdfbase/_fontdata_widths_*.py (the standard "
                   "metrics)"],
                  body, folder=MODEL_RESOURCES,
                  include="model/resources/GOStandardFontWidths.h")


if __name__ == "__main__":
    main()
