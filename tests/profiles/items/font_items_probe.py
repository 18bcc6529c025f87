#!/usr/bin/python3
"""What the outside tools say of the fonts of a PDF, for the font items' run tests.

  font_items_probe.py fonts FILE
      one line per font object the pages' contents, and the forms they draw, show text in
      (text-showing operators of drawn and clipping texts alike, a form's as often as it is
      drawn), in the order the fonts are first used:
      name|type|emb|sub|subtype|opentype|nonsymbolic|vendor|texts
      name, type, emb and sub are pdffonts' columns of the font's object; subtype is the font
      dictionary's /Subtype as pikepdf reads it, for a Type 0 font followed by "/" and its
      descendant's; opentype "yes" when the font's descriptor (a
      Type 0 font's descendant's) holds a /FontFile3 of /Subtype /OpenType; nonsymbolic "yes"
      when the descriptor's /Flags hold bit 6 (32) and not bit 3 (4) (with both bits or neither, when
      the font is not embedded), or, for a font without a descriptor, when its name names neither
      Symbol nor ZapfDingbats; vendor the OS/2 achVendID fontTools reads from
      the embedded TrueType or OpenType program, "-" without one; texts the number of
      texts in the font: text-showing operators, those that directly
      follow another one left out (consecutive showing operators are one text).

  font_items_probe.py styles FILE
      "bold italic outline": how many texts of page 1 mutool trace shows filled and stroked in one colour
      (bold), drawn with a skewed text matrix (italic), stroked and not filled or filled in
      another colour (outline).

  font_items_probe.py fonts-and-styles FILE
      the lines of fonts, then "styles " and the line of styles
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


# A row of pdffonts: name, type, encoding, emb, sub, uni, object number and generation.
PDFFONTS_ROW = re.compile(r"^(.*?)\s+(CID Type 0C \(OT\)|CID Type 0C|CID Type 0|CID TrueType \(OT\)|"
                          r"CID TrueType|Type 1C \(OT\)|Type 1C|Type 1|Type 3|TrueType \(OT\)|"
                          r"TrueType|unknown)\s+(\S+)\s+(yes|no)\s+(yes|no)\s+(yes|no)\s+(\d+)\s+"
                          r"(\d+)\s*$")


def pdffonts_rows(path):
    out = subprocess.run(["pdffonts", path], capture_output=True, text=True,
                         errors="replace").stdout.splitlines()
    rows = {}
    for line in out[2:]:
        match = PDFFONTS_ROW.match(line)
        if match:
            rows[int(match.group(7))] = (match.group(1).strip(), match.group(2), match.group(4),
                                         match.group(5))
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


def count_texts(content, resources, counts, order, fonts, depth=0):
    """Counts the texts per font object in the content and the forms it draws, form by form as
    often as they are drawn: a text-showing operator starts a text unless it directly follows
    another one (consecutive showing operators with nothing between them are one text)."""
    font_resources = resources.get("/Font") if resources is not None else None
    xobjects = resources.get("/XObject") if resources is not None else None
    current = None
    previous = None
    for operands, operator in pikepdf.parse_content_stream(content):
        operator, previous = str(operator), previous and str(previous)
        shown_after_shown = previous in SHOWING
        previous = operator
        if operator == "Tf" and font_resources is not None:
            current = font_resources.get(str(operands[0]))
        elif operator in SHOWING and current is not None and not shown_after_shown:
            key = current.objgen
            if key not in counts:
                counts[key] = 0
                order.append(key)
                fonts[key] = current
            counts[key] += 1
        elif operator == "Do" and xobjects is not None and depth < 20:
            form = xobjects.get(str(operands[0]))
            if form is not None and form.get("/Subtype") == "/Form":
                count_texts(form, form.get("/Resources", resources), counts, order, fonts,
                            depth + 1)


def fonts(path):
    rows = pdffonts_rows(path)
    pdf = pikepdf.open(path)
    counts = {}
    order = []
    found = {}
    for page in pdf.pages:
        count_texts(page, page.obj.get("/Resources"), counts, order, found)
    for key in order:
        font = found[key]
        name, kind, emb, sub = rows[key[0]]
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
        subtype = str(font.get("/Subtype"))[1:]
        if subtype == "Type0":
            subtype += "/" + str(font.DescendantFonts[0].get("/Subtype"))[1:]
        print("|".join([name, kind, emb, sub, subtype,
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


def fonts_and_styles(path):
    fonts(path)
    print("styles", end=" ")
    styles(path)


if __name__ == "__main__":
    {"fonts": fonts, "styles": styles,
     "fonts-and-styles": fonts_and_styles}[sys.argv[1]](sys.argv[2])
