#!/usr/bin/python3
"""Fixtures of the font-width check and fix, written by pikepdf into the folder given as the
first argument. The programs are fontTools subsets of fonts-dejavu-core's DejaVuSans (simple
TrueType fonts and a horizontal CIDFontType2 font) and of fonts-ipafont-gothic's IPA Gothic (a
vertical CIDFontType2 font with vmtx). Every declared width is the program's advance in
thousandths of the em (DejaVu's "*" and "_" are exactly 500, "@" 1000), except where a name says:

fw-good.pdf        all widths right; the text shows "*_".
fw-used5.pdf       /Widths of "*" 505: exactly 5 off, which passes.
fw-used6.pdf       /Widths of "*" 506: 6 off.
fw-unused6.pdf     /Widths of "@" 1006, a code the text "*_" does not use.
fw-shared.pdf      fw-used6's font under two texts.
fw-used6-invisible.pdf  fw-used6 with its text in rendering mode 3.
fw-dw.pdf          a Type 0 font whose /W is right and /DW is 500.5.
fw-vertical.pdf    a vertical Type 0 font whose /DW2 advance is -1006 against the program's
                   -1000.
fw-broken.pdf      damaged font dictionaries (see the end of this script).
The Type 0 fonts carry embedded CMaps that map as Identity-H and Identity-V do.
fw-vertical-ok.pdf the same with /DW2 [880 -1000].
fw-cid2-<w>.pdf    a horizontal Type 0 font over DejaVuSans as CIDFontType2 whose /W gives "*"
                   the width w (500 right, 506 six off); the text shows "*" twice.
fw-cid0-otf-<d>.pdf  a horizontal Type 0 font over a CIDFontType0 whose program is an OpenType
                   font with a CID-keyed CFF table (a subset of fonts-noto-cjk's Noto Sans CJK,
                   FontFile3 /OpenType, glyph indices unlike the CIDs): the text shows the CIDs
                   of "A" (a proportional glyph, narrower than .notdef) and an ideograph; /W
                   gives "A" its advance plus d (0 right, 6 six off), the ideograph its advance.
"""
import io
import sys

import pikepdf
from fontTools import subset
from fontTools.ttLib import TTFont
from pikepdf import Name

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
IPA = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
folder = sys.argv[1]


def subset_program(path, text, number=0):
    font = TTFont(path, fontNumber=number)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue(), TTFont(io.BytesIO(out.getvalue()))


SIMPLE, SIMPLE_FONT = subset_program(DEJAVU, "*_@AB")
UPEM = SIMPLE_FONT["head"].unitsPerEm


def advance(font, glyph):
    return font["hmtx"][glyph][0] * 1000 / font["head"].unitsPerEm


def simple_widths(changes):
    cmap = SIMPLE_FONT.getBestCmap()
    widths = []
    for code in range(32, 127):
        width = advance(SIMPLE_FONT, cmap[code]) if code in cmap else 0
        widths.append(changes.get(chr(code), round(width)))
    return widths


def descriptor(pdf, name, program, key="FontFile2"):
    stream = pdf.make_stream(program)
    stream.Length1 = len(program)
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=Name.FontDescriptor, FontName=Name("/" + name), Flags=32,
        FontBBox=[-1021, -463, 1793, 1232], ItalicAngle=0, Ascent=928, Descent=-236,
        CapHeight=729, StemV=80, **{key: stream}))


def truetype(pdf, changes):
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.TrueType, BaseFont=Name("/ABCDEF+DejaVuSans"),
        FirstChar=32, LastChar=126, Widths=simple_widths(changes),
        Encoding=Name.WinAnsiEncoding,
        FontDescriptor=descriptor(pdf, "ABCDEF+DejaVuSans", SIMPLE)))


def embedded_cmap(pdf, name, mode):
    """Two-byte codes to the same CIDs, as Identity-H and Identity-V map them."""
    data = ("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
            f"/CMapName /{name} def\n/CMapType 1 def\n/WMode {mode} def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
            "1 begincidrange\n<0000> <FFFF> 0\nendcidrange\n"
            "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n")
    return pdf.make_stream(data.encode(), Type=Name.CMap, CMapName=Name("/" + name),
                           WMode=mode, CIDSystemInfo=pikepdf.Dictionary(
                               Registry=pikepdf.String("Adobe"),
                               Ordering=pikepdf.String("Identity"), Supplement=0))


def type0(pdf, program, font, name, cmap, cff=False, **more):
    cid_font = pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.CIDFontType0 if cff else Name.CIDFontType2,
        BaseFont=Name("/" + name),
        CIDSystemInfo=pikepdf.Dictionary(Registry=pikepdf.String("Adobe"),
                                         Ordering=pikepdf.String("Identity"), Supplement=0),
        FontDescriptor=descriptor(pdf, name, program, "FontFile3" if cff else "FontFile2"),
        W=[0, [round(advance(font, g)) for g in font.getGlyphOrder()]], **more)
    if cff:
        cid_font.FontDescriptor.FontFile3.Subtype = Name.CIDFontType0C
    else:
        cid_font.CIDToGIDMap = Name.Identity
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/" + name),
        Encoding=embedded_cmap(pdf, cmap, 1 if cmap.endswith("-V") else 0),
        DescendantFonts=[pdf.make_indirect(cid_font)]))


def page(pdf, fonts, content):
    pdf.add_blank_page(page_size=(200, 200))
    target = pdf.pages[-1].obj
    target.Resources = pikepdf.Dictionary(Font=pikepdf.Dictionary(fonts))
    target.Contents = pdf.make_stream(content)


