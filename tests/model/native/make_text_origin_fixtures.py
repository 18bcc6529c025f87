#!/usr/bin/python3
"""Writes text pages in four fonts and the character origins MuPDF finds on them.

text_origins.pdf has one page per font: a standard-14 Type 1 font with Widths, a TrueType font
(DejaVu Sans from fonts-dejavu-core, embedded, Widths from its hmtx table), and DejaVu Sans as a
composite font with Identity-H and with Identity-V. Every page runs the same text operators
(Tj, TJ with displacements, Td, TD, T*, ', ", Tm, Tc, Tw, Tz, Ts, a cm around a block).

text_origins.txt holds one line "page x y space" per character of `mutool draw -F stext`, in PDF
user space (MuPDF's y axis points down from the top of the 792 pt page); space is 1 for a space
character, which MuPDF also inserts of its own where it sees a gap between glyphs.

Usage: make_text_origin_fixtures.py <folder>
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

import pikepdf
from fontTools.ttLib import TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
PAGE_HEIGHT = 792


def operators(show):
    """The content of one page; show(text) gives the string operand of the font."""
    s = show
    return "\n".join([
        "BT /F1 12 Tf 72 720 Td %s Tj %s Tj ET" % (s("Hello"), s("World")),
        "BT /F1 12 Tf 72 700 Td [%s -120 %s 50] TJ %s Tj ET" % (s("AV"), s("AW"), s("To")),
        "BT /F1 10 Tf 72 680 Td %s Tj 0 -14 Td %s Tj 14 TL T* %s Tj ET" % (
            s("one"), s("two"), s("three")),
        "BT /F1 11 Tf 72 630 Td 2 Tc 5 Tw %s Tj 0 -16 TD %s Tj T* %s ' ET" % (
            s("a b c"), s("d e"), s("f g")),
        "BT /F1 11 Tf 15 TL 72 570 Td 3 1.5 %s \" 80 Tz 4 Ts %s Tj ET" % (s("h i j"), s("kl")),
        "BT /F1 9 Tf 1 0.2 -0.2 1 300 500 Tm %s Tj 0 0 1 1.2 360 460 Tm [%s 300 %s] TJ ET" % (
            s("skew"), s("rot"), s("x")),
        "q 1.5 0 0 1.5 40 100 cm BT /F1 12 Tf 20 200 Td %s Tj [%s -500 %s] TJ ET Q" % (
            s("scaled"), s("by"), s("cm")),
        "BT /F1 12 Tf 300 300 Td 3 Tr %s Tj 0 Tr %s Tj ET" % (s("hide"), s("show")),
    ])


def literal(text):
    return "(" + text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"


def new_page(pdf, font, content):
    page = pikepdf.Dictionary(
        Type=pikepdf.Name.Page,
        MediaBox=[0, 0, 612, PAGE_HEIGHT],
        Resources=pikepdf.Dictionary(Font=pikepdf.Dictionary(F1=font)),
        Contents=pdf.make_stream(content.encode("latin-1")),
    )
    pdf.pages.append(pikepdf.Page(page))


def main(folder):
    pdf = pikepdf.new()
    ttf = TTFont(DEJAVU)
    scale = 1000.0 / ttf["head"].unitsPerEm
    cmap = ttf.getBestCmap()
    hmtx = ttf["hmtx"]
    program = pdf.make_stream(open(DEJAVU, "rb").read())

    # Standard-14 Type 1 with its own widths (deterministic, unlike the real metrics).
    type1 = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1, BaseFont=pikepdf.Name.Helvetica,
        FirstChar=32, LastChar=126, Widths=[250 + (c * 37) % 500 for c in range(32, 127)],
        Encoding=pikepdf.Name.WinAnsiEncoding))
    new_page(pdf, type1, operators(literal))

    descriptor = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.FontDescriptor, FontName=pikepdf.Name.DejaVuSans, Flags=32,
        FontBBox=[-1021, -463, 1793, 1232], ItalicAngle=0, Ascent=928, Descent=-236,
        CapHeight=729, StemV=80, FontFile2=program))
    truetype = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.TrueType, BaseFont=pikepdf.Name.DejaVuSans,
        FirstChar=32, LastChar=126,
        Widths=[round(hmtx[cmap[c]][0] * scale) for c in range(32, 127)],
        Encoding=pikepdf.Name.WinAnsiEncoding, FontDescriptor=descriptor))
    new_page(pdf, truetype, operators(literal))

    order = ttf.getGlyphOrder()
    gid = {c: order.index(cmap[c]) for c in range(32, 127)}
    widths = []
    for c in range(32, 127):
        widths += [gid[c], [round(hmtx[cmap[c]][0] * scale)]]

    def hex_gids(text):
        return "<" + "".join("%04X" % gid[ord(ch)] for ch in text) + ">"

    for name, vertical in (("Identity-H", False), ("Identity-V", True)):
        cid_font = pikepdf.Dictionary(
            Type=pikepdf.Name.Font, Subtype=pikepdf.Name.CIDFontType2,
            BaseFont=pikepdf.Name.DejaVuSans,
            CIDSystemInfo=pikepdf.Dictionary(Registry="Adobe", Ordering="Identity", Supplement=0),
            FontDescriptor=descriptor, DW=600, W=widths, CIDToGIDMap=pikepdf.Name.Identity)
        if vertical:
            # One glyph with its own vertical metrics; the rest take the default.
            cid_font.W2 = [gid[ord("o")], [-1100, 300, 700]]
            cid_font.DW2 = [900, -1000]
        type0 = pdf.make_indirect(pikepdf.Dictionary(
            Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type0, BaseFont=pikepdf.Name.DejaVuSans,
            Encoding=pikepdf.Name("/" + name), DescendantFonts=[pdf.make_indirect(cid_font)]))
        new_page(pdf, type0, operators(hex_gids))

    path = os.path.join(folder, "text_origins.pdf")
    pdf.save(path)

    out = subprocess.run(["mutool", "draw", "-q", "-F", "stext", "-O", "preserve-whitespace,preserve-ligatures", "-o", "-", path],
                         check=True, capture_output=True).stdout
    root = ET.fromstring(out)
    with open(os.path.join(folder, "text_origins.txt"), "w") as lines:
        for number, page in enumerate(root.iter("page")):
            for char in page.iter("char"):
                x = float(char.get("x"))
                y = PAGE_HEIGHT - float(char.get("y"))
                space = 1 if char.get("c") == " " else 0
                lines.write("%d %.4f %.4f %d\n" % (number, x, y, space))


if __name__ == "__main__":
    main(sys.argv[1])
