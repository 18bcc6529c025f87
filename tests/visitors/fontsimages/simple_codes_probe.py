#!/usr/bin/python3
"""For the first font that page 1 of a PDF selects: "CODES|FILE|GLYPHS|CHARSET", CODES the hexadecimal
codes the page's texts show in it, FILE the font-file key of its descriptor ("-" when nothing is embedded) and
GLYPHS the sorted glyph names of the embedded program when it is a bare CFF program under
FontFile3, as fontTools reads it ("?" for another program), CHARSET the descriptor's /CharSet
("-" when there is none)."""
import io
import sys

import pikepdf
from fontTools.cffLib import CFFFontSet

pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
codes = b""
first = font = None
for operands, operator in pikepdf.parse_content_stream(page):
    if str(operator) == "Tf":
        font = str(operands[0])
        first = first or font
    elif font == first and str(operator) in ("Tj", "'", '"'):
        codes += bytes(operands[-1])
    elif font == first and str(operator) == "TJ":
        codes += b"".join(bytes(item) for item in operands[0] if isinstance(item, pikepdf.String))
descriptor = page.Resources.Font[first].get("/FontDescriptor")
key, glyphs = "-", []
for candidate in ("/FontFile3", "/FontFile"):
    stream = descriptor.get(candidate) if descriptor is not None else None
    if stream is None:
        continue
    key = candidate[1:]
    data = stream.read_bytes()
    if candidate == "/FontFile3":
        cff = CFFFontSet()
        cff.decompile(io.BytesIO(data), None)
        glyphs = cff[cff.fontNames[0]].charset
    else:
        glyphs = ["?"]
    break
charset = str(descriptor.get("/CharSet", "-")) if descriptor is not None else "-"
print("%s|%s|%s|%s" % (codes.hex(), key, " ".join(sorted(glyphs)), charset))
