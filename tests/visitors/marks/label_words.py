#!/usr/bin/python3
"""Prints the words mutool finds on the first page of a PDF (mutool draw -F stext), one line a
word: the word, its first glyph's origin x y in page space (y up; mutool reports from the top of
the media box, which pikepdf reads), its font size, and the ink box of the word as the font
program says (fontTools over FONT): left right bottom top in page space, for a word set upright
from that origin, or turned a quarter counter-clockwise for words that run upward; "turned"
in place of the box for any other direction.

With "display" after the font, points are in the displayed page instead (the page turned by its
/Rotate, y up from its bottom), as mutool shows it.

Usage: label_words.py FILE FONT [display]
"""
import subprocess
import sys
import xml.etree.ElementTree as ET

import pikepdf
from fontTools.ttLib import TTFont

path, font_path = sys.argv[1], sys.argv[2]
font = TTFont(font_path)
upem = font["head"].unitsPerEm
cmap = font.getBestCmap()
glyf = font["glyf"]
hmtx = font["hmtx"]


def ink(word, size):
    x = 0.0
    left = right = bottom = top = None
    for ch in word:
        name = cmap[ord(ch)]
        g = glyf[name]
        advance = hmtx[name][0]
        if g.numberOfContours != 0:
            gl, gr = x + g.xMin, x + g.xMax
            left = gl if left is None else min(left, gl)
            right = gr if right is None else max(right, gr)
            bottom = g.yMin if bottom is None else min(bottom, g.yMin)
            top = g.yMax if top is None else max(top, g.yMax)
        x += advance
    s = size / upem
    return left * s, right * s, bottom * s, top * s


with pikepdf.open(path) as pdf:
    media = [float(v) for v in pdf.pages[0].mediabox]
out = subprocess.run(["mutool", "draw", "-F", "stext", "-o", "-", path, "1"], check=True,
                     capture_output=True).stdout
root = ET.fromstring(out)
if len(sys.argv) > 3 and sys.argv[3] == "display":
    shown = root.find("page")
    media = [0.0, 0.0, float(shown.get("width")), float(shown.get("height"))]
for line in root.iter("line"):
    direction = [float(v) for v in line.get("dir").split()]
    for font_el in line.iter("font"):
        size = float(font_el.get("size"))
        chars = list(font_el.iter("char"))
        words, current = [], []
        for c in chars:
            if c.get("c") == " ":
                if current:
                    words.append(current)
                current = []
            else:
                current.append(c)
        if current:
            words.append(current)
        for w in words:
            text = "".join(c.get("c") for c in w)
            ox = float(w[0].get("x")) + media[0]
            oy = media[3] - float(w[0].get("y"))
            l, r, b, t = ink(text, size)
            if abs(direction[0] - 1) < 1e-6:
                box = (ox + l, ox + r, oy + b, oy + t)
            elif abs(direction[1] + 1) < 1e-6:
                # Upward in page space (mutool's y runs down).
                box = (ox - t, ox - b, oy + l, oy + r)
            else:
                print("%s %.4f %.4f %g turned" % (text, ox, oy, size))
                continue
            print("%s %.4f %.4f %g %.4f %.4f %.4f %.4f" % ((text, ox, oy, size) + box))
