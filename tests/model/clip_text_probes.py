"""Points near the glyphs of a clip text and whether its filled glyph outlines hold them,
computed from the font file with fontTools.

Reads from standard input: the font path, then "simple" (a TrueType program) or "type1" (a
Type 1 program read with t1Lib), the font size, the text matrix and the clip's matrix (six
numbers each, as in a PDF content stream), and the codes shown (printable ASCII, one string
under WinAnsi). No character or word spacing, horizontal scaling 1, no rise.

A glyph holds a point when the point lies in its outline by the even-odd rule; the clip holds it
when any glyph does. Every point is chosen with a margin of kMargin font units to every outline
edge, so that the answer does not depend on how the outline is flattened: the hit test flattens
curves within 1 unit of the space the text matrix maps into, which at the tests' font size of 48
is about 21 font units.

Prints:
  widths <w> ...            the advance of codes 32..126 in thousandths of an em
  probe <x> <y> <inside> <label>
                            a point in the clip's space (text space through the text matrix,
                            then the clip's matrix) and whether the clip holds it; labels are
                            "ink" (inside a glyph), "counter" (within a glyph's bounds but
                            outside its outline), "hole" (a counter with ink on all four
                            sides, as in "O"), "gap" (between two neighbouring glyphs) and
                            "outside" (away from every glyph)
"""
import sys

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.pointInsidePen import PointInsidePen

kMargin = 30.0
kGrid = 32

lines = sys.stdin.read().splitlines()
path, kind = lines[0], lines[1]
size = float(lines[2])
text_matrix = [float(v) for v in lines[3].split()]
clip_matrix = [float(v) for v in lines[4].split()]
codes = [int(v) for v in lines[5].split()]

if kind == "type1":
    from fontTools.agl import UV2AGL
    from fontTools.t1Lib import T1Font

    t1 = T1Font(path)
    t1.parse()
    glyph_set = t1.getGlyphSet()
    upem = 1000.0

    def glyph_name(code):
        return UV2AGL[code]

    def advance(name):
        pen = BoundsPen(glyph_set)
        glyph_set[name].draw(pen)
        return glyph_set[name].width
else:
    from fontTools.ttLib import TTFont

    font = TTFont(path)
    upem = float(font["head"].unitsPerEm)
    cmap = font.getBestCmap()
    glyph_set = font.getGlyphSet()

    def glyph_name(code):
        return cmap[code]

    def advance(name):
        return font["hmtx"][name][0]


def bounds(name):
    pen = BoundsPen(glyph_set)
    glyph_set[name].draw(pen)
    return pen.bounds


def holds(name, x, y):
    pen = PointInsidePen(glyph_set, (x, y), evenOdd=True)
    glyph_set[name].draw(pen)
    return pen.getResult()


def concat(m, n):
    """m then n, as PDF matrices."""
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return [a * A + b * C, a * B + b * D, c * A + d * C, c * B + d * D, e * A + f * C + E,
            e * B + f * D + F]


print("widths", " ".join(repr(advance(glyph_name(c)) * 1000.0 / upem) for c in range(32, 127)))

# Glyph origins along the baseline, in font units.
glyphs = []
x = 0.0
for code in codes:
    name = glyph_name(code)
    glyphs.append((x, name, bounds(name)))
    x += advance(name)


def clip_holds(px, py):
    """Whether any glyph holds the point given in font units along the run."""
    for origin, name, b in glyphs:
        if b is None:
            continue
        if not (b[0] <= px - origin <= b[2] and b[1] <= py <= b[3]):
            continue
        if holds(name, px - origin, py):
            return True
    return False


def settled(px, py):
    """The answer at the point when every point within the margin gives it too, else None."""
    answer = clip_holds(px, py)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7),
                   (-0.7, -0.7)):
        if clip_holds(px + dx * kMargin, py + dy * kMargin) != answer:
            return None
    return answer


probes = []
for i, (origin, name, b) in enumerate(glyphs):
    if b is None:
        continue
    x0, y0, x1, y1 = b
    grid = {}
    for row in range(1, kGrid):
        for col in range(1, kGrid):
            px = origin + x0 + (x1 - x0) * col / kGrid
            py = y0 + (y1 - y0) * row / kGrid
            grid[row, col] = (px, py, settled(px, py))
    found = {}
    for (row, col), (px, py, answer) in sorted(grid.items()):
        if answer is None:
            continue
        label = "ink" if answer else "counter"
        if not answer:
            # Ink on all four sides along the grid lines: a hole the outline encloses.
            sides = (
                [grid[row, k][2] for k in range(1, col)],
                [grid[row, k][2] for k in range(col + 1, kGrid)],
                [grid[k, col][2] for k in range(1, row)],
                [grid[k, col][2] for k in range(row + 1, kGrid)],
            )
            if all(any(v is True for v in side) for side in sides):
                label = "hole"
        found.setdefault(label, (px, py, answer))
    for label in ("ink", "counter", "hole"):
        if label in found:
            probes.append(found[label] + (label,))
    if i + 1 < len(glyphs) and glyphs[i + 1][2] is not None:
        right = origin + x1
        left = glyphs[i + 1][0] + glyphs[i + 1][2][0]
        if left - right > 2 * kMargin:
            px = (left + right) / 2.0
            py = (y0 + y1) / 2.0
            answer = settled(px, py)
            if answer is not None:
                probes.append((px, py, answer, "gap"))

top = max(b[3] for _, _, b in glyphs if b is not None)
bottom = min(b[1] for _, _, b in glyphs if b is not None)
for px, py in ((x / 2.0, top + 200.0), (-300.0, bottom - 200.0), (x + 300.0, (top + bottom) / 2)):
    answer = settled(px, py)
    if answer is not None:
        probes.append((px, py, answer, "outside"))

# Font units along the run into text space, then through the text and clip matrices.
m = concat([size / upem, 0, 0, size / upem, 0, 0], concat(text_matrix, clip_matrix))
for px, py, answer, label in probes:
    qx = m[0] * px + m[2] * py + m[4]
    qy = m[1] * px + m[3] * py + m[5]
    print("probe %r %r %d %s" % (qx, qy, 1 if answer else 0, label))
