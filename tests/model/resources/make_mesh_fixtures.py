#!/usr/bin/env python3
"""Writes mesh shading fixtures with pikepdf into a folder (argument 1):

- meshes.pdf: one page of SIZE x SIZE points per case, filled by its shading with the sh
  operator; the catalog holds the shadings under /QzvMeshes by case name;
- cases.txt: one line per page, name|page|colour space|render (1 when the page is compared with
  a rendering);
- expected.txt: name|x|y|use-nearest|answer|components|tolerance, the colours computed here from
  the vertex and corner values: Gouraud shading by barycentric weights, patches by the inverse of
  their (straight-sided) parametrisation.

Records are packed here, most significant bit first, each starting on a byte boundary.
"""
import math
import random
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

SIZE = 100
OUT = sys.argv[1]
pdf = pikepdf.new()
meshes = Dictionary()
cases = []
expected = []


class Bits:
    def __init__(self):
        self.out = bytearray()
        self.value = 0
        self.count = 0

    def put(self, value, bits):
        for i in range(bits - 1, -1, -1):
            self.value = (self.value << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.value)
                self.value = 0
                self.count = 0

    def align(self):
        while self.count:
            self.put(0, 1)


def raw(value, low, high, bits):
    top = (1 << bits) - 1
    return max(0, min(top, int(round((value - low) * top / (high - low)))))


def pack(records, decode, bits_flag, bits_coord, bits_comp):
    """records: (flag or None, [(x, y), ...], [[c...], ...])"""
    w = Bits()
    for flag, points, colours in records:
        if flag is not None:
            w.put(flag, bits_flag)
        for x, y in points:
            w.put(raw(x, decode[0], decode[1], bits_coord), bits_coord)
            w.put(raw(y, decode[2], decode[3], bits_coord), bits_coord)
        for colour in colours:
            for k, c in enumerate(colour):
                w.put(raw(c, decode[4 + 2 * k], decode[5 + 2 * k], bits_comp), bits_comp)
        w.align()
    return bytes(w.out)


def exponential(c0, c1):
    return Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array(c0), C1=Array(c1), N=1)


def add(name, space, entries, data, render=False, compressed=False):
    stream = pikepdf.Stream(pdf, b"")
    if compressed:
        stream.write(zlib.compress(data, 9), filter=Name.FlateDecode)
    else:
        stream.write(data)
    for key, value in entries.items():
        stream[Name("/" + key)] = value
    stream.ColorSpace = Name("/" + space)
    sh = pdf.make_indirect(stream)
    meshes[Name("/" + name)] = sh
    content = pikepdf.Stream(pdf, b"/Sh sh")
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, SIZE, SIZE]),
                      Resources=Dictionary(Shading=Dictionary(Sh=sh)), Contents=content)
    pdf.pages.append(pikepdf.Page(page))
    cases.append("%s|%d|%s|%d" % (name, len(pdf.pages), space, 1 if render else 0))


def expect(name, x, y, nearest, colour, tolerance=1e-9):
    if colour is None:
        expected.append("%s|%r|%r|%d|0||%r" % (name, x, y, nearest, tolerance))
    else:
        expected.append("%s|%r|%r|%d|1|%s|%r" % (name, x, y, nearest,
                                                 " ".join(repr(c) for c in colour), tolerance))


# Gouraud shading of triangles given as three (x, y, colour) vertices.
def barycentric(tri, x, y):
    (x0, y0, _), (x1, y1, _), (x2, y2, _) = tri
    d = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2)
    a = ((y1 - y2) * (x - x2) + (x2 - x1) * (y - y2)) / d
    b = ((y2 - y0) * (x - x2) + (x0 - x2) * (y - y2)) / d
    return a, b, 1 - a - b


def gouraud(tri, x, y):
    w = barycentric(tri, x, y)
    return [sum(w[i] * tri[i][2][k] for i in range(3)) for k in range(len(tri[0][2]))]


