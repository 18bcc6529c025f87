#!/usr/bin/env python3
"""Builds small embedded JBIG2 streams (no file header, no globals) of shapes the shared corpus
lacks, with an arithmetic (MQ) encoder written after ITU-T T.88 Annex E and the encoding side of
its generic, refinement, text and symbol dictionary procedures.

Usage: jbig2_encode.py OUTDIR

Writes OUTDIR/<name>.jb2 for every shape and prints one line per shape:
"<name> <width> <height>". Each page is also written as OUTDIR/<name>.expected.pbm (binary PBM,
1 = black), the picture the stream encodes; jbig2dec decoding the stream must give it back
(but see the note on the refine-template1 shapes below).

Shapes:
- refine-template1-tpgron: a page from an immediate generic region, then an immediate refinement
  region over the page, template 1 with typical prediction (TPGRON).
- refine-template1-sltp: the same over a hand-made 12 x 6 reference of isolated dots (the rows
  are SLTP_REFERENCE and SLTP_TARGET), where the typical-prediction bit shares its state with
  pixels that have been coded before it.
- symbol-refagg: a dictionary of two plain symbols, then a dictionary with refinement and
  aggregation (SDREFAGG, refinement template 1) whose new symbols are one refined input symbol
  and an aggregate of three instances (two of them refined), placed by a text region.

Refinement template 0 is left out: jbig2dec 0.19 refuses its adaptive pixels. jbig2dec 0.19
codes the typical-prediction bit of refinement template 1 in the state of another context than
T.88's (the pixel right of the centre of the reference), so it cannot decode the two
refine-template1 shapes; everything else it decodes to the expected pictures.
"""
import os
import struct
import sys

# Probability estimation table (T.88 Table E.1): Qe, NMPS, NLPS, SWITCH.
QE = [
    (0x5601, 1, 1, 1), (0x3401, 2, 6, 0), (0x1801, 3, 9, 0), (0x0AC1, 4, 12, 0),
    (0x0521, 5, 29, 0), (0x0221, 38, 33, 0), (0x5601, 7, 6, 1), (0x5401, 8, 14, 0),
    (0x4801, 9, 14, 0), (0x3801, 10, 14, 0), (0x3001, 11, 17, 0), (0x2401, 12, 18, 0),
    (0x1C01, 13, 20, 0), (0x1601, 29, 21, 0), (0x5601, 15, 14, 1), (0x5401, 16, 14, 0),
    (0x5101, 17, 15, 0), (0x4801, 18, 16, 0), (0x3801, 19, 17, 0), (0x3401, 20, 18, 0),
    (0x3001, 21, 19, 0), (0x2801, 22, 19, 0), (0x2401, 23, 20, 0), (0x2201, 24, 21, 0),
    (0x1C01, 25, 22, 0), (0x1801, 26, 23, 0), (0x1601, 27, 24, 0), (0x1401, 28, 25, 0),
    (0x1201, 29, 26, 0), (0x1101, 30, 27, 0), (0x0AC1, 31, 28, 0), (0x09C1, 32, 29, 0),
    (0x08A1, 33, 30, 0), (0x0521, 34, 31, 0), (0x0441, 35, 32, 0), (0x02A1, 36, 33, 0),
    (0x0221, 37, 34, 0), (0x0141, 38, 35, 0), (0x0111, 39, 36, 0), (0x0085, 40, 37, 0),
    (0x0049, 41, 38, 0), (0x0025, 42, 39, 0), (0x0015, 43, 40, 0), (0x0009, 44, 41, 0),
    (0x0005, 45, 42, 0), (0x0001, 45, 43, 0), (0x5601, 46, 46, 0),
]


