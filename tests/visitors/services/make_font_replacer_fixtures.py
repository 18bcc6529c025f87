#!/usr/bin/python3
"""Writes fonts.pdf, the fixture of the font-replacer tests, into a folder. Its page names four
simple fonts and the script prints "<resource name> <object number>" for each:

- Embedded: DejaVu Sans (fonts-dejavu-core) as an embedded TrueType font (FontFile2);
- Installed: NimbusSans-Regular (fonts-urw-base35), a Type 1 font that is not embedded and that
  fontconfig lists under that PostScript name;
- Missing: QzvNoSuchFont, a TrueType font that is not embedded and that no installed font names;
- Damaged: a TrueType font whose FontFile2 holds the program cut off after 64 bytes.

Usage: make_font_replacer_fixtures.py <folder>
"""
import io
import sys

import pikepdf
from fontTools.ttLib import TTFont

folder = sys.argv[1]
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

pdf = pikepdf.new()


def simple_font(subtype, name, font_file=None):
    descriptor = pikepdf.Dictionary(
        Type=pikepdf.Name.FontDescriptor, FontName=pikepdf.Name("/" + name), Flags=32,
        FontBBox=[-1021, -463, 1793, 1232], ItalicAngle=0, Ascent=928, Descent=-236,
        CapHeight=729, StemV=80)
    if font_file is not None:
        descriptor.FontFile2 = font_file
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name("/" + subtype),
        BaseFont=pikepdf.Name("/" + name), FirstChar=32, LastChar=126,
        Widths=[600] * 95, Encoding=pikepdf.Name.WinAnsiEncoding,
        FontDescriptor=pdf.make_indirect(descriptor)))


with open(DEJAVU, "rb") as source:
    program = source.read()
embedded = pdf.make_stream(program)
embedded.Length1 = len(program)
# The first 64 bytes of the program: the table directory promises tables that are not there.
cut = program[:64]
try:
    TTFont(io.BytesIO(cut))["head"]
    raise SystemExit("fontTools reads the cut-off program")
except Exception:  # fontTools cannot read it either
    pass
damaged = pdf.make_stream(cut)
damaged.Length1 = len(program)
fonts = {
    "Embedded": simple_font("TrueType", "DejaVuSans", embedded),
    "Installed": simple_font("Type1", "NimbusSans-Regular"),
    "Missing": simple_font("TrueType", "QzvNoSuchFont"),
    "Damaged": simple_font("TrueType", "QzvDamaged", damaged),
}
pdf.add_blank_page(page_size=(200, 200))
pdf.pages[0].Resources = pikepdf.Dictionary(Font=pikepdf.Dictionary(
    {"/" + key: value for key, value in fonts.items()}))
pdf.pages[0].Contents = pdf.make_stream(
    b"BT /Embedded 12 Tf 10 10 Td (A) Tj /Installed 12 Tf (A) Tj /Missing 12 Tf (A) Tj "
    b"/Damaged 12 Tf (A) Tj ET")
path = folder + "/fonts.pdf"
pdf.save(path)

# Saving numbers the objects anew: they are read back from the file.
with pikepdf.open(path) as saved:
    resources = saved.pages[0].Resources.Font
    for key in fonts:
        print(key, resources["/" + key].objgen[0])