def strictly_inside(tri, x, y):
    return all(w > 1e-9 for w in barycentric(tri, x, y))


def last_containing(triangles, x, y):
    found = None
    for tri in triangles:
        if strictly_inside(tri, x, y):
            found = gouraud(tri, x, y)
    return found


def nearest_colour(triangles, x, y):
    best = 1e37
    colour = None
    for tri in triangles:
        for a, b in ((0, 1), (1, 2), (2, 0)):
            ax, ay, _ = tri[a]
            bx, by, _ = tri[b]
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            px, py = ax + t * dx, ay + t * dy
            d = (px - x) ** 2 + (py - y) ** 2
            if d < best:
                best = d
                colour = gouraud(tri, px, py)
    return colour


R, G, B = [1, 0, 0], [0, 1, 0], [0, 0, 1]
RGB_DECODE = [0, 100, 0, 100, 0, 1, 0, 1, 0, 1]

# Free-form, records of 1 + 4 + 4 + 3 bytes; a fourth record with flag 1 makes (V1, V2, new).
verts = [(0, 0, R), (100, 0, G), (0, 100, B), (100, 100, [1, 1, 0])]
records = [(0, [(0, 0)], [R]), (0, [(100, 0)], [G]), (0, [(0, 100)], [B]),
           (1, [(100, 100)], [[1, 1, 0]])]
add("FreeRGB", "DeviceRGB", dict(ShadingType=4, BitsPerFlag=8, BitsPerCoordinate=32,
                                 BitsPerComponent=8, Decode=Array(RGB_DECODE)),
    pack(records, RGB_DECODE, 8, 32, 8))
triangles = [verts[0:3], verts[1:4]]
for x, y in ((25, 25), (75, 75), (10, 60), (60, 30)):
    expect("FreeRGB", x, y, 0, last_containing(triangles, x, y), 1e-9)
for x, y in ((150, 150), (-20, 40), (50, -30)):
    expect("FreeRGB", x, y, 1, nearest_colour(triangles, x, y), 1e-9)
    expect("FreeRGB", x, y, 0, None)

# The top edge counts as inside, the top-left corner not.
add("FreeTopEdge", "DeviceRGB", dict(ShadingType=4, BitsPerFlag=8, BitsPerCoordinate=32,
                                     BitsPerComponent=8, Decode=Array(RGB_DECODE)),
    pack([(0, [(0, 100)], [R]), (0, [(100, 100)], [G]), (0, [(50, 0)], [B])], RGB_DECODE, 8,
         32, 8))
expect("FreeTopEdge", 50, 100, 0, [0.5, 0.5, 0])
expect("FreeTopEdge", 0, 100, 0, None)
expect("FreeTopEdge", 0, 100, 1, R)

# Two overlapping triangles (the later wins) over a background, in a 16-bit grey mesh with
# flags 2 continuing the second.
GRAY_DECODE = [-50, 150, -50, 150, 0, 1]
gray = [[(0, 0, [0.2]), (100, 0, [0.2]), (0, 100, [0.2])],
        [(10, 10, [0.4]), (90, 10, [0.6]), (10, 90, [0.8])]]
grecords = []
for tri in gray:
    grecords += [(0, [(x, y)], [c]) for x, y, c in tri]
# Flag 2: (A, C, new) of the second triangle, A = (10, 10), C = (10, 90).
grecords.append((2, [(-40, 50)], [[1.0]]))
gray.append([gray[1][0], gray[1][2], (-40, 50, [1.0])])
add("FreeOverlapGray", "DeviceGray", dict(ShadingType=4, BitsPerFlag=2, BitsPerCoordinate=16,
                                          BitsPerComponent=16, Decode=Array(GRAY_DECODE),
                                          Background=Array([0.9])),
    pack(grecords, GRAY_DECODE, 2, 16, 16))
