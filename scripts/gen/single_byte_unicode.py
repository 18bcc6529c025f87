#!/usr/bin/python3
"""Generates the code -> UTF-16 unit tables of PDFDocEncoding, WinAnsiEncoding and
MacRomanEncoding (0 = the code has no value).

WinAnsiEncoding is Python's cp1252 codec and MacRomanEncoding Python's mac_roman codec, each with
the exceptions listed below; PDFDocEncoding is python3-pdfminer's pdfminer/utils.py
(PDFDocEncoding) with its exceptions. The generator fails when an exception does not change the
source's value (so the lists stay exact), when the exceptions disagree with python3-reportlab's
reportlab/pdfbase/rl_codecs.py beyond the differences noted here, or when a code's value
disagrees with its glyph name in the Latin character set (through the Adobe Glyph List).
"""

import codecs
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gentables as g  # noqa: E402
import latin_charset  # noqa: E402

from pdfminer.utils import PDFDocEncoding  # noqa: E402
from reportlab.pdfbase.rl_codecs import RL_Codecs  # noqa: E402


def span(first, last, value=None):
    return {c: (c if value is None else value) for c in range(first, last + 1)}


def no_value(*codes):
    return {c: 0 for c in codes}


# Control codes other than tab, line feed and carriage return carry no character; the unused
# codes of code page 1252 show a bullet, as Acrobat does, and the no-break space and soft hyphen
# read as their plain forms.
WIN_ANSI = {**span(0x01, 0x08, 0), **no_value(0x0B, 0x0C), **span(0x0E, 0x1F, 0),
            **span(0x7F, 0x7F, 0x2022), **{c: 0x2022 for c in (0x81, 0x8D, 0x8F, 0x90, 0x9D)},
            0xA0: 0x0020, 0xAD: 0x002D}

# The PDF standard's MacRomanEncoding lacks Mac OS Roman's mathematical and Apple-specific
# characters, reads 0xCA as a space and keeps the currency sign at 0xDB, where Mac OS 8.5 put
# the euro.
MAC_ROMAN = {**no_value(0xAD, 0xB0, 0xB2, 0xB3, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBD, 0xC3, 0xC5,
                        0xC6, 0xD7, 0xF0),
             0xCA: 0x0020, 0xDB: 0x00A4}

# Codes 0x00-0x17 other than tab, line feed and carriage return are undefined in PDF text
# strings. 0x87 ("fraction") and 0x8A ("minus") keep the published fraction slash and minus sign:
# any other reading would turn a division sign or a hyphen written here into a different
# character in every other PDF reader.
PDF_DOC = {**span(0x01, 0x08, 0), **no_value(0x0B, 0x0C), **span(0x0E, 0x17, 0)}

# Where reportlab's tables differ from ours: it keeps DEL (0x7F) out of MacRomanEncoding, the
# soft hyphen as is in WinAnsiEncoding, and in PDFDocEncoding gives the undefined 0x7F, 0x9F and
# 0xAD their Latin-1 values.
REPORTLAB_DIFFERENCES = {"winansi": {0xAD}, "macroman": {0x7F}, "pdfdoc": {0x7F, 0x9F, 0xAD}}


def codec_table(codec):
    return [ord(codecs.decode(bytes([c]), codec, "replace")) for c in range(256)]


def apply(base, exceptions, label):
    table = list(base)
    for code, value in exceptions.items():
        g.check(table[code] != value, "%s 0x%02X: exception equals the source" % (label, code))
        table[code] = value
    g.check(all(v != 0xFFFD for v in table), "%s: the source leaves a code undecoded" % label)
    return table


def check_reportlab(table, name, label):
    expected = RL_Codecs._RL_Codecs__rl_codecs_data[name].exceptions
    for code in range(0x20, 0x100):
        if code in REPORTLAB_DIFFERENCES.get(name, ()):
            continue
        theirs = expected.get(code, code)
        g.check(table[code] == (theirs or 0),
                "%s 0x%02X: U+%04X here, %r in reportlab" % (label, code, table[code], theirs))


def check_latin(table, index, label, allowed):
    names = latin_charset.column(latin_charset.latin_rows(), index)
    for code, name in names.items():
        if code not in allowed:
            g.check(table[code] == latin_charset.agl_value(name),
                    "%s 0x%02X: U+%04X is not the value of %s" % (label, code, table[code], name))


def main():
    win = apply(codec_table("cp1252"), WIN_ANSI, "WinAnsiEncoding")
    mac = apply(codec_table("mac_roman"), MAC_ROMAN, "MacRomanEncoding")
    pdf = apply([ord(c) for c in PDFDocEncoding], PDF_DOC, "PDFDocEncoding")
    # pdfminer leaves these without a character; they carry none here either.
    g.check(all(pdf[c] == 0 for c in (0x7F, 0x9F, 0xAD)), "PDFDocEncoding gaps moved")

    check_reportlab(win, "winansi", "WinAnsiEncoding")
    check_reportlab(mac, "macroman", "MacRomanEncoding")
    check_reportlab(pdf, "pdfdoc", "PDFDocEncoding")
    check_latin(win, 3, "WinAnsiEncoding", ())
    check_latin(mac, 2, "MacRomanEncoding", ())
    check_latin(pdf, 4, "PDFDocEncoding", ())

    body = ""
    for name, table in (("kPDFDocEncodingUnicode", pdf), ("kWinAnsiEncodingUnicode", win),
                        ("kMacRomanEncodingUnicode", mac)):
        body += g.array("char16_t", name, [g.unit(v) for v in table], per_line=8)
        body += g.size_check(name, "kSingleByteCodeCount") + "\n"
    g.write_table("GSingleByteUnicodeTables.cpp", "single_byte_unicode.py",
                  ["Python's cp1252 and mac_roman codecs and python3-pdfminer pdfminer/utils.py "
                   "(PDFDocEncoding), with stated exceptions",
                   "python3-reportlab reportlab/pdfbase/rl_codecs.py and the Latin character "
                   "set"], body)


if __name__ == "__main__":
    main()
