#!/usr/bin/python3
"""What the outside tools say of the fonts of page 1 of a PDF, for the font items' run tests.

  font_items_probe.py fonts FILE
      one line per font the page's content shows text in (text-showing operators of drawn and
      clipping texts alike), in the order the fonts are first used:
      name|type|emb|sub|subtype|opentype|nonsymbolic|vendor|texts
      name, type, emb and sub are pdffonts' columns of the font's object; subtype is the font
      dictionary's /Subtype as pikepdf reads it; opentype "yes" when the font's descriptor (a
      Type 0 font's descendant's) holds a /FontFile3 of /Subtype /OpenType; nonsymbolic "yes"
      when the descriptor's /Flags hold bit 6 (32) and not bit 3 (4) (with both bits or neither, when
      the font is not embedded), or, for a font without a descriptor, when its name names neither
      Symbol nor ZapfDingbats; vendor the OS/2 achVendID fontTools reads from
      the embedded TrueType or OpenType program, "-" without one; texts the number of
      text-showing operators that use the font.

  font_items_probe.py styles FILE
      "bold italic outline": how many texts mutool trace shows filled and stroked in one colour
      (bold), drawn with a skewed text matrix (italic), stroked and not filled or filled in
      another colour (outline).
"""
import io
import math
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import pikepdf
from fontTools.ttLib import TTFont

SHOWING = {"Tj", "TJ", "'", '"'}


def pdffonts_rows(path):
    out = subprocess.run(["pdffonts", path], capture_output=True, text=True).stdout.splitlines()
    rows = {}
    started = False
    for line in out:
        if line.startswith("----"):
            started = True
            continue
        if not started or not line.strip():
            continue

        def column(start, width):
            return line[start:start + width].strip()

        number = int(line[84:].split()[0])
        rows[number] = (column(0, 36), column(37, 17), column(72, 3), column(76, 3))
    return rows


def descriptor_of(font):
    if font.get("/Subtype") == "/Type0":
        font = font.DescendantFonts[0]
    return font.get("/FontDescriptor")


def vendor_of(descriptor):
    if descriptor is None:
        return "-"
    stream = descriptor.get("/FontFile2")
    if stream is None:
        stream = descriptor.get("/FontFile3")
        if stream is None or stream.get("/Subtype") != "/OpenType":
            return "-"
    try:
        program = TTFont(io.BytesIO(stream.read_bytes()))
        return str(program["OS/2"].achVendID).strip() or "-"
    except Exception:
        return "-"


def fonts(path):
    rows = pdffonts_rows(path)
    pdf = pikepdf.open(path)
    page = pdf.pages[0]
    resources = page.Resources.Font
    counts = {}
    order = []
    current = None
    for operands, operator in pikepdf.parse_content_stream(page):
        operator = str(operator)
        if operator == "Tf":
            current = str(operands[0])
        elif operator in SHOWING and current is not None:
            if current not in counts:
                counts[current] = 0
                order.append(current)
            counts[current] += 1
    for key in order:
        font = resources[key]
        name, kind, emb, sub = rows[font.objgen[0]]
        descriptor = descriptor_of(font)
        stream = descriptor.get("/FontFile3") if descriptor is not None else None
        opentype = stream is not None and stream.get("/Subtype") == "/OpenType"
        if descriptor is not None:
            flags = int(descriptor.get("/Flags", 0))
            # Flags that claim both kinds, or neither: an embedded program is taken as symbolic,
            # a font without one as nonsymbolic.
            if bool(flags & 4) == bool(flags & 32):
                embedded = any(key in descriptor for key in ("/FontFile", "/FontFile2",
                                                             "/FontFile3"))
                flags = 4 if embedded else 32
        else:
            # Without a descriptor a font counts as symbolic only when its name says so.
            symbolic = re.search("symbol|zapfdingbats", name.lower())
            flags = 4 if symbolic else 32
        print("|".join([name, kind, emb, sub, str(font.get("/Subtype"))[1:],
                        "yes" if opentype else "no", "yes" if flags & 32 else "no",
                        vendor_of(descriptor), str(counts[key])]))


def styles(path):
    trace = subprocess.run(["mutool", "trace", path], capture_output=True, text=True).stdout
    root = ElementTree.fromstring(trace)
    texts = {}
    for element in root.iter():
        if element.tag not in ("fill_text", "stroke_text"):
            continue
        for span in element.iter("span"):
            glyph = next(span.iter("g"))
            key = (span.get("trm"), glyph.get("x"), glyph.get("y"))
            colour = (element.get("colorspace"), element.get("color"))
            entry = texts.setdefault(key, {})
            entry[element.tag] = colour
    bold = italic = outline = 0
    for (trm, _, _), entry in texts.items():
        fill = entry.get("fill_text")
        stroke = entry.get("stroke_text")
        if fill is not None and fill == stroke:
            bold += 1
        if stroke is not None and fill != stroke:
            outline += 1
        a, b, c, d = (float(v) for v in re.split(r"\s+", trm.strip()))
        # The angle between the matrix's axes differs from a right angle.
        if abs(a * c + b * d) > 1e-6 * math.hypot(a, b) * math.hypot(c, d):
            italic += 1
    print(bold, italic, outline)


if __name__ == "__main__":
    {"fonts": fonts, "styles": styles}[sys.argv[1]](sys.argv[2])
