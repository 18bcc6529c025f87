#!/usr/bin/python3
"""What pikepdf finds about the composite fonts of a file, for the CMap and CIDToGIDMap checks.

Prints four numbers: the composite TrueType fonts without a CIDToGIDMap (neither /Identity nor
a stream) that a text-showing operator of a page's own content uses, the same fonts anywhere in
the file (indirect, or direct in a font resource dictionary), then the composite fonts whose /Encoding is neither a stream nor Identity-H or
Identity-V, used by a page's content and anywhere in the file.
"""
import sys

import pikepdf
from pikepdf import Name

SHOW = {"Tj", "TJ", "'", '"'}


def lacks_map(font):
    try:
        descendant = font.DescendantFonts[0]
        if descendant.get("/Subtype") != Name.CIDFontType2:
            return False
        entry = descendant.get("/CIDToGIDMap")
        return not (isinstance(entry, pikepdf.Stream) or entry == Name.Identity)
    except Exception:
        return False


def cmap_not_embedded(font):
    encoding = font.get("/Encoding")
    if isinstance(encoding, pikepdf.Stream):
        return False
    return encoding not in (Name("/Identity-H"), Name("/Identity-V"))


def is_type0(font):
    return isinstance(font, pikepdf.Dictionary) and font.get("/Subtype") == Name.Type0


def used_fonts(page):
    fonts = page.obj.get("/Resources", pikepdf.Dictionary()).get("/Font", pikepdf.Dictionary())
    used = []
    current, stack = None, []
    for operands, operator in pikepdf.parse_content_stream(page):
        op = str(operator)
        if op == "q":
            stack.append(current)
        elif op == "Q":
            current = stack.pop() if stack else None
        elif op == "Tf" and operands:
            current = fonts.get(str(operands[0]))
        elif op in SHOW and current is not None:
            used.append(current)
    return used


def main():
    pdf = pikepdf.open(sys.argv[1])
    strict = {"map": set(), "cmap": set()}
    for page in pdf.pages:
        for font in used_fonts(page):
            if is_type0(font):
                key = font.objgen
                if lacks_map(font):
                    strict["map"].add(key)
                if cmap_not_embedded(font):
                    strict["cmap"].add(key)
    # Indirect fonts, and the direct ones of every font resource dictionary.
    candidates = [obj for obj in pdf.objects if is_type0(obj)]
    holders = [page.obj for page in pdf.pages] + [
        obj for obj in pdf.objects if isinstance(obj, pikepdf.Dictionary)]
    for holder in holders:
        try:
            fonts = holder.get("/Resources", {}).get("/Font", {})
            candidates += [fonts[key] for key in fonts.keys() if is_type0(fonts[key])]
        except Exception:
            continue
    anywhere = {"map": 0, "cmap": 0}
    for font in candidates:
        anywhere["map"] += lacks_map(font)
        anywhere["cmap"] += cmap_not_embedded(font)
    print(len(strict["map"]), anywhere["map"], len(strict["cmap"]), anywhere["cmap"])


main()