for x, y in ((30, 30), (5, 5), (50, 20), (-5, 45), (80, 15)):
    expect("FreeOverlapGray", x, y, 0, last_containing(gray, x, y), 2e-4)
expect("FreeOverlapGray", 95, 95, 0, [0.9])
expect("FreeOverlapGray", 95, 95, 1, nearest_colour(gray, 95, 95), 2e-4)

# One colour value through a function.
FUNC_DECODE = [0, 100, 0, 100, 0, 1]
ftri = [(0, 0, [0.0]), (100, 0, [1.0]), (0, 100, [0.5])]
add("FreeFunction", "DeviceRGB", dict(ShadingType=4, BitsPerFlag=8, BitsPerCoordinate=16,
                                      BitsPerComponent=16, Decode=Array(FUNC_DECODE),
                                      Function=exponential([1, 0, 0], [0, 0.5, 1])),
    pack([(0, [(x, y)], [c]) for x, y, c in ftri], FUNC_DECODE, 8, 16, 16))
for x, y in ((20, 20), (60, 10), (5, 80)):
    t = gouraud(ftri, x, y)[0]
    expect("FreeFunction", x, y, 0, [1 - t, 0.5 * t, t], 1e-4)

# A lattice of 3 x 3 vertices: 8 triangles, the middle row read twice.
random.seed(126)
lat = [[(50 * i, 40 * j + 5 * i, [round(random.random(), 3), round(random.random(), 3),
                                  round(random.random(), 3)]) for i in range(3)]
       for j in range(3)]
LAT_DECODE = [0, 100, 0, 100, 0, 1, 0, 1, 0, 1]
add("LatticeRGB", "DeviceRGB", dict(ShadingType=5, VerticesPerRow=3, BitsPerCoordinate=16,
                                    BitsPerComponent=16, Decode=Array(LAT_DECODE)),
    pack([(None, [(x, y)], [c]) for row in lat for x, y, c in row], LAT_DECODE, 0, 16, 16))
# The vertices as stored (16-bit values), so that the expectation sees what the data holds.
def stored(v, low, high, bits):
    top = (1 << bits) - 1
    return low + raw(v, low, high, bits) * (high - low) / top
lat = [[(stored(x, 0, 100, 16), stored(y, 0, 100, 16), [stored(c, 0, 1, 16) for c in col])
        for x, y, col in row] for row in lat]
lat_triangles = []
for j in range(2):
    r, s = lat[j], lat[j + 1]
    for i in range(2):
        lat_triangles.append([r[i], s[i], r[i + 1]])
        lat_triangles.append([s[i], r[i + 1], s[i + 1]])
for tri in lat_triangles:
    cx = sum(v[0] for v in tri) / 3
    cy = sum(v[1] for v in tri) / 3
    expect("LatticeRGB", cx, cy, 0, last_containing(lat_triangles, cx, cy), 1e-9)


# Patches with straight sides: a grid of 16 points from four corners (bilinear).
def bilinear_grid(p00, p30, p03, p33):
    grid = {}
    for j in range(4):
        for i in range(4):
            u, v = j / 3, i / 3
            grid[(j, i)] = tuple((1 - u) * (1 - v) * p00[k] + u * (1 - v) * p30[k] +
                                 (1 - u) * v * p03[k] + u * v * p33[k] for k in range(2))
    return grid


ORDER = [(0, 0), (0, 1), (0, 2), (0, 3), (1, 3), (2, 3), (3, 3), (3, 2), (3, 1), (3, 0), (2, 0),
         (1, 0), (1, 1), (1, 2), (2, 2), (2, 1)]


def blend(c, u, v):
    return [((1 - u) * c[0][k] + u * c[3][k]) * (1 - v) + (u * c[2][k] + (1 - u) * c[1][k]) * v
            for k in range(len(c[0]))]


