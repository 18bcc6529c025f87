#!/usr/bin/python3
"""Generates the rows of the Symbol and ZapfDingbats built-in encodings of the font layer.

Rows, in code order:
1. Symbol: (code, glyph name) for every code the Symbol font's built-in encoding defines: 0x20
   to 0x7E, 0xA0 (Euro) and 0xA1 to 0xFE except 0xF0, 189 codes. Source: python3-reportlab,
   reportlab/pdfbase/_fontdata_enc_symbol.py (the encoding table of the PDF reference's
   appendix). The Unicode values are not stored: the encoding takes them from the glyph-name
   list at run time.
2. ZapfDingbats: (code, glyph name, Unicode value) for every code of the ZapfDingbats font's
   built-in encoding except 0x80 to 0x8D, which stay undefined: 0x20 to 0x7E and 0xA1 to 0xFE
   except 0xF0, 188 codes. Source of the names: python3-reportlab,
   reportlab/pdfbase/_fontdata_enc_zapfdingbats.py. Source of the values: python3-fonttools,
   fontTools/agl.py (_AGL_ZAPF_DINGBATS, Adobe's zapfdingbats glyph list, by glyph number; the
   Adobe Glyph List for "space"), cross-checked with reportlab/pdfbase/rl_codecs.py.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gentables as g  # noqa: E402

from fontTools import agl  # noqa: E402
from reportlab.pdfbase._fontdata_enc_symbol import SymbolEncoding  # noqa: E402
from reportlab.pdfbase._fontdata_enc_zapfdingbats import ZapfDingbatsEncoding  # noqa: E402
from reportlab.pdfbase.rl_codecs import RL_Codecs  # noqa: E402

FONTS_FORMATS = os.path.join(g.REPO, "fonts", "formats")
# Codes the ZapfDingbats font defines (the paired ornaments) that the published built-in
# encoding leaves out.
DINGBAT_CODES_LEFT_OUT = range(0x80, 0x8E)


def symbol_rows():
    g.check(len(SymbolEncoding) == 256, "the Symbol table does not have 256 codes")
    rows = [(code, name) for code, name in enumerate(SymbolEncoding) if name]
    g.check(len(rows) == 189, "expected 189 Symbol codes, found %d" % len(rows))
    g.check(SymbolEncoding[0xA0] == "Euro", "0xA0 of Symbol is not the Euro")
    g.check(SymbolEncoding[0xF0] is None, "0xF0 of Symbol is defined")
    g.check(all(SymbolEncoding[c] is None for c in range(0x80, 0xA0)), "0x80-0x9F defined")
    return rows


def dingbat_value(name):
    if name == "space":
        return agl.AGL2UV[name]
    g.check(name[0] == "a" and name[1:].isdigit(), "unexpected dingbat name %r" % name)
    return ord(agl._AGL_ZAPF_DINGBATS[int(name[1:])])


def dingbat_rows():
    g.check(len(ZapfDingbatsEncoding) == 256, "the ZapfDingbats table does not have 256 codes")
    to_unicode = RL_Codecs._RL_Codecs__rl_codecs_data["zapfdingbats"].exceptions
    rows = []
    for code, name in enumerate(ZapfDingbatsEncoding):
        if not name or code in DINGBAT_CODES_LEFT_OUT:
            continue
        value = dingbat_value(name)
        codec = to_unicode.get(code, code)
        g.check(codec == value, "0x%02X %s: U+%04X in the list, U+%04X in the codec" % (
            code, name, value, codec))
        rows.append((code, name, value))
    g.check(len(rows) == 188, "expected 188 ZapfDingbats codes, found %d" % len(rows))
    g.check(rows[0] == (0x20, "space", 0x20), "0x20 is not the space")
    return rows


def main():
    body = g.array("GFSymbolEncodingRow", "kSymbolEncodingRows",
                   ["{%s, %s}" % (g.byte(c), g.c_string(n)) for c, n in symbol_rows()])
    body += "\n" + g.size_check("kSymbolEncodingRows", "kSymbolEncodingRowCount")
    body += "\n" + g.array("GFZapfDingbatsEncodingRow", "kZapfDingbatsEncodingRows",
                           ["{%s, %s, %s}" % (g.byte(c), g.c_string(n), g.unit(u))
                            for c, n, u in dingbat_rows()])
    body += "\n" + g.size_check("kZapfDingbatsEncodingRows", "kZapfDingbatsEncodingRowCount")
    g.write_table("GFEncodingBaseTables.cpp", "font_base_encodings.py",
                  ["python3-reportlab reportlab/pdfbase/_fontdata_enc_symbol.py and "
                   "_fontdata_enc_zapfdingbats.py (code -> glyph name), python3-fonttools "
                   "fontTools/agl.py (the zapfdingbats glyph list)",
                   "python3-reportlab reportlab/pdfbase/rl_codecs.py (ZapfDingbats Unicode)"],
                  body, folder=FONTS_FORMATS, include="fonts/formats/GFEncodingBaseTables.h")


if __name__ == "__main__":
    main()