def simple_document(name, changes, texts=1, mode=0):
    pdf = pikepdf.new()
    font = truetype(pdf, changes)
    content = b"".join(b"BT /F1 40 Tf %d Tr 10 %d Td (*_*) Tj ET\n" % (mode, 20 + 60 * i)
                       for i in range(texts))
    page(pdf, {"/F1": font}, content)
    pdf.save(f"{folder}/{name}")


simple_document("fw-good.pdf", {})
simple_document("fw-used5.pdf", {"*": 505})
simple_document("fw-used6.pdf", {"*": 506})
simple_document("fw-unused6.pdf", {"@": 1006})
simple_document("fw-shared.pdf", {"*": 506}, texts=2)
simple_document("fw-used6-invisible.pdf", {"*": 506}, mode=3)

pdf = pikepdf.new()
star = SIMPLE_FONT.getGlyphOrder().index(SIMPLE_FONT.getBestCmap()[ord("*")])
page(pdf, {"/F1": type0(pdf, SIMPLE, SIMPLE_FONT, "ABCDEF+DejaVuSans", "Test-H",
                        DW=pikepdf.Object.parse(b"500.5"))},
     b"BT /F1 40 Tf 10 20 Td <%04x%04x> Tj ET\n" % (star, star))
pdf.save(f"{folder}/fw-dw.pdf")

IPA_PROGRAM, IPA_FONT = subset_program(IPA, "\u65e5\u672c")
KANJI = [IPA_FONT.getGlyphOrder().index(IPA_FONT.getBestCmap()[ord(c)]) for c in "\u65e5\u672c"]
for name, advance_y in (("fw-vertical.pdf", -1006), ("fw-vertical-ok.pdf", -1000)):
    pdf = pikepdf.new()
    page(pdf, {"/F1": type0(pdf, IPA_PROGRAM, IPA_FONT, "ABCDEF+IPAGothic", "Test-V",
                            DW2=[880, advance_y])},
         b"BT /F1 40 Tf 80 180 Td <%04x%04x> Tj ET\n" % tuple(KANJI))
    pdf.save(f"{folder}/{name}")

for width in (500, 506):
    pdf = pikepdf.new()
    font = type0(pdf, SIMPLE, SIMPLE_FONT, "ABCDEF+DejaVuSans", "Test-H")
    font.DescendantFonts[0].W = [star, [width]]
    page(pdf, {"/F1": font}, b"BT /F1 40 Tf 10 20 Td <%04x%04x> Tj ET\n" % (star, star))
    pdf.save(f"{folder}/fw-cid2-{width}.pdf")

NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
CJK_PROGRAM, CJK_FONT = subset_program(NOTO_CJK, "A\u65e5")
# The CIDs are the numbers of the CID-keyed table's glyph names ("cid20220").
CJK_GLYPHS = [CJK_FONT.getBestCmap()[ord(c)] for c in "A\u65e5"]
CJK_CIDS = [int(name[3:]) for name in CJK_GLYPHS]
CJK_ADVANCES = [round(advance(CJK_FONT, g)) for g in CJK_GLYPHS]
assert [CJK_FONT.getGlyphID(g) for g in CJK_GLYPHS] != CJK_CIDS
assert CJK_ADVANCES[0] != round(advance(CJK_FONT, ".notdef"))
for delta in (0, 6):
    pdf = pikepdf.new()
    program = pdf.make_stream(CJK_PROGRAM, Subtype=Name.OpenType)
    cid_font = pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.CIDFontType0, BaseFont=Name("/ABCDEF+NotoSansCJKjp"),
        CIDSystemInfo=pikepdf.Dictionary(Registry=pikepdf.String("Adobe"),
                                         Ordering=pikepdf.String("Identity"), Supplement=0),
        FontDescriptor=pdf.make_indirect(pikepdf.Dictionary(
            Type=Name.FontDescriptor, FontName=Name("/ABCDEF+NotoSansCJKjp"), Flags=4,
            FontBBox=[-1000, -500, 2000, 1200], ItalicAngle=0, Ascent=880, Descent=-120,
            CapHeight=733, StemV=80, FontFile3=program)),
        W=[CJK_CIDS[0], [CJK_ADVANCES[0] + delta], CJK_CIDS[1], [CJK_ADVANCES[1]]])
    font = pdf.make_indirect(pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/ABCDEF+NotoSansCJKjp"),
        Encoding=Name("/Identity-H"), DescendantFonts=[pdf.make_indirect(cid_font)]))
    page(pdf, {"/F1": font}, b"BT /F1 40 Tf 10 20 Td <%04x%04x> Tj ET\n" % tuple(CJK_CIDS))
    pdf.save(f"{folder}/fw-cid0-otf-{delta}.pdf")

# Damaged dictionaries: a Type 0 font without descendants, a TrueType font whose /Widths is a
# string, a Type 0 font whose /W holds a string and whose /DW is a name.
pdf = pikepdf.new()
broken_w = type0(pdf, SIMPLE, SIMPLE_FONT, "ABCDEF+DejaVuSans", "Test-H")
broken_w.DescendantFonts[0].W = pikepdf.Array([0, pikepdf.Array([pikepdf.String("x")])])
broken_w.DescendantFonts[0].DW = Name.Wide
no_descendants = type0(pdf, SIMPLE, SIMPLE_FONT, "ABCDEF+DejaVuSans", "Test-H")
del no_descendants["/DescendantFonts"]
string_widths = truetype(pdf, {})
string_widths.Widths = pikepdf.String("abc")
page(pdf, {"/F1": no_descendants, "/F2": string_widths, "/F3": broken_w},
     b"BT /F1 40 Tf 10 20 Td <0001> Tj ET\nBT /F2 40 Tf 10 80 Td (*_) Tj ET\n"
     b"BT /F3 40 Tf 10 140 Td <0001> Tj ET\n")
pdf.save(f"{folder}/fw-broken.pdf")