# Coons: boundary (100 c, 100 r), colour = v; a second patch with flag 1 on its column-3 side.
PATCH_DECODE = [0, 65535, 0, 65535, 0, 1]
g1 = bilinear_grid((0, 0), (0, 300), (300, 0), (300, 300))
g2 = bilinear_grid((300, 0), (600, 0), (300, 300), (600, 300))
c1 = [[0.0], [1.0], [1.0], [0.0]]
c2 = [c1[1], c1[2], [51 / 255], [153 / 255]]
records = [(0, [g1[p] for p in ORDER[:12]], c1), (1, [g2[p] for p in ORDER[4:12]], c2[2:])]
add("CoonsGray", "DeviceGray", dict(ShadingType=6, BitsPerFlag=8, BitsPerCoordinate=16,
                                    BitsPerComponent=8, Decode=Array(PATCH_DECODE)),
    pack(records, PATCH_DECODE, 8, 16, 8))
expect("CoonsGray", 75, 200, 0, [0.25], 0.002)
expect("CoonsGray", 150, 40, 0, [0.5], 0.002)
for x, y in ((350, 50), (450, 150), (590, 280), (310, 200)):
    # The second patch: u from x (row 0 is its side x = 300), v from y.
    expect("CoonsGray", x, y, 0, blend(c2, (x - 300) / 300, y / 300), 0.003)
expect("CoonsGray", 700, 50, 1, None)

# Tensor-product patches folded over themselves along u (colour u) and along v (colour v).
fold_u = {(j, i): (100 * i, (0, 150, 150, 0)[j]) for j in range(4) for i in range(4)}
fold_v = {(j, i): ((0, 150, 150, 0)[i], 100 * j) for j in range(4) for i in range(4)}
add("FoldUGray", "DeviceGray", dict(ShadingType=7, BitsPerFlag=8, BitsPerCoordinate=16,
                                    BitsPerComponent=8, Decode=Array(PATCH_DECODE)),
    pack([(0, [fold_u[p] for p in ORDER], [[0], [0], [1], [1]])], PATCH_DECODE, 8, 16, 8))
add("FoldVGray", "DeviceGray", dict(ShadingType=7, BitsPerFlag=8, BitsPerCoordinate=16,
                                    BitsPerComponent=8, Decode=Array(PATCH_DECODE)),
    pack([(0, [fold_v[p] for p in ORDER], [[0], [1], [1], [0]])], PATCH_DECODE, 8, 16, 8))
for h in (30, 50, 80):
    larger = (1 + math.sqrt(1 - 4 * h / 450)) / 2
    expect("FoldUGray", 160, h, 0, [larger], 0.01)
    expect("FoldVGray", h, 160, 0, [larger], 0.01)

# One tensor record of 8 + 16 x 2 x 16 + 4 x 8 bits (69 bytes) through a function.
g7 = bilinear_grid((0, 0), (0, 300), (300, 0), (300, 300))
add("Tensor69", "DeviceRGB", dict(ShadingType=7, BitsPerFlag=8, BitsPerCoordinate=16,
                                  BitsPerComponent=8, Decode=Array(PATCH_DECODE),
                                  Function=exponential([1, 0, 0], [0, 0.5, 1])),
    pack([(0, [g7[p] for p in ORDER], [[0], [1], [1], [0]])], PATCH_DECODE, 8, 16, 8))
for x, y in ((150, 100), (30, 270), (270, 30)):
    t = x / 300
    expect("Tensor69", x, y, 0, [1 - t, 0.5 * t, t], 0.003)

# More than 256 MiB of decoded data from a small compressed stream.
add("Huge", "DeviceGray", dict(ShadingType=4, BitsPerFlag=8, BitsPerCoordinate=8,
                               BitsPerComponent=8, Decode=Array(GRAY_DECODE)),
    bytes(257 << 20), compressed=True)

# Pages for the renderers: meshes over the whole page in DeviceRGB.
random.seed(7)


def colour():
    return [round(random.uniform(0.1, 0.9), 3) for _ in range(3)]