class MQEncoder:
    """The arithmetic encoder of T.88 E.2; contexts are [index, mps] pairs kept by name."""

    def __init__(self):
        self.a = 0x8000
        self.c = 0
        self.ct = 12
        # out[0] stands for the byte before the first one, never written.
        self.out = [0]
        self.contexts = {}

    def cx(self, key):
        return self.contexts.setdefault(key, [0, 0])

    def encode(self, key, bit):
        state = self.cx(key)
        qe, nmps, nlps, switch = QE[state[0]]
        self.a -= qe
        if bit == state[1]:
            if self.a & 0x8000:
                self.c += qe
                return
            if self.a < qe:
                self.a = qe
            else:
                self.c += qe
            state[0] = nmps
        else:
            if self.a < qe:
                self.c += qe
            else:
                self.a = qe
            if switch:
                state[1] = 1 - state[1]
            state[0] = nlps
        self.renormalise()

    def renormalise(self):
        while True:
            self.a = (self.a << 1) & 0xFFFF
            self.c = (self.c << 1) & 0xFFFFFFFF
            self.ct -= 1
            if self.ct == 0:
                self.byte_out()
            if self.a & 0x8000:
                break

    def byte_out(self):
        if self.out[-1] == 0xFF:
            self.out.append(self.c >> 20)
            self.c &= 0xFFFFF
            self.ct = 7
        elif self.c < 0x8000000:
            self.out.append(self.c >> 19)
            self.c &= 0x7FFFF
            self.ct = 8
        else:
            self.out[-1] += 1
            if self.out[-1] == 0xFF:
                self.c &= 0x7FFFFFF
                self.out.append(self.c >> 20)
                self.c &= 0xFFFFF
                self.ct = 7
            else:
                self.out.append(self.c >> 19)
                self.c &= 0x7FFFF
                self.ct = 8

    def flush(self):
        temp = self.c + self.a
        self.c |= 0xFFFF
        if self.c >= temp:
            self.c -= 0x8000
        self.c = (self.c << self.ct) & 0xFFFFFFFF
        self.byte_out()
        self.c = (self.c << self.ct) & 0xFFFFFFFF
        self.byte_out()
        if self.out[-1] != 0xFF:
            self.out.append(0xFF)
        self.out.append(0xAC)
        return bytes(b & 0xFF for b in self.out[1:])

    # Integer coding (T.88 A.2); None is OOB.
    def integer(self, table, value):
        prev = [1]

        def bit(b):
            self.encode((table, prev[0]), b)
            p = (prev[0] << 1) | b
            prev[0] = p if prev[0] < 256 else ((p & 511) | 256)

        if value is None:
            sign, magnitude = 1, 0
        else:
            sign, magnitude = (1, -value) if value < 0 else (0, value)
        bit(sign)
        for ones, bits, base in ((0, 2, 0), (1, 4, 4), (2, 6, 20), (3, 8, 84), (4, 12, 340)):
            if magnitude < base + (1 << bits):
                for _ in range(ones):
                    bit(1)
                bit(0)
                break
        else:
            ones, bits, base = 5, 32, 4436
            for _ in range(ones):
                bit(1)
        v = magnitude - base
        for i in range(bits - 1, -1, -1):
            bit((v >> i) & 1)

    def symbol_id(self, value, length):
        prev = 1
        for i in range(length - 1, -1, -1):
            b = (value >> i) & 1
            self.encode(("IAID", prev), b)
            prev = (prev << 1) | b


class Bitmap:
    def __init__(self, width, height, rows=None):
        self.w = width
        self.h = height
        self.p = [[0] * width for _ in range(height)] if rows is None else rows

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.p[y][x]
        return 0

    def combine_or(self, other, x0, y0):
        for y in range(other.h):
            for x in range(other.w):
                if other.p[y][x] and 0 <= x + x0 < self.w and 0 <= y + y0 < self.h:
                    self.p[y + y0][x + x0] = 1

    def crop(self, x0, y0, w, h):
        return Bitmap(w, h, [[self.get(x0 + x, y0 + y) for x in range(w)] for y in range(h)])

    def pbm(self):
        stride = (self.w + 7) // 8
        data = bytearray()
        for row in self.p:
            line = bytearray(stride)
            for x, v in enumerate(row):
                if v:
                    line[x >> 3] |= 0x80 >> (x & 7)
            data += line
        return b"P4\n%d %d\n" % (self.w, self.h) + bytes(data)


