#!/usr/bin/env python3
"""Writes substitute.pdf: one word per line in TrueType fonts the file neither embeds nor a
machine has under their names (a renderer finds stand-ins through fontconfig), each drawn twice
(a second time in white, so that the picture does not change):
LiberationSerif-Bold and DejaVuSansMono with their own advances as /Widths (read with
fontTools), QzvTypewriter, a name no machine has, whose descriptor says fixed pitch, with the
advances of DejaVu Sans Mono, and LiberationSans with /Widths of 70 % of its advances, so that
its glyphs must be narrowed to them.
Also substitute-cid.pdf: "Quartz" in a CIDFontType2 LiberationSans-Bold (Identity-H, CIDs 1 to
6, a ToUnicode CMap giving their letters, /W from fontTools), also not embedded.

Usage: make_substitute_font_fixtures.py <folder>.
"""

import os
import sys

import pikepdf
from fontTools.ttLib import TTFont
from pikepdf import Array, Dictionary, Name, Stream


LIBERATION = "/usr/share/fonts/truetype/liberation2/"
DEJAVU = "/usr/share/fonts/truetype/dejavu/"


def advances(path, factor=1.0):
    font = TTFont(path)
    scale = 1000.0 / font["head"].unitsPerEm
    cmap = font.getBestCmap()
    metrics = font["hmtx"].metrics
    return [round(metrics[cmap[code]][0] * scale * factor) if code in cmap else 0
            for code in range(32, 127)]


def truetype(pdf, base, widths, flags, weight=400):
    descriptor = Dictionary(
        Type=Name.FontDescriptor, FontName=Name("/" + base), Flags=flags,
        FontBBox=Array([-200, -250, 1200, 950]), ItalicAngle=0, Ascent=900, Descent=-220,
        CapHeight=700, StemV=80, FontWeight=weight)
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.TrueType, BaseFont=Name("/" + base),
        Encoding=Name.WinAnsiEncoding, FirstChar=32, LastChar=126, Widths=Array(widths),
        FontDescriptor=pdf.make_indirect(descriptor)))


def main(folder):
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(240, 160))
    fonts = Dictionary(
        F1=truetype(pdf, "LiberationSerif-Bold", advances(LIBERATION + "LiberationSerif-Bold.ttf"),
                    34, 700),
        F2=truetype(pdf, "DejaVuSansMono", advances(DEJAVU + "DejaVuSansMono.ttf"), 33),
        F3=truetype(pdf, "QzvTypewriter", advances(DEJAVU + "DejaVuSansMono.ttf"), 33),
        F4=truetype(pdf, "LiberationSans",
                    advances(LIBERATION + "LiberationSans-Regular.ttf", 0.7), 32))
    page.obj.Resources = Dictionary(Font=fonts)
    lines = [("F1", 128, b"Quartz"), ("F2", 92, b"Wavy"), ("F3", 56, b"Glyph"),
             ("F4", 20, b"Jumping")]
    content = b""
    for font, y, word in lines:
        content += b"BT /%s 28 Tf 10 %d Td (%s) Tj ET\n" % (font.encode(), y, word)
        content += b"q BT 1 g /%s 28 Tf 130 %d Td (x) Tj ET Q\n" % (font.encode(), y)
    page.obj.Contents = Stream(pdf, content)
    pdf.save(os.path.join(folder, "substitute.pdf"))

    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(160, 60))
    word = "Quartz"
    bold = TTFont(LIBERATION + "LiberationSans-Bold.ttf")
    scale = 1000.0 / bold["head"].unitsPerEm
    cmap = bold.getBestCmap()
    widths = [round(bold["hmtx"].metrics[cmap[ord(c)]][0] * scale) for c in word]
    ranges = "".join("<%04X> <%04X>\n" % (i + 1, ord(c)) for i, c in enumerate(word))
    to_unicode = Stream(pdf, (
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
        "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
        "%d beginbfchar\n%sendbfchar\nendcmap CMapName currentdict /CMap defineresource pop "
        "end end\n" % (len(word), ranges)).encode())
    descriptor = Dictionary(
        Type=Name.FontDescriptor, FontName=Name("/LiberationSans-Bold"), Flags=32,
        FontBBox=Array([-200, -250, 1200, 950]), ItalicAngle=0, Ascent=900, Descent=-220,
        CapHeight=700, StemV=120, FontWeight=700)
    descendant = Dictionary(
        Type=Name.Font, Subtype=Name.CIDFontType2, BaseFont=Name("/LiberationSans-Bold"),
        CIDSystemInfo=Dictionary(Registry=pikepdf.String("Adobe"),
                                 Ordering=pikepdf.String("Identity"), Supplement=0),
        FontDescriptor=pdf.make_indirect(descriptor), DW=1000,
        W=Array([1, Array(widths)]), CIDToGIDMap=Name.Identity)
    font = pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/LiberationSans-Bold"),
        Encoding=Name("/Identity-H"), DescendantFonts=Array([pdf.make_indirect(descendant)]),
        ToUnicode=pdf.make_indirect(to_unicode)))
    page.obj.Resources = Dictionary(Font=Dictionary(F1=font))
    codes = "".join("%04X" % (i + 1) for i in range(len(word)))
    page.obj.Contents = Stream(pdf, ("BT /F1 28 Tf 10 20 Td <%s> Tj ET" % codes).encode())
    pdf.save(os.path.join(folder, "substitute-cid.pdf"))


if __name__ == "__main__":
    main(sys.argv[1])
