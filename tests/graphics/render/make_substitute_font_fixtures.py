#!/usr/bin/env python3
"""Writes substitute.pdf: one word per line in TrueType fonts the file neither embeds nor a
machine has under their names (a renderer finds stand-ins through fontconfig), each drawn twice
(a second time in white, so that the picture does not change):
LiberationSerif-Bold and DejaVuSansMono with their own advances as /Widths (read with
fontTools), QzvTypewriter, a name no machine has, whose descriptor says fixed pitch, with the
advances of DejaVu Sans Mono, and LiberationSans with /Widths of 70 % of its advances, so that
its glyphs must be narrowed to them.
Also substitute-cid.pdf: "Quartz" in a CIDFontType2 LiberationSans-Bold (Identity-H, CIDs 1 to
6, a ToUnicode CMap giving their letters, /W from fontTools), also not embedded;
substitute-cid-gid.pdf: "Quartz" in a CIDFontType2 QzvSans-Bold of Adobe-Identity order without
ToUnicode whose CIDs are Liberation Sans Bold's glyph indexes (fontTools), not embedded, beside
substitute-cid-gid-expected.pdf, the same page with the TrueType font fontconfig offers for it
(fc-match) embedded, which the other renderers draw as the expected picture; and
substitute-cid-japan1.pdf: Japanese (with an en space) in a CIDFontType2 QzvMincho of the
Adobe-Japan1 collection without ToUnicode, its CIDs read from the published Adobe-Japan1-UCS2
CMap (poppler-data).
Also string-name.pdf: "Glyph" in an embedded TrueType font (DejaVu Sans Mono) whose BaseFont and
FontName are strings, not names, as some producers write them.

Usage: make_substitute_font_fixtures.py <folder>.
"""

import os
import subprocess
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
    cid_fixtures(folder)

    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(160, 60))
    with open(DEJAVU + "DejaVuSansMono.ttf", "rb") as f:
        program = f.read()
    name = pikepdf.String("DejaVu Sans Mono")
    descriptor = Dictionary(
        Type=Name.FontDescriptor, FontName=name, Flags=33, FontBBox=Array([-200, -250, 1200, 950]),
        ItalicAngle=0, Ascent=900, Descent=-220, CapHeight=700, StemV=80,
        FontFile2=pdf.make_indirect(Stream(pdf, program)))
    font = pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.TrueType, BaseFont=name, Encoding=Name.WinAnsiEncoding,
        FirstChar=32, LastChar=126, Widths=Array(advances(DEJAVU + "DejaVuSansMono.ttf")),
        FontDescriptor=pdf.make_indirect(descriptor)))
    page.obj.Resources = Dictionary(Font=Dictionary(F1=font))
    page.obj.Contents = Stream(pdf, b"BT /F1 28 Tf 10 20 Td (Glyph) Tj ET")
    pdf.save(os.path.join(folder, "string-name.pdf"))


def cid_font(pdf, base, ordering, supplement, widths, program=None):
    """A CIDFontType2 font without ToUnicode, embedded nowhere unless a program (the bytes of
    a TrueType file) is given; widths: [first, [w...]]."""
    descriptor = Dictionary(
        Type=Name.FontDescriptor, FontName=Name("/" + base), Flags=32,
        FontBBox=Array([-200, -250, 1200, 950]), ItalicAngle=0, Ascent=900, Descent=-220,
        CapHeight=700, StemV=120)
    if program is not None:
        descriptor.FontFile2 = pdf.make_indirect(Stream(pdf, program))
    descendant = Dictionary(
        Type=Name.Font, Subtype=Name.CIDFontType2, BaseFont=Name("/" + base),
        CIDSystemInfo=Dictionary(Registry=pikepdf.String("Adobe"),
                                 Ordering=pikepdf.String(ordering), Supplement=supplement),
        FontDescriptor=pdf.make_indirect(descriptor), DW=1000, W=Array(widths))
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/" + base),
        Encoding=Name("/Identity-H"), DescendantFonts=Array([pdf.make_indirect(descendant)])))


def cid_page(folder, name, font, cids, size):
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(160, 60))
    page.obj.Resources = Dictionary(Font=Dictionary(F1=font(pdf)))
    codes = "".join("%04X" % cid for cid in cids)
    page.obj.Contents = Stream(pdf, ("BT /F1 %d Tf 10 20 Td <%s> Tj ET" % (size, codes)).encode())
    pdf.save(os.path.join(folder, name))


def cid_fixtures(folder):
    bold = TTFont(LIBERATION + "LiberationSans-Bold.ttf")
    cmap = bold.getBestCmap()
    gids = [bold.getGlyphID(cmap[ord(c)]) for c in "Quartz"]
    stand_in = subprocess.run(
        ["fc-match", "-f", "%{file}", "QzvSans:weight=bold:slant=roman:fontformat=TrueType"],
        check=True, capture_output=True, text=True).stdout
    assert stand_in.endswith(".ttf"), stand_in
    with open(stand_in, "rb") as f:
        program = f.read()
    # The stand-in's own advances, so that its glyphs need no fitting.
    font = TTFont(stand_in)
    scale = 1000.0 / font["head"].unitsPerEm
    widths = []
    for gid in gids:
        widths += [gid, Array([round(font["hmtx"].metrics[font.getGlyphName(gid)][0] * scale)])]
    cid_page(folder, "substitute-cid-gid.pdf",
             lambda pdf: cid_font(pdf, "QzvSans-Bold", "Identity", 0, widths), gids, 28)
    cid_page(folder, "substitute-cid-gid-expected.pdf",
             lambda pdf: cid_font(pdf, "QzvSans-Bold", "Identity", 0, widths, program), gids, 28)

    # The CIDs of the text in the collection, from its CID-to-Unicode CMap.
    text = "\u65e5\u672c\u2002\u3042"  # with an en space, which a stand-in may lack
    cids = {}
    with open("/usr/share/poppler/cMap/Adobe-Japan1/Adobe-Japan1-UCS2", encoding="latin-1") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2 and parts[0].startswith("<") and parts[1].startswith("<"):
                unicode = chr(int(parts[1][1:-1], 16)) if len(parts[1]) == 6 else None
                if unicode is not None and unicode in text and unicode not in cids:
                    cids[unicode] = int(parts[0][1:-1], 16)
    cid_page(folder, "substitute-cid-japan1.pdf",
             lambda pdf: cid_font(pdf, "QzvMincho", "Japan1", 2, []),
             [cids[c] for c in text], 28)


if __name__ == "__main__":
    main(sys.argv[1])
