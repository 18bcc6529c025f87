"""Expected glyph placement of a text run computed from a font file with fontTools.

Reads from standard input: the font path, then "simple" or "cid", the font size, character
spacing, word spacing, horizontal scaling (a factor), and one line per shown string of the form
"<displacement> <code> <code> ...". Codes of a simple font are WinAnsi bytes of printable ASCII;
codes of a "cid" font are glyph indices (an Identity CMap with an Identity CIDToGIDMap).

Prints:
  widths <w> ...      simple: the advance of codes 32..126 in thousandths of an em
  cidwidths <gid> <w> ...  cid: the advance of each glyph index used
  gids <g> ...        the glyph index of every glyph shown
  origins <x> ...     the x origin of every glyph, then the end of the run
  box x0 y0 x1 y1     the union of the glyph bounds in text space
  probe <x> <y> <inside>  points near the first glyph with a contour, in text space, and
                      whether they are inside its filled outline (PointInsidePen)
"""
import sys

from fontTools.pens.pointInsidePen import PointInsidePen
from fontTools.ttLib import TTFont

lines = sys.stdin.read().splitlines()
path, kind = lines[0], lines[1]
size, tc, tw, th = (float(v) for v in lines[2].split())
entries = []
for line in lines[3:]:
    parts = line.split()
    entries.append((float(parts[0]), [int(p) for p in parts[1:]]))

font = TTFont(path)
upem = font["head"].unitsPerEm
hmtx = font["hmtx"]
glyf = font["glyf"]
order = font.getGlyphOrder()
cmap = font.getBestCmap()
glyph_set = font.getGlyphSet()


def em(v):
    return v * 1000.0 / upem


def glyph_name(code):
    return cmap[code] if kind == "simple" else order[code]


if kind == "simple":
    print("widths", " ".join(repr(em(hmtx[cmap[c]][0])) for c in range(32, 127)))
else:
    used = sorted({c for _, codes in entries for c in codes})
    print("cidwidths", " ".join("%d %r" % (g, em(hmtx[order[g]][0])) for g in used))

x = 0.0
origins, gids, boxes = [], [], []
for displacement, codes in entries:
    x += -displacement * 0.001 * size * th
    for code in codes:
        name = glyph_name(code)
        gids.append(font.getGlyphID(name))
        origins.append(x)
        g = glyf[name]
        if g.numberOfContours != 0:
            boxes.append((x, name, g))
        w = em(hmtx[name][0]) / 1000.0
        space = code == 32 if kind == "simple" else False
        x += (size * w + tc + (tw if space else 0.0)) * th
origins.append(x)
print("gids", " ".join(str(g) for g in gids))
print("origins", " ".join(repr(o) for o in origins))

scale_x = size * th / 1000.0
scale_y = size / 1000.0
x0 = min(o + em(g.xMin) * scale_x for o, _, g in boxes)
y0 = min(em(g.yMin) * scale_y for _, _, g in boxes)
x1 = max(o + em(g.xMax) * scale_x for o, _, g in boxes)
y1 = max(em(g.yMax) * scale_y for _, _, g in boxes)
print("box %r %r %r %r" % (x0, y0, x1, y1))

# Points across the first glyph with a contour, on a horizontal line through its middle.
origin, name, g = boxes[0]
mid_y = (g.yMin + g.yMax) / 2.0
for i in range(1, 20):
    gx = g.xMin + (g.xMax - g.xMin) * i / 20.0
    pen = PointInsidePen(glyph_set, (gx, mid_y), evenOdd=False)
    glyph_set[name].draw(pen)
    print("probe %r %r %d" % (origin + em(gx) * scale_x, em(mid_y) * scale_y, pen.getResult()))
