#!/usr/bin/python3
"""Generates the CFF format's predefined tables: the 391 standard strings (SIDs 0 to 390), the
Standard and Expert encodings (code -> SID, 256 codes each) and the ISOAdobe, Expert and
Expert Subset charsets (glyph -> SID, 229, 166 and 87 glyphs, glyph 0 being .notdef).

Sources: python3-fonttools, fontTools/cffLib (cffStandardStrings, cffISOAdobeStrings,
cffIExpertStrings, cffExpertSubsetStrings) for the strings and charsets;
fontTools/encodings/StandardEncoding.py for the Standard encoding; libgs10-common,
Resource/Encoding/ExpertEncoding for the Expert encoding, whose glyph names cffLib does not
list by code. Encodings map names to SIDs through the standard strings.
"""

import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gentables as g  # noqa: E402

from fontTools import cffLib  # noqa: E402
from fontTools.encodings.StandardEncoding import StandardEncoding  # noqa: E402

FONTS_FORMATS = os.path.join(g.REPO, "fonts", "formats")
EXPERT_ENCODING_GLOB = "/usr/share/ghostscript/*/Resource/Encoding/ExpertEncoding"


def expert_encoding_names():
    paths = sorted(glob.glob(EXPERT_ENCODING_GLOB))
    g.check(paths, "no %s: install libgs10-common" % EXPERT_ENCODING_GLOB)
    with open(paths[-1], encoding="latin-1") as source:
        text = source.read()
    body = text[text.index("/ExpertEncoding ["):]
    body = body[body.index("[") + 1:body.index("]")]
    names = re.findall(r"/([A-Za-z0-9_.]+)", body)
    g.check(len(names) == 256, "ExpertEncoding has %d codes, not 256" % len(names))
    return names


def encoding_sids(names, sid_of):
    sids = []
    for code, name in enumerate(names):
        if name in (None, "", ".notdef"):
            sids.append(0)
            continue
        g.check(name in sid_of, "code %d: %r is no standard string" % (code, name))
        sids.append(sid_of[name])
    return sids


def charset_sids(names, sid_of):
    g.check(names[0] == ".notdef", "a charset does not begin with .notdef")
    return [sid_of[name] for name in names]


def sid_array(name, sids):
    rows = [str(s) for s in sids]
    return g.array("uint16_t", name, rows, per_line=12)


def main():
    strings = list(cffLib.cffStandardStrings)
    g.check(len(strings) == 391, "expected 391 standard strings, found %d" % len(strings))
    sid_of = {name: sid for sid, name in enumerate(strings)}
    standard = encoding_sids(StandardEncoding, sid_of)
    expert = encoding_sids(expert_encoding_names(), sid_of)
    iso_adobe = charset_sids(cffLib.cffISOAdobeStrings, sid_of)
    expert_charset = charset_sids(cffLib.cffIExpertStrings, sid_of)
    expert_subset = charset_sids(cffLib.cffExpertSubsetStrings, sid_of)
    g.check(iso_adobe == list(range(229)), "ISOAdobe is not SIDs 0 to 228")
    g.check([len(t) for t in (standard, expert, iso_adobe, expert_charset, expert_subset)] ==
            [256, 256, 229, 166, 87], "a predefined table has an unexpected size")
    g.check(all(s in expert_charset for s in expert), "an Expert code is not in the Expert set")

    body = g.array("char* const", "kCFFStandardStrings", [g.c_string(s) for s in strings])
    body += "\n" + g.size_check("kCFFStandardStrings", "kCFFStandardStringCount")
    for name, sids, count in (("kCFFStandardEncoding", standard, "256"),
                              ("kCFFExpertEncoding", expert, "256"),
                              ("kCFFISOAdobeCharset", iso_adobe, "229"),
                              ("kCFFExpertCharset", expert_charset, "166"),
                              ("kCFFExpertSubsetCharset", expert_subset, "87")):
        body += "\n" + sid_array(name, sids)
        body += "static_assert(sizeof(%s) / sizeof(%s[0]) == %s, \"%s\");\n" % (
            name, name, count, "a predefined table changed size")
    g.write_table("GFCFFPredefinedTables.cpp", "cff_predefined.py",
                  ["python3-fonttools fontTools/cffLib (standard strings and charsets) and "
                   "fontTools/encodings/StandardEncoding.py, libgs10-common "
                   "Resource/Encoding/ExpertEncoding (Expert encoding by code)"],
                  body, folder=FONTS_FORMATS, include="fonts/formats/GFCFFPredefinedTables.h")


if __name__ == "__main__":
    main()