tris = [(0, [(0, 0)], [colour()]), (0, [(100, 0)], [colour()]), (0, [(50, 60)], [colour()]),
        (1, [(100, 100)], [colour()]), (2, [(0, 100)], [colour()]), (1, [(0, 0)], [colour()])]
add("RenderFree", "DeviceRGB", dict(ShadingType=4, BitsPerFlag=8, BitsPerCoordinate=16,
                                    BitsPerComponent=8, Decode=Array(RGB_DECODE)),
    pack(tris, RGB_DECODE, 8, 16, 8), render=True)
rows = [[(25 * i + (3 if 0 < i < 4 and 0 < j < 4 else 0), 25 * j, colour()) for i in range(5)]
        for j in range(5)]
add("RenderLattice", "DeviceRGB", dict(ShadingType=5, VerticesPerRow=5, BitsPerCoordinate=16,
                                       BitsPerComponent=8, Decode=Array(RGB_DECODE)),
    pack([(None, [(x, y)], [c]) for row in rows for x, y, c in row], RGB_DECODE, 0, 16, 8),
    render=True)
RP_DECODE = [0, 100, 0, 100, 0, 1, 0, 1, 0, 1]
left = bilinear_grid((0, 0), (0, 100), (50, 0), (50, 100))
right_side = bilinear_grid((50, 0), (100, 0), (50, 100), (100, 100))
corners = [colour(), colour(), colour(), colour()]
add("RenderCoons", "DeviceRGB", dict(ShadingType=6, BitsPerFlag=8, BitsPerCoordinate=16,
                                     BitsPerComponent=8, Decode=Array(RP_DECODE)),
    pack([(0, [left[p] for p in ORDER[:12]], corners),
          (1, [right_side[p] for p in ORDER[4:12]], [colour(), colour()])], RP_DECODE, 8, 16,
         8), render=True)
# A Coons patch with curved sides: its inside is the Coons surface of those sides. pdftoppm fills
# sub-patches in flat colours, so the colours change gently here.
curved = bilinear_grid((5, 5), (5, 95), (95, 5), (95, 95))
curved.update({(0, 1): (35, -10), (0, 2): (65, -10), (3, 1): (35, 110), (3, 2): (65, 80),
               (1, 0): (-15, 35), (2, 0): (0, 65), (1, 3): (110, 35), (2, 3): (100, 65)})
add("RenderCoonsCurved", "DeviceRGB", dict(ShadingType=6, BitsPerFlag=8, BitsPerCoordinate=16,
                                           BitsPerComponent=8,
                                           Decode=Array([-50, 150, -50, 150, 0, 1, 0, 1, 0, 1])),
    pack([(0, [curved[p] for p in ORDER[:12]], [[0.7, 0.3, 0.4], [0.35, 0.65, 0.4], [0.4, 0.35, 0.7], [0.6, 0.6, 0.3]])],
         [-50, 150, -50, 150, 0, 1, 0, 1, 0, 1], 8, 16, 8), render=True)
tensor = bilinear_grid((0, 0), (0, 100), (100, 0), (100, 100))
tensor[(1, 1)] = (40, 30)
tensor[(2, 2)] = (60, 70)
add("RenderTensor", "DeviceRGB", dict(ShadingType=7, BitsPerFlag=8, BitsPerCoordinate=16,
                                      BitsPerComponent=8, Decode=Array(RP_DECODE)),
    pack([(0, [tensor[p] for p in ORDER], [colour(), colour(), colour(), colour()])],
         RP_DECODE, 8, 16, 8), render=True)

pdf.Root.QzvMeshes = meshes
pdf.save(OUT + "/meshes.pdf")
with open(OUT + "/cases.txt", "w") as f:
    f.write("\n".join(cases) + "\n")
with open(OUT + "/expected.txt", "w") as f:
    f.write("\n".join(expected) + "\n")
