#!/usr/bin/python3
"""For each font of page 1 of a PDF (by resource name, in order), what fontTools finds in its
embedded TrueType program: "KEY|OBJ|KEPT|USED", where OBJ is the object number of the font
file, KEPT the sorted names of the glyphs that have outlines and USED the sorted names of the
glyphs the page's texts show in that font (through the program's cmap for simple fonts with a
WinAnsi encoding, as glyph ids for Identity-H composite fonts) plus .notdef. "-" for a font
without an embedded TrueType program."""
import io
import sys

import pikepdf
from fontTools.ttLib import TTFont

pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
used = {}
font = None
for operands, operator in pikepdf.parse_content_stream(page):
    if str(operator) == "Tf":
        font = str(operands[0])
    elif str(operator) in ("Tj", "'", '"'):
        used[font] = used.get(font, b"") + bytes(operands[-1])
    elif str(operator) == "TJ":
        for item in operands[0]:
            if isinstance(item, pikepdf.String):
                used[font] = used.get(font, b"") + bytes(item)
rows = []
for key in sorted(page.Resources.Font.keys()):
    dictionary = page.Resources.Font[key]
    composite = dictionary.Subtype == "/Type0"
    descendant = dictionary.DescendantFonts[0] if composite else dictionary
    descriptor = descendant.get("/FontDescriptor")
    stream = descriptor.get("/FontFile2") if descriptor is not None else None
    if stream is None:
        rows.append(key[1:] + "|-")
        continue
    program = TTFont(io.BytesIO(stream.read_bytes()))
    order = program.getGlyphOrder()
    glyf = program["glyf"]
    kept = sorted(name for name in order if glyf[name].numberOfContours != 0)
    codes = used.get(key, b"")
    if composite:
        names = {order[int.from_bytes(codes[i:i + 2], "big")] for i in range(0, len(codes), 2)}
    else:
        cmap = program.getBestCmap()
        names = {cmap[ord(bytes([c]).decode("cp1252"))] for c in codes}
    names.add(".notdef")
    rows.append("%s|%d|%s|%s" % (key[1:], stream.objgen[0], " ".join(kept),
                                 " ".join(sorted(names))))
print("\n".join(rows))
