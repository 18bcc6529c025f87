"""Writes the fixtures of the text write-back file test with pikepdf into the folder given.

std-<name>.pdf    one word in a standard font without Widths, FontDescriptor or program
builtin-<name>.pdf  the same without Encoding
type0-w.pdf       DejaVu Sans as a CIDFontType2 (Identity-H, identity CIDToGIDMap) with a W
                  array; two texts of one text object, the second placed by the first's glyphs
type0-dw.pdf      the same font without W and with DW 600
type0-nodw.pdf    the same font without W and DW (the default 1000)
tj-number.pdf     Courier with Widths: a TJ array holding only a number, then a font-size change
                  and a text placed by it
type3-inherit.pdf a Type 3 font without Resources whose glyph shows text in a font of the page's
                  resources; the page names only the Type 3 font
pattern-inherit.pdf a tiling pattern without Resources whose cell paints an image of the page's
                  resources; the page names only the pattern
matrix.pdf        a path under a matrix of nine significant digits
"""

import sys

import pikepdf
from fontTools.ttLib import TTFont
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def page_pdf(content, resources, size=(300, 200)):
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=size)
    page.obj.Resources = pdf.make_indirect(resources(pdf)) if callable(resources) else resources
    page.obj.Contents = pdf.make_stream(content)
    return pdf


STANDARD = ["Helvetica", "Helvetica-Bold", "Times-Roman", "Times-BoldItalic", "Courier-Oblique"]
for name in STANDARD:
    font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name("/" + name),
                      Encoding=Name.WinAnsiEncoding)
    content = b"BT /F1 12 Tf 20 100 Td (Waffle) Tj (Quiz) Tj ET"
    page_pdf(content, Dictionary(Font=Dictionary(F1=font))).save(
        "%s/std-%s.pdf" % (folder, name))
# Without Encoding: the codes name the glyphs of the font's own encoding (StandardEncoding, the
# Symbol font's built-in one).
for name in ("Times-Bold", "Symbol"):
    font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name("/" + name))
    content = b"BT /F1 12 Tf 20 100 Td (Waffle) Tj (Quiz) Tj ET"
    page_pdf(content, Dictionary(Font=Dictionary(F1=font))).save(
        "%s/builtin-%s.pdf" % (folder, name))

tt = TTFont(DEJAVU)
cmap = tt.getBestCmap()
hmtx = tt["hmtx"]
upem = tt["head"].unitsPerEm
with open(DEJAVU, "rb") as f:
    dejavu = f.read()


def type0(pdf, variant):
    gids = [tt.getGlyphID(cmap[ord(c)]) for c in "Waffle Quiz"]
    descendant = Dictionary(
        Type=Name.Font, Subtype=Name.CIDFontType2, BaseFont=Name("/DejaVuSans"),
        CIDSystemInfo=Dictionary(Registry=pikepdf.String("Adobe"),
                                 Ordering=pikepdf.String("Identity"), Supplement=0),
        CIDToGIDMap=Name.Identity,
        FontDescriptor=Dictionary(
            Type=Name.FontDescriptor, FontName=Name("/DejaVuSans"), Flags=32,
            FontBBox=Array([-1021, -463, 1793, 1232]), ItalicAngle=0, Ascent=928,
            Descent=-236, CapHeight=729, StemV=80, FontFile2=pdf.make_stream(dejavu)))
    if variant == "w":
        w = []
        for g in sorted(set(gids)):
            w += [g, Array([round(hmtx[tt.getGlyphName(g)][0] * 1000 / upem)])]
        descendant.W = Array(w)
    elif variant == "dw":
        descendant.DW = 600
    return Dictionary(Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/DejaVuSans"),
                      Encoding=Name("/Identity-H"),
                      DescendantFonts=Array([pdf.make_indirect(descendant)]))


def hex_of(text):
    return "<" + "".join("%04X" % tt.getGlyphID(cmap[ord(c)]) for c in text) + ">"


for variant in ("w", "dw", "nodw"):
    content = ("BT /F1 12 Tf 20 100 Td %s Tj %s Tj ET" % (hex_of("Waffle"), hex_of("Quiz"))).encode()
    page_pdf(content, lambda pdf, v=variant: Dictionary(Font=Dictionary(F1=type0(pdf, v)))).save(
        "%s/type0-%s.pdf" % (folder, variant))

courier = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Courier, FirstChar=32,
                     LastChar=126, Widths=Array([600] * 95), Encoding=Name.WinAnsiEncoding)
page_pdf(b"BT /F1 10 Tf 20 100 Td (AB) Tj [-3000] TJ /F1 20 Tf (CD) Tj ET",
         Dictionary(Font=Dictionary(F1=courier))).save("%s/tj-number.pdf" % folder)


def type3_resources(pdf):
    helvetica = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica,
                           FirstChar=65, LastChar=65, Widths=Array([667]),
                           Encoding=Name.WinAnsiEncoding)
    glyph = pdf.make_stream(b"1000 0 0 0 1000 1000 d1 BT /FH 1000 Tf 0 0 Td (A) Tj ET")
    type3 = Dictionary(Type=Name.Font, Subtype=Name.Type3, FontBBox=Array([0, 0, 1000, 1000]),
                       FontMatrix=Array([0.001, 0, 0, 0.001, 0, 0]),
                       CharProcs=Dictionary(a=glyph),
                       Encoding=Dictionary(Type=Name.Encoding, Differences=Array([97, Name.a])),
                       FirstChar=97, LastChar=97, Widths=Array([1000]))
    return Dictionary(Font=Dictionary(F3=pdf.make_indirect(type3),
                                      FH=pdf.make_indirect(helvetica)))


page_pdf(b"BT /F3 40 Tf 20 80 Td (aaa) Tj ET", type3_resources).save(
    "%s/type3-inherit.pdf" % folder)


def pattern_resources(pdf):
    image = pdf.make_stream(bytes([255, 0, 0, 0, 0, 255, 0, 255, 0, 255, 255, 0]), Type=Name.XObject,
                            Subtype=Name.Image, Width=2, Height=2, ColorSpace=Name.DeviceRGB,
                            BitsPerComponent=8)
    cell = pdf.make_stream(b"q 20 0 0 20 0 0 cm /Im0 Do Q", Type=Name.Pattern, PatternType=1,
                           PaintType=1, TilingType=1, BBox=Array([0, 0, 20, 20]), XStep=20,
                           YStep=20)
    return Dictionary(Pattern=Dictionary(P1=pdf.make_indirect(cell)),
                      XObject=Dictionary(Im0=pdf.make_indirect(image)))


page_pdf(b"/Pattern cs /P1 scn 20 20 200 160 re f", pattern_resources).save(
    "%s/pattern-inherit.pdf" % folder)

# A path under a matrix whose numbers need more than five decimals.
page_pdf(b"q 0.123456789 0.000987654321 -0.000987654321 0.123456789 10.1234567 700.7654321 cm "
         b"0 0 100 100 re f Q", Dictionary()).save("%s/matrix.pdf" % folder)
