"""Expected glyph placement of a text run computed from a font file with fontTools.

Reads from standard input: the font path, then "simple", "type1" or "cid", the font size, character
spacing, word spacing, horizontal scaling (a factor), and one line per shown string of the form
"<displacement> <code> <code> ...". Codes of a simple font are WinAnsi bytes of printable ASCII;
codes of a "cid" font are glyph indices (an Identity CMap with an Identity CIDToGIDMap). A
"type1" font is a Type 1 program read with t1Lib; its glyph indices are not compared (-1).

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

if kind == "type1":
    from fontTools.agl import UV2AGL
    from fontTools.pens.boundsPen import BoundsPen
    from fontTools.t1Lib import T1Font

    t1 = T1Font(path)
    t1.parse()
    glyph_set = t1.getGlyphSet()
    upem = 1000

    def glyph_name(code):
        return UV2AGL[code]

    def bounds(name):
        pen = BoundsPen(glyph_set)
        glyph_set[name].draw(pen)
        return pen.bounds

    def advance(name):
        # A charstring knows its width once it has been run.
        bounds(name)
        return glyph_set[name].width

    def glyph_id(name):
        return -1
else:
    font = TTFont(path)
    upem = font["head"].unitsPerEm
    order = font.getGlyphOrder()
    cmap = font.getBestCmap()
    glyph_set = font.getGlyphSet()

    def glyph_name(code):
        return cmap[code] if kind == "simple" else order[code]

    def advance(name):
        return font["hmtx"][name][0]

    def bounds(name):
        g = font["glyf"][name]
        return None if g.numberOfContours == 0 else (g.xMin, g.yMin, g.xMax, g.yMax)

    def glyph_id(name):
        return font.getGlyphID(name)


def em(v):
    return v * 1000.0 / upem


if kind != "cid":
    print("widths", " ".join(repr(em(advance(glyph_name(c)))) for c in range(32, 127)))
else:
    used = sorted({c for _, codes in entries for c in codes})
    print("cidwidths", " ".join("%d %r" % (g, em(advance(order[g]))) for g in used))

x = 0.0
origins, gids, boxes = [], [], []
for displacement, codes in entries:
    x += -displacement * 0.001 * size * th
    for code in codes:
        name = glyph_name(code)
        gids.append(glyph_id(name))
        origins.append(x)
        b = bounds(name)
        if b is not None:
            boxes.append((x, name, b))
        w = em(advance(name)) / 1000.0
        space = code == 32 if kind != "cid" else False
        x += (size * w + tc + (tw if space else 0.0)) * th
origins.append(x)
print("gids", " ".join(str(g) for g in gids))
print("origins", " ".join(repr(o) for o in origins))

scale_x = size * th / 1000.0
scale_y = size / 1000.0
x0 = min(o + em(b[0]) * scale_x for o, _, b in boxes)
y0 = min(em(b[1]) * scale_y for _, _, b in boxes)
x1 = max(o + em(b[2]) * scale_x for o, _, b in boxes)
y1 = max(em(b[3]) * scale_y for _, _, b in boxes)
print("box %r %r %r %r" % (x0, y0, x1, y1))

# Points across the first glyph with a contour, on a horizontal line through its middle.
origin, name, b = boxes[0]
mid_y = (b[1] + b[3]) / 2.0
for i in range(1, 20):
    gx = b[0] + (b[2] - b[0]) * i / 20.0
    pen = PointInsidePen(glyph_set, (gx, mid_y), evenOdd=False)
    glyph_set[name].draw(pen)
    print("probe %r %r %d" % (origin + em(gx) * scale_x, em(mid_y) * scale_y, pen.getResult()))
