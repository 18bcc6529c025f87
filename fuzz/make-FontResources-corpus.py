#!/usr/bin/python3
"""Writes the seed corpus of the FontResources fuzz target.

Each seed is a small PDF file whose objects are font dictionaries (simple, composite with both
descendant kinds, without Subtype), their descendants with W, W2, DW2 and CIDSet in both forms
and in damaged forms (huge ranges, mistyped entries), and CMap streams whose UseCMap chains end
in a name, in nothing, or loop back to themselves.

One seed embeds a small TrueType program: DejaVu Sans (fonts-dejavu-core) cut by fontTools'
subsetter to the glyphs of "AMp " with their glyph order kept, so that CIDs are glyph indexes.
"""
import io
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream, write_seeds  # noqa: E402

CATALOG = b"<< /Type /Catalog >>"

CMAP = (b"/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        b"/CIDSystemInfo << /Registry (Adobe) /Ordering (Test) /Supplement 0 >> def\n"
        b"/CMapName /Test-H def\n/CMapType 1 def\n1 begincodespacerange\n<0000> <FFFF>\n"
        b"endcodespacerange\n1 begincidrange\n<0000> <00FF> 1\nendcidrange\nendcmap\n"
        b"CMapName currentdict /CMap defineresource pop\nend\nend\n")
TOUNICODE = (b"/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
             b"/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n"
             b"<0000> <FFFF>\nendcodespacerange\n1 beginbfchar\n<0001> <0041>\nendbfchar\n"
             b"endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n")


def type0(descendant_ref, extra=b""):
    return (b"<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Gothic /Encoding /Identity-H "
            b"/DescendantFonts [" + descendant_ref + b"] " + extra + b">>")


SEEDS = {
    "type0-widths": classic([
        CATALOG,
        type0(b"3 0 R", b"/ToUnicode 5 0 R "),
        b"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+Gothic /FontDescriptor 4 0 R "
        b"/DW 500 /W [1 [500 600] 5 7 300 5 [250]] /DW2 [900 -1100] "
        b"/W2 [10 [-1000 500 880 -900 400 870] 20 22 -800 300 700] >>",
        b"<< /Type /FontDescriptor /FontName /ABCDEF+Gothic /Flags 4 /FontBBox [0 -200 1000 900] "
        b"/CIDSet 6 0 R /FontFile2 6 0 R >>",
        plain_stream(TOUNICODE),
        plain_stream(b"\x81\xff"),
    ]),
    "type0-huge-ranges": classic([
        CATALOG,
        type0(b"3 0 R"),
        b"<< /Subtype /CIDFontType0 /BaseFont /Mincho /W [0 2147483647 500 -9 3 1 70000 80000 2] "
        b"/W2 [0 2147483647 -1000 500 880 2147483640 [1 2 3 4 5 6]] /DW2 [1] >>",
    ]),
    "type0-damaged": classic([
        CATALOG,
        type0(b"3 0 R"),
        b"<< /Subtype /CIDFontType2 /W [1 /x 3] /W2 [1 2] /DW (a) /DW2 7 /FontDescriptor 4 0 R >>",
        b"<< /CIDSet 5 /FontFile3 6 0 R >>",
        plain_stream(b"", b"/Subtype /OpenType "),
        b"<< /Type /Font /Subtype /Type0 /DescendantFonts 7 >>",
        b"<< /Type /Font /Subtype /Type0 /DescendantFonts [8] >>",
    ]),
    "simple-fonts": classic([
        CATALOG,
        b"<< /Type /Font /Subtype /TrueType /BaseFont /Arial >>",
        b"<< /Type /Font /BaseFont /ABCDEF+GHIJKL+Foo /FontDescriptor 4 0 R >>",
        b"<< /FontFile3 5 0 R /Flags 33 /FontBBox [0 0 1 1] >>",
        plain_stream(b"", b"/Subtype /CIDFontType0C "),
        b"<< /Type /Font /CharProcs << >> >>",
        b"<< /Type /Font /Subtype /Type3 /Name /T3 >>",
        b"<< /Type /Font /Subtype /MMType1 /BaseFont /Symbol >>",
    ]),
    "cmap-chains": classic([
        CATALOG,
        type0(b"3 0 R").replace(b"/Identity-H", b"4 0 R"),
        b"<< /Subtype /CIDFontType0 >>",
        plain_stream(CMAP, b"/UseCMap 5 0 R "),
        plain_stream(CMAP, b"/UseCMap 4 0 R "),
        plain_stream(CMAP, b"/UseCMap /Identity-H "),
        plain_stream(CMAP, b"/UseCMap 8 0 R "),
        plain_stream(CMAP),
        plain_stream(b"garbage", b"/UseCMap 9 "),
        plain_stream(TOUNICODE),
    ]),
    "type0-encodings": classic([
        CATALOG,
        type0(b"3 0 R", b"/ToUnicode 6 0 R ").replace(b"/Identity-H", b"5 0 R"),
        b"<< /Subtype /CIDFontType2 /BaseFont /ABCDEF+Gothic /FontDescriptor 4 0 R "
        b"/CIDToGIDMap 7 0 R /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) "
        b"/Supplement 4 >> /W [0 [500 600]] >>",
        b"<< /FontName /ABCDEF+Gothic /FontFile2 8 0 R /FontBBox [0 -200 1000 900] >>",
        plain_stream(CMAP.replace(b"/CMapType 1 def", b"/CMapType 1 def /WMode 1 def")),
        plain_stream(TOUNICODE),
        plain_stream(b"\x00\x05\x00\x07\xff"),
        plain_stream(b"\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", b"/Length1 12 "),
        type0(b"10 0 R").replace(b"/Identity-H", b"/QzvNoSuch-V"),
        b"<< /Subtype /CIDFontType0 /CIDSystemInfo 3 /CIDToGIDMap /Identity "
        b"/FontDescriptor << /FontFile3 11 0 R >> >>",
        plain_stream(b"not a font", b"/Subtype /CIDFontType0C "),
    ]),
    "functions": classic([
        CATALOG,
        b"/Identity",
        b"/Default",
        b"<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>",
        b"<< /FunctionType 3 /Domain [0 1] /Functions [4 0 R] /Bounds [] /Encode [0 1] >>",
        b"<< /FunctionType 7 >>",
    ]),
}



def dejavu_subset():
    """The subset program's bytes, or None without fontTools or the font."""
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError:
        return None
    path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    if not os.path.exists(path):
        return None
    font = TTFont(path)
    options = subset.Options()
    options.retain_gids = True
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="AMp ")
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


if __name__ == "__main__":
    program = dejavu_subset()
    if program is not None and len(program) < 12000:
        SEEDS["type0-embedded-program"] = classic([
            CATALOG,
            type0(b"3 0 R", b"/ToUnicode 6 0 R ").replace(b"/Identity-H", b"5 0 R"),
            b"<< /Subtype /CIDFontType2 /BaseFont /ABCDEF+Gothic /FontDescriptor 4 0 R "
            b"/CIDToGIDMap /Identity /W [36 [684] 48 [863]] >>",
            b"<< /FontName /ABCDEF+Gothic /FontFile2 7 0 R /FontBBox [0 -200 1000 900] "
            b"/Flags 4 >>",
            plain_stream(CMAP),
            plain_stream(TOUNICODE),
            plain_stream(program, b"/Length1 %d " % len(program)),
        ])
    write_seeds("FontResources", SEEDS)
