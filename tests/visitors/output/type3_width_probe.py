#!/usr/bin/python3
"""Counts the Type 3 fonts of a file's page resources (and of the forms and glyph procedures
they reach) whose /Widths disagree with the widths their glyph procedures declare (the first
operand of d0 or d1) for a code with a procedure: prints "<count over 1> <count over 5>"."""
import sys

import pikepdf


def procedure_width(stream):
    try:
        for operands, operator in pikepdf.parse_content_stream(stream):
            if str(operator) in ("d0", "d1"):
                return float(operands[0])
    except Exception:
        return None
    return None


def largest_difference(font):
    try:
        first = int(font.FirstChar)
        widths = [float(w) for w in font.Widths]
        names = {}
        encoding = font.get("/Encoding")
        code = 0
        if isinstance(encoding, pikepdf.Dictionary):
            for item in encoding.get("/Differences", []):
                if isinstance(item, pikepdf.Name):
                    names[code] = str(item)[1:]
                    code += 1
                else:
                    code = int(item)
        procs = font.CharProcs
    except Exception:
        return 0.0
    largest = 0.0
    for index, width in enumerate(widths):
        name = names.get(first + index)
        procedure = procs.get("/" + name) if name else None
        if isinstance(procedure, pikepdf.Stream):
            declared = procedure_width(procedure)
            if declared is not None:
                largest = max(largest, abs(width - declared))
    return largest


def fonts_of(resources, seen, found, depth=0):
    if not isinstance(resources, pikepdf.Dictionary) or depth > 8:
        return
    fonts = resources.get("/Font")
    for key in (list(fonts.keys()) if isinstance(fonts, pikepdf.Dictionary) else []):
        font = fonts[key]
        if not isinstance(font, pikepdf.Dictionary) or font.objgen in seen:
            continue
        seen.add(font.objgen)
        if font.get("/Subtype") == pikepdf.Name.Type3:
            found.append(font)
            fonts_of(font.get("/Resources"), seen, found, depth + 1)
    xobjects = resources.get("/XObject")
    if isinstance(xobjects, pikepdf.Dictionary):
        for key in list(xobjects.keys()):
            form = xobjects[key]
            if isinstance(form, pikepdf.Stream) and form.objgen not in seen:
                seen.add(form.objgen)
                fonts_of(form.get("/Resources"), seen, found, depth + 1)


pdf = pikepdf.open(sys.argv[1])
seen = set()
found = []
for page in pdf.pages:
    fonts_of(page.obj.get("/Resources"), seen, found)
differences = [largest_difference(font) for font in found]
print(sum(1 for d in differences if d > 1), sum(1 for d in differences if d > 5))
