#!/usr/bin/python3
"""What fontTools finds for each text of page 1 of a PDF whose texts are set in simple TrueType
fonts with a WinAnsi base encoding: one word per text, in content order, for its first problem
code: "missing" (no glyph for the code), "removed" (a glyph without contours for a character
that is not a space, other than .notdef), "corrupt" (an embedded program fontTools cannot
open), "-" (no program: a Type 3 font, or an unembedded one with no installed program of its
PostScript name, as fc-list finds it), "none" otherwise.
Usage: missing_characters_probe.py FILE [check-removed]"""
import io
import subprocess
import os
import sys

import pikepdf
from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import pikepdf_jbig2_limit  # noqa: E402,F401

SPACES = set(range(0x09, 0x0E)) | {0x20, 0xA0, 0x202F, 0x3000} | set(range(0x2000, 0x200C))


def program_of(font):
    if font.Subtype != "/TrueType":
        return None
    descriptor = font.get("/FontDescriptor")
    stream = descriptor.get("/FontFile2") if descriptor is not None else None
    if stream is not None:
        try:
            loaded = TTFont(io.BytesIO(stream.read_bytes()))
            loaded.getGlyphOrder()
            loaded["glyf"]
            return loaded
        except Exception:
            return "corrupt"
    name = str(font.BaseFont)[1:]
    files = subprocess.run(["fc-list", ":postscriptname=" + name, "file"], capture_output=True,
                           text=True).stdout.split()
    return TTFont(files[0].rstrip(":")) if files else None


def verdict(font, program, codes, check_removed):
    differences = {}
    encoding = font.get("/Encoding")
    if isinstance(encoding, pikepdf.Dictionary):
        code = 0
        for item in encoding.get("/Differences", []):
            if isinstance(item, int):
                code = item
            else:
                differences[code] = str(item)[1:]
                code += 1
    cmap = program.getBestCmap()
    glyf = program["glyf"]
    for code in codes:
        char = ord(bytes([code]).decode("cp1252"))
        if code in differences:
            glyph = differences[code]
            if glyph not in program.getGlyphOrder():
                return "missing"
        elif char not in cmap:
            return "missing"
        else:
            glyph = cmap[char]
        if check_removed and glyph != ".notdef" and char not in SPACES and \
                glyf[glyph].numberOfContours == 0:
            return "removed"
    return "none"


pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
check_removed = len(sys.argv) > 2
words = []
font = None
for operands, operator in pikepdf.parse_content_stream(page):
    if str(operator) == "Tf":
        font = page.Resources.Font[str(operands[0])]
    elif str(operator) == "Tj":
        program = program_of(font)
        if program is None:
            words.append("-")
        elif program == "corrupt":
            words.append("corrupt")
        else:
            words.append(verdict(font, program, bytes(operands[0]), check_removed))
print(" ".join(words), end="")
