#!/usr/bin/python3
"""Reads the fonts page 1 shows, in the order of their first Tf, and prints for each one line
"font <resource> <object number> <largest difference> <default>": the largest difference between
a declared width and the advance its glyph has, and the default width (/DW, or for a vertical
font the advance of /DW2; "-" for simple fonts). Type 3 glyphs' advances are the widths their
procedures declare with d0 or d1; other programs' advances are read by fontTools from the
embedded program (simple TrueType fonts through WinAnsi and the (3,1) cmap, composite fonts by
glyph index under an Identity CIDToGIDMap, vertical ones from vmtx). Then one line
"text <strings and numbers>" per text-showing operator (Tj and TJ alike), strings in hex and
numbers rounded to 3 decimals.
"""
import io
import sys

import pikepdf
from fontTools.ttLib import TTFont

pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
fonts = page.Resources.Font


def number(value):
    return float(value)


def glyph_procedure_width(stream):
    for operands, operator in pikepdf.parse_content_stream(stream):
        if str(operator) in ("d0", "d1"):
            return number(operands[0])
    return None


def type3_difference(font):
    first = int(font.FirstChar)
    encoding = {}
    code = 0
    for item in font.Encoding.Differences:
        if isinstance(item, pikepdf.Name):
            encoding[code] = str(item)[1:]
            code += 1
        else:
            code = int(item)
    largest = 0.0
    for index, width in enumerate(font.Widths):
        name = encoding.get(first + index)
        procedure = font.CharProcs.get("/" + name) if name else None
        if procedure is not None:
            largest = max(largest, abs(number(width) - glyph_procedure_width(procedure)))
    return largest, "-"


def program_of(descriptor):
    return TTFont(io.BytesIO(descriptor.FontFile2.read_bytes()))


def truetype_difference(font):
    program = program_of(font.FontDescriptor)
    scale = 1000 / program["head"].unitsPerEm
    cmap = program["cmap"].getcmap(3, 1).cmap
    largest = 0.0
    for index, width in enumerate(font.Widths):
        code = int(font.FirstChar) + index
        glyph = cmap.get(ord(bytes([code]).decode("cp1252", errors="replace")))
        if glyph is not None:
            largest = max(largest, abs(number(width) - program["hmtx"][glyph][0] * scale))
    return largest, "-"


def cid_widths(array):
    widths = {}
    items = list(array)
    at = 0
    while at < len(items):
        first = int(items[at])
        if isinstance(items[at + 1], pikepdf.Array):
            for offset, width in enumerate(items[at + 1]):
                widths[first + offset] = number(width)
            at += 2
        else:
            for cid in range(first, int(items[at + 1]) + 1):
                widths[cid] = number(items[at + 2])
            at += 3
    return widths


def type0_difference(font):
    descendant = font.DescendantFonts[0]
    program = program_of(descendant.FontDescriptor)
    scale = 1000 / program["head"].unitsPerEm
    order = program.getGlyphOrder()
    largest = 0.0
    encoding = font.Encoding
    if (int(encoding.get("/WMode", 0)) == 1 if isinstance(encoding, pikepdf.Stream)
            else str(encoding).endswith("-V")):
        dw2 = descendant.get("/DW2", [880, -1000])
        default = number(dw2[1])
        for gid, glyph in enumerate(order):
            largest = max(largest, abs(default + program["vmtx"][glyph][0] * scale))
        return largest, round(default, 3)
    default = number(descendant.get("/DW", 1000))
    widths = cid_widths(descendant.get("/W", []))
    for gid, glyph in enumerate(order):
        largest = max(largest, abs(widths.get(gid, default) - program["hmtx"][glyph][0] * scale))
    return largest, round(default, 3)


seen = []
texts = []
for operands, operator in pikepdf.parse_content_stream(page):
    operator = str(operator)
    if operator == "Tf" and str(operands[0]) not in seen:
        seen.append(str(operands[0]))
    elif operator in ("Tj", "TJ", "'", '"'):
        parts = []
        for item in (operands[-1] if operator == "TJ" else [operands[-1]]):
            if isinstance(item, pikepdf.String):
                parts.append("(" + bytes(item).hex() + ")")
            else:
                parts.append(str(round(number(item), 3)))
        texts.append(" ".join(parts))

for name in seen:
    font = fonts[name]
    subtype = str(font.Subtype)
    if subtype == "/Type3":
        difference, default = type3_difference(font)
    elif subtype == "/Type0":
        difference, default = type0_difference(font)
    else:
        difference, default = truetype_difference(font)
    print("font", name[1:], font.objgen[0], round(difference, 3), default)
for text in texts:
    print("text", text)