def pattern(width, height, seed):
    """A picture with solid areas, edges and some texture, so that every context is used."""
    bm = Bitmap(width, height)
    x = seed
    for y in range(height):
        for i in range(width):
            x = (x * 1103515245 + 12345) & 0x7FFFFFFF
            solid = (i // 5 + y // 4) % 3 == 0
            ring = (i - width // 2) ** 2 + (y - height // 2) ** 2 < (min(width, height) // 3) ** 2
            bm.p[y][i] = 1 if (solid != ring) else (1 if (x >> 16) % 29 == 0 else 0)
    return bm


def generic_template0(enc, bm, key="GB"):
    at = ((3, -1), (-3, -1), (2, -2), (-2, -2))
    for y in range(bm.h):
        for x in range(bm.w):
            g = bm.get
            cx = (g(x - 1, y) | g(x - 2, y) << 1 | g(x - 3, y) << 2 | g(x - 4, y) << 3 |
                  g(x + at[0][0], y + at[0][1]) << 4 | g(x + 2, y - 1) << 5 |
                  g(x + 1, y - 1) << 6 | g(x, y - 1) << 7 | g(x - 1, y - 1) << 8 |
                  g(x - 2, y - 1) << 9 | g(x + at[1][0], y + at[1][1]) << 10 |
                  g(x + at[2][0], y + at[2][1]) << 11 | g(x + 1, y - 2) << 12 |
                  g(x, y - 2) << 13 | g(x - 1, y - 2) << 14 | g(x + at[3][0], y + at[3][1]) << 15)
            enc.encode((key, cx), bm.p[y][x])


def refine_context(template, bm, ref, x, y, dx, dy, at):
    g = bm.get
    r = ref.get
    i, j = x - dx, y - dy
    if template == 0:
        return (g(x - 1, y) | g(x + 1, y - 1) << 1 | g(x, y - 1) << 2 |
                g(x + at[0], y + at[1]) << 3 | r(i + 1, j + 1) << 4 | r(i, j + 1) << 5 |
                r(i - 1, j + 1) << 6 | r(i + 1, j) << 7 | r(i, j) << 8 | r(i - 1, j) << 9 |
                r(i + 1, j - 1) << 10 | r(i, j - 1) << 11 | r(i + at[2], j + at[3]) << 12)
    return (g(x - 1, y) | g(x + 1, y - 1) << 1 | g(x, y - 1) << 2 | g(x - 1, y - 1) << 3 |
            r(i + 1, j + 1) << 4 | r(i, j + 1) << 5 | r(i + 1, j) << 6 | r(i, j) << 7 |
            r(i - 1, j) << 8 | r(i, j - 1) << 9)


def typical_context(template):
    """The context whose state codes the typical-prediction bit of a refinement row (T.88 6.3.5.6,
    Figures 14 and 15): every pixel of the template 0 except the reference pixel at the pixel's own
    place, which is 1. Derived from the template itself rather than written as a number."""
    centre = Bitmap(3, 3)
    centre.p[1][1] = 1
    return refine_context(template, Bitmap(3, 3), centre, 1, 1, 0, 0, (-1, -1, -1, -1))


# Bit 8 of template 0 and bit 7 of template 1 hold the reference pixel at the pixel's own place.
assert typical_context(0) == 0x100 and typical_context(1) == 0x80


def implicit_value(ref, x, y):
    m = ref.get(x, y)
    for j in (-1, 0, 1):
        for i in (-1, 0, 1):
            if ref.get(x + i, y + j) != m:
                return None
    return m


def refinement(enc, template, target, ref, dx, dy, tpgron, at=(-1, -1, -1, -1)):
    """Encodes target as a refinement of ref placed at (dx, dy) (T.88 6.3)."""
    bm = Bitmap(target.w, target.h)
    ltp = 0
    for y in range(target.h):
        if tpgron:
            # A row is typical when every pixel with a uniform neighbourhood in the reference
            # takes its value.
            typical = all(implicit_value(ref, x - dx, y - dy) in (None, target.p[y][x])
                          for x in range(target.w))
            typical = 1 if typical else 0
            enc.encode(("GR", typical_context(template)), typical ^ ltp)
            ltp = typical
        for x in range(target.w):
            if ltp:
                iv = implicit_value(ref, x - dx, y - dy)
                if iv is not None:
                    bm.p[y][x] = iv
                    continue
            enc.encode(("GR", refine_context(template, bm, ref, x, y, dx, dy, at)),
                       target.p[y][x])
            bm.p[y][x] = target.p[y][x]


def segment(number, kind, data, refs=(), page=1):
    header = struct.pack(">IBB", number, kind, len(refs) << 5) + bytes(refs)
    return header + bytes([page]) + struct.pack(">I", len(data)) + data


def page_info(width, height):
    return segment(0, 48, struct.pack(">IIIIBH", width, height, 0, 0, 0, 0))


def region_info(w, h, x, y, op=0):
    return struct.pack(">IIIIB", w, h, x, y, op)


def generic_region(number, bm, x, y):
    enc = MQEncoder()
    generic_template0(enc, bm)
    at = bytes([3, 0xFF, 0xFD, 0xFF, 2, 0xFE, 0xFE, 0xFE])
    return segment(number, 38, region_info(bm.w, bm.h, x, y) + b"\x00" + at + enc.flush())


def refine_tpgron():
    width, height = 64, 40
    page = pattern(width, height, 7)
    # The refined picture: the page with a block cleared, a stripe added and a few pixels
    # flipped, so that typical rows, atypical rows and the reference's edges all occur. The
    # region covers the whole page: readers differ on the reference's edges for a part of it.
    target = page.crop(0, 0, width, height)
    for y in range(8, 20):
        for x in range(10, 30):
            target.p[y][x] = 0
    for y in range(24, 27):
        for x in range(width):
            target.p[y][x] = 1
    for x, y in ((5, 3), (40, 33), (63, 39), (0, 0)):
        target.p[y][x] ^= 1
    enc = MQEncoder()
    refinement(enc, 1, target, page, 0, 0, True)
    # Template 1 has no adaptive pixels; the result replaces the page's content.
    refine = segment(2, 42, region_info(width, height, 0, 0, 4) + bytes([1 | 2]) + enc.flush())
    return page_info(width, height) + generic_region(1, page, 0, 0) + refine, target


def rows(table):
    """A bitmap from rows of '#' (black) and '.' (white)."""
    return Bitmap(len(table[0]), len(table), [[1 if c == "#" else 0 for c in r] for r in table])


# The reference and the refined picture of refine-template1-sltp. The reference's isolated dots
# make pixels whose context is exactly the one the typical-prediction bit shares (only the
# reference pixel at their own place black), so that bit is decoded from a state that pixels
# have already moved; rows 0 and 4 are atypical (a pixel with a uniform white neighbourhood is
# black), the others typical, and rows 3 and 4 change pixels next to the dots.
SLTP_REFERENCE = ["#...#...#...", "............", "..#...#...#.",
                  "............", "#...#...#...", "............"]
SLTP_TARGET = ["#.#.#...#...", "............", "..#...#...#.",
               ".....#......", "#...#.....#.", "............"]


def refine_sltp():
    ref = rows(SLTP_REFERENCE)
    target = rows(SLTP_TARGET)
    enc = MQEncoder()
    refinement(enc, 1, target, ref, 0, 0, True)
    refine = segment(2, 42, region_info(ref.w, ref.h, 0, 0, 4) + bytes([1 | 2]) + enc.flush())
    return page_info(ref.w, ref.h) + generic_region(1, ref, 0, 0) + refine, target


def code_length(count):
    n = 0
    while (1 << n) < count:
        n += 1
    return n


def symbol_refagg():
    """A plain dictionary of two symbols, a refinement/aggregate dictionary built on them, and a
    text region placing its two new symbols."""
    base = [pattern(6, 9, 3), pattern(5, 9, 11)]
    # First dictionary: the two base symbols, coded plainly (generic template 0).
    enc = MQEncoder()
    enc.integer("IADH", 9)
    enc.integer("IADW", 6)
    generic_template0(enc, base[0])
    enc.integer("IADW", -1)
    generic_template0(enc, base[1])
    enc.integer("IADW", None)
    enc.integer("IAEX", 0)
    enc.integer("IAEX", 2)
    at = bytes([3, 0xFF, 0xFD, 0xFF, 2, 0xFE, 0xFE, 0xFE])
    dict1 = segment(1, 0, struct.pack(">H", 0) + at + struct.pack(">II", 2, 2) + enc.flush())

    # Second dictionary, refinement/aggregate: symbol 2 refines base 0 alone; symbol 3 is three
    # instances (base 1, refined base 0, base 1) side by side, one of them refined.
    refined0 = base[0].crop(0, 0, 6, 9)
    refined0.p[0][0] ^= 1
    refined0.p[4][3] ^= 1
    refined0.p[8][5] ^= 1
    # The aggregate's instances: (symbol id, refined bitmap or None, x).
    tweaked1 = base[1].crop(0, 0, 5, 9)
    tweaked1.p[2][2] ^= 1
    instances = [(1, None, 0), (0, refined0, 5), (1, tweaked1, 11)]
    agg_w, agg_h = 16, 9
    aggregate = Bitmap(agg_w, agg_h)
    for sid, bm, x in instances:
        aggregate.combine_or(bm if bm is not None else base[sid], x, 0)

    enc = MQEncoder()
    total = 2 + 2
    length = code_length(total)
    rat = (-1, -1, -1, -1)
    enc.integer("IADH", 9)
    # Symbol 2: one instance.
    enc.integer("IADW", 6)
    enc.integer("IAAI", 1)
    enc.symbol_id(0, length)
    enc.integer("IARDX", 0)
    enc.integer("IARDY", 0)
    refinement(enc, 1, refined0, base[0], 0, 0, False, rat)
    # Symbol 3: a text region of three instances in one strip.
    enc.integer("IADW", agg_w - 6)
    enc.integer("IAAI", len(instances))
    enc.integer("IADT", 0)  # initial STRIPT
    enc.integer("IADT", 0)  # the strip's delta T
    symbols = base
    cur_s = None
    # The aggregate is a text region coded with the dictionary's own contexts: one strip, top-left
    # reference corner, and a strip always ends with an out-of-band S delta.
    for sid, bm, x in instances:
        if cur_s is None:
            enc.integer("IAFS", x)
        else:
            enc.integer("IADS", x - cur_s)
        enc.symbol_id(sid, length)
        enc.integer("IARI", 0 if bm is None else 1)
        placed = symbols[sid]
        if bm is not None:
            for table in ("IARDW", "IARDH", "IARDX", "IARDY"):
                enc.integer(table, 0)
            refinement(enc, 1, bm, symbols[sid], 0, 0, False, rat)
            placed = bm
        cur_s = x + placed.w - 1
    enc.integer("IADS", None)  # the strip ends
    enc.integer("IADW", None)  # the height class ends
    # Export the two new symbols only.
    enc.integer("IAEX", 2)
    enc.integer("IAEX", 2)
    flags = 2 | 1 << 12  # SDREFAGG, arithmetic, template 0, refinement template 1
    dict2 = segment(2, 0, struct.pack(">H", flags) + at + struct.pack(">II", 2, 2) + enc.flush(),
                    refs=(1,))

    # Text region placing the new symbols: refined base 0 at (2, 3), the aggregate at (12, 3).
    width, height = 32, 14
    enc = MQEncoder()
    placements = [(0, 2), (1, 12)]
    enc.integer("IADT", -3)  # STRIPT = 3
    enc.integer("IADT", 0)
    cur_s = None
    new = [refined0, aggregate]
    for sid, x in placements:
        if cur_s is None:
            enc.integer("IAFS", x)
        else:
            enc.integer("IADS", x - cur_s)
        enc.symbol_id(sid, 1)
        cur_s = x + new[sid].w - 1
    enc.integer("IADS", None)
    text_flags = 1 << 4  # arithmetic, no refinement, one strip, reference corner top left
    text = segment(3, 6,
                   region_info(width, height, 0, 0) + struct.pack(">H", text_flags) +
                   struct.pack(">I", len(placements)) + enc.flush(), refs=(2,))
    expected = Bitmap(width, height)
    for sid, x in placements:
        expected.combine_or(new[sid], x, 3)
    return page_info(width, height) + dict1 + dict2 + text, expected


SHAPES = {
    "refine-template1-tpgron": refine_tpgron,
    "refine-template1-sltp": refine_sltp,
    "symbol-refagg": symbol_refagg,
}


def main():
    outdir = sys.argv[1]
    for name, build in SHAPES.items():
        stream, expected = build()
        with open(os.path.join(outdir, name + ".jb2"), "wb") as f:
            f.write(stream)
        with open(os.path.join(outdir, name + ".expected.pbm"), "wb") as f:
            f.write(expected.pbm())
        print(name, expected.w, expected.h)


if __name__ == "__main__":
    main()
