"""Prints where mutool trace places the glyphs of page 1 of a file (argument 1): one line per
glyph, in painting order, "unicode x y" with the origin in page space (the default user space of
the page's MediaBox), to three decimals.

mutool gives each glyph (filled, stroked or clipping)'s origin in the user space of its text and the matrix from that space to
the device, whose y axis runs down from the top of the MediaBox.
"""
import re
import subprocess
import sys

trace = subprocess.run(["mutool", "trace", sys.argv[1], "1"], check=True, capture_output=True,
                       text=True).stdout
box = re.search(r'mediabox="([-0-9. ]+)"', trace)
x0, y0, x1, y1 = (float(v) for v in box.group(1).split())
matrix = None
for line in trace.splitlines():
    text = re.search(r'<[a-z_]*_text [^>]*transform="([-0-9. e]+)"', line)
    if text:
        matrix = [float(v) for v in text.group(1).split()]
        continue
    glyph = re.search(r'<g unicode="([^"]*)" [^>]*x="([-0-9.e]+)" y="([-0-9.e]+)"', line)
    if glyph and matrix:
        a, b, c, d, e, f = matrix
        x, y = float(glyph.group(2)), float(glyph.group(3))
        dx, dy = a * x + c * y + e, b * x + d * y + f
        unicode = glyph.group(1).replace(" ", "_")
        print("%s %.3f %.3f" % (unicode, dx + x0, y1 - dy))
