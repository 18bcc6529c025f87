#!/usr/bin/python3
"""Writes the seed corpus of the Type3FontResources fuzz target.

Each seed is a small PDF file with one page whose resources name Type 3 font dictionaries:
glyphs with d0 and d1, a glyph with Resources of its own, .notdef, Differences sending codes to
one glyph, FontBBox [0 0 0 0], CharProcs of wrong kinds (array, name, stream, missing), glyph
entries that are no streams, a glyph showing its own font, two fonts showing each other, and
Resources dictionaries that name themselves.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream, write_seeds  # noqa: E402

CATALOG = b"<< /Type /Catalog /Pages 2 0 R >>"
PAGES = b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"


def page(fonts, content=b"BT /T1 20 Tf 10 10 Td (abc) Tj ET"):
    return [
        CATALOG,
        PAGES,
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R "
        b"/Resources << /Font << " + fonts + b" >> >> >>",
        plain_stream(content),
    ]


def type3(char_procs, extra=b"", bbox=b"[0 0 1000 1000]"):
    return (b"<< /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /FontBBox " +
            bbox + b" /CharProcs " + char_procs +
            b" /Encoding << /Differences [97 /a /b /c] >> " + extra + b" >>")


SEEDS = {
    # Objects 5.. : font, CharProcs, glyphs.
    "sound": classic(page(b"/T1 5 0 R") + [
        type3(b"6 0 R", b"/FirstChar 97 /LastChar 99 /Widths [500 600 0]"),
        b"<< /a 7 0 R /b 8 0 R /.notdef 9 0 R >>",
        plain_stream(b"500 0 d0 0 0 500 700 re f"),
        plain_stream(b"600 0 0 0 1 1 d1 /G1 gs 0 0 m 600 600 l S",
                     b"/Resources << /ExtGState << /G1 << /LW 3 >> >> >> "),
        plain_stream(b"250 0 d0"),
    ]),
    "empty-box-one-glyph": classic(page(b"/T1 5 0 R") + [
        b"<< /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /FontBBox [0 0 0 0]"
        b" /CharProcs << /x 6 0 R >> /Encoding << /Differences [0 /x /x /x /x 97 /x /x] >> >>",
        plain_stream(b"700 0 0 0 1 1 d1 100 200 300 400 re f"),
    ]),
    "charprocs-wrong-kinds": classic(page(b"/T1 5 0 R /T2 6 0 R /T3 7 0 R /T4 8 0 R") + [
        type3(b"[1 2 3]"),
        type3(b"/a"),
        type3(b"9 0 R"),
        b"<< /Type /Font /Subtype /Type3 /Encoding /WinAnsiEncoding >>",
        plain_stream(b"500 0 d0"),
    ]),
    "glyph-entries-no-streams": classic(page(b"/T1 5 0 R") + [
        type3(b"<< /a 7 /b (text) /c << /Length 0 >> >>", b"/FontMatrix 5"),
    ]),
    "glyph-shows-own-font": classic(page(b"/T1 5 0 R") + [
        type3(b"<< /a 6 0 R >>", b"/Resources << /Font << /T1 5 0 R >> >>"),
        plain_stream(b"500 0 d0 BT /T1 10 Tf (aaa) Tj ET"),
    ]),
    # FontBBox [0 0 0 0] and a 1 x 1 d1 box: the glyph's bounds are computed from its objects,
    # among them a text showing the glyph itself.
    "bounds-show-own-glyph": classic(page(b"/T1 5 0 R") + [
        b"<< /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /FontBBox [0 0 0 0]"
        b" /CharProcs << /a 6 0 R >> /Encoding << /Differences [97 /a] >>"
        b" /Resources << /Font << /T1 5 0 R >> >> >>",
        plain_stream(b"500 0 0 0 1 1 d1 BT /T1 10 Tf (aaaa) Tj ET 0 0 100 100 re f"),
    ]),
    "fonts-show-each-other": classic(page(b"/T1 5 0 R /T2 6 0 R") + [
        type3(b"<< /a 7 0 R >>", b"/Resources << /Font << /U 6 0 R >> >>"),
        type3(b"<< /a 8 0 R >>", b"/Resources << /Font << /U 5 0 R >> >>"),
        plain_stream(b"500 0 d0 BT /U 10 Tf (a) Tj ET"),
        plain_stream(b"400 0 0 0 9 9 d1 BT /U 10 Tf (a) Tj ET 0 0 5 5 re f"),
    ]),
    "resources-name-themselves": classic(page(b"/T1 5 0 R") + [
        type3(b"<< /a 7 0 R /b 8 0 R >>", b"/Resources 6 0 R"),
        b"<< /Font << /T1 5 0 R >> /XObject << /X 9 0 R >> /Resources 6 0 R >>",
        plain_stream(b"500 0 d0 /X Do", b"/Resources 6 0 R "),
        plain_stream(b"500 0 d0 BT /T1 5 Tf (ab) Tj ET", b"/Resources 6 0 R "),
        plain_stream(b"BT /T1 5 Tf (ab) Tj ET",
                     b"/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources 6 0 R "),
    ]),
}

if __name__ == "__main__":
    write_seeds("Type3FontResources", SEEDS)
