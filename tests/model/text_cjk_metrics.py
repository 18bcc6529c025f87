"""Expected glyph placement of a run of CIDs in Noto Sans CJK, horizontal or vertical, from fontTools.

Reads from standard input: the collection path, the path to write the CID-keyed CFF program of
the subset to, "h" or "v", the font size, character spacing, word spacing, horizontal scaling
(a factor), and one line per shown string: "<displacement> <cid> <cid> ...". The program keeps
its CIDs (glyph indices equal CIDs in the Identity ordering).

Prints:
  w <cid> <w0> ...              advances in thousandths of an em
  w2 <cid> <w1y> <vx> <vy> ...  vertical metrics: -advance height, w0 / 2 and the vertical origin
  origins <v> ...               x (horizontal) or y (vertical) of every glyph, then the end
  box x0 y0 x1 y1               the union of the glyph bounds in text space
  probe <x> <y> <inside>        points across the first glyph, in text space, filled or not
"""
import io
import sys

from fontTools import subset
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.pointInsidePen import PointInsidePen
from fontTools.ttLib import TTFont

lines = sys.stdin.read().splitlines()
path, out_path, mode = lines[0], lines[1], lines[2]
size, tc, tw, th = (float(v) for v in lines[3].split())
entries = []
for line in lines[4:]:
    parts = line.split()
    entries.append((float(parts[0]), [int(p) for p in parts[1:]]))
cids = sorted({c for _, codes in entries for c in codes})

font = TTFont(path, fontNumber=0)
options = subset.Options()
options.retain_gids = True
options.notdef_outline = True
options.layout_features = []
options.hinting = False
subsetter = subset.Subsetter(options)
subsetter.populate(gids=cids)
subsetter.subset(font)
data = io.BytesIO()
font["CFF "].cff.compile(data, font)
with open(out_path, "wb") as out:
    out.write(data.getvalue())

upem = font["head"].unitsPerEm
order = font.getGlyphOrder()
glyph_set = font.getGlyphSet()
vorg = font["VORG"]


def em(v):
    return v * 1000.0 / upem


def metrics(cid):
    name = order[cid]
    w0 = em(font["hmtx"][name][0])
    w1y = -em(font["vmtx"][name][0])
    vy = em(vorg.VOriginRecords.get(name, vorg.defaultVertOriginY))
    return w0, w1y, w0 / 2.0, vy


def bounds(cid):
    pen = BoundsPen(glyph_set)
    glyph_set[order[cid]].draw(pen)
    return pen.bounds


print("w", " ".join("%d %r" % (c, metrics(c)[0]) for c in cids))
print("w2", " ".join("%d %r %r %r" % ((c,) + metrics(c)[1:]) for c in cids))

vertical = mode == "v"
pos = 0.0
origins, placed = [], []
for displacement, codes in entries:
    t = -displacement * 0.001 * size
    pos += t if vertical else t * th
    for cid in codes:
        w0, w1y, vx, vy = metrics(cid)
        origins.append(pos)
        # The glyph's origin in text space: the vertical origin moved onto the pen position.
        if vertical:
            ox, oy = -vx / 1000.0 * size * th, pos - vy / 1000.0 * size
        else:
            ox, oy = pos, 0.0
        b = bounds(cid)
        if b is not None:
            placed.append((ox, oy, cid, b))
        if vertical:
            pos += size * w1y / 1000.0 + tc
        else:
            pos += (size * w0 / 1000.0 + tc) * th
origins.append(pos)
print("origins", " ".join(repr(o) for o in origins))

sx = size * th / 1000.0
sy = size / 1000.0
print("box %r %r %r %r" % (min(ox + em(b[0]) * sx for ox, oy, _, b in placed),
                           min(oy + em(b[1]) * sy for ox, oy, _, b in placed),
                           max(ox + em(b[2]) * sx for ox, oy, _, b in placed),
                           max(oy + em(b[3]) * sy for ox, oy, _, b in placed)))

ox, oy, cid, b = placed[0]
mid_y = (b[1] + b[3]) / 2.0
for i in range(1, 24):
    gx = b[0] + (b[2] - b[0]) * i / 24.0
    pen = PointInsidePen(glyph_set, (gx, mid_y), evenOdd=False)
    glyph_set[order[cid]].draw(pen)
    print("probe %r %r %d" % (ox + em(gx) * sx, oy + em(mid_y) * sy, pen.getResult()))
