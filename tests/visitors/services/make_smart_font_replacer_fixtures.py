#!/usr/bin/python3
"""Writes texts.pdf, the fixture of the single and smart font replacers' tests, into a folder.
Its one page shows, each in its own BT block, in this order:

0. "Hello World" in Liberation Serif (fonts-liberation2), an embedded TrueType font with
   WinAnsiEncoding, at 12 points;
1. "Quick Brown" in the same font, at 12 points;
2. [(A) -1300 (B)] TJ in the same font at 40 points: the gap is 1300 thousandths of text space,
   a Liberation Serif space 250 (512 of 2048 units, fontTools confirms);
3. a tick (U+2713) in DejaVu Sans, an embedded TrueType font whose encoding maps code 128 to
   the glyph uni2713 through Differences; Liberation Sans has no such glyph (fontTools);
4. two glyphs in a Type 0 font with the Identity-V CMap, which writes vertically.

Usage: make_smart_font_replacer_fixtures.py <folder>
"""
import sys

import pikepdf
from fontTools.ttLib import TTFont

folder = sys.argv[1]
SERIF = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"
SANS = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

serif = TTFont(SERIF)
units = serif["head"].unitsPerEm
space = serif["hmtx"][serif.getBestCmap()[32]][0] * 1000 / units
if space != 250:
    raise SystemExit("Liberation Serif's space is %r wide" % space)
if 0x2713 in TTFont(SANS).getBestCmap() or 0x2713 not in TTFont(DEJAVU).getBestCmap():
    raise SystemExit("the tick is not where the tests expect it")

pdf = pikepdf.new()


def embedded_truetype(path, name, encoding, codes_to_unicode):
    font = TTFont(path)
    cmap = font.getBestCmap()
    upem = font["head"].unitsPerEm
    widths = []
    for code in range(32, 256):
        char = codes_to_unicode.get(code)
        glyph = cmap.get(char) if char is not None else None
        widths.append(round(font["hmtx"][glyph][0] * 1000 / upem) if glyph else 0)
    with open(path, "rb") as source:
        program = source.read()
    stream = pdf.make_stream(program)
    stream.Length1 = len(program)
    descriptor = pikepdf.Dictionary(
        Type=pikepdf.Name.FontDescriptor, FontName=pikepdf.Name("/" + name), Flags=32,
        FontBBox=[-600, -300, 2000, 1000], ItalicAngle=0, Ascent=891, Descent=-216,
        CapHeight=662, StemV=80, FontFile2=stream)
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.TrueType, BaseFont=pikepdf.Name("/" + name),
        FirstChar=32, LastChar=255, Widths=widths, Encoding=encoding,
        FontDescriptor=pdf.make_indirect(descriptor)))


winansi = {code: code for code in range(32, 127)}
serif_font = embedded_truetype(SERIF, "LiberationSerif", pikepdf.Name.WinAnsiEncoding, winansi)
tick_encoding = pikepdf.Dictionary(Type=pikepdf.Name.Encoding,
                                   BaseEncoding=pikepdf.Name.WinAnsiEncoding,
                                   Differences=[128, pikepdf.Name("/uni2713")])
tick_font = embedded_truetype(DEJAVU, "DejaVuSans", tick_encoding, {**winansi, 128: 0x2713})
vertical_font = pdf.make_indirect(pikepdf.Dictionary(
    Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type0, BaseFont=pikepdf.Name("/IPAGothic"),
    Encoding=pikepdf.Name("/Identity-V"),
    DescendantFonts=[pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.CIDFontType2,
        BaseFont=pikepdf.Name("/IPAGothic"),
        CIDSystemInfo=pikepdf.Dictionary(Registry=pikepdf.String("Adobe"),
                                         Ordering=pikepdf.String("Identity"), Supplement=0),
        FontDescriptor=pdf.make_indirect(pikepdf.Dictionary(
            Type=pikepdf.Name.FontDescriptor, FontName=pikepdf.Name("/IPAGothic"), Flags=4,
            FontBBox=[0, -141, 1000, 859], ItalicAngle=0, Ascent=859, Descent=-141,
            CapHeight=700, StemV=80)),
        DW=1000))]))

content = b"""BT /F1 12 Tf 10 170 Td (Hello World) Tj ET
BT /F1 12 Tf 10 150 Td (Quick Brown) Tj ET
BT /F1 40 Tf 10 60 Td [(A) -1300 (B)] TJ ET
BT /F2 12 Tf 10 30 Td <80> Tj ET
BT /F3 12 Tf 180 150 Td <00200021> Tj ET
"""
pdf.add_blank_page(page_size=(200, 200))
page = pdf.pages[0]
page.Resources = pikepdf.Dictionary(Font=pikepdf.Dictionary(
    F1=serif_font, F2=tick_font, F3=vertical_font))
page.Contents = pdf.make_stream(content)
pdf.save(folder + "/texts.pdf")
