#!/usr/bin/python3
# Packs the mesh-shading records of GOShadingConversionTest with a bit writer of its own (most
# significant bit first, every record padded to a byte) and prints them as hex, together with
# the records the conversions must write.


class BitWriter:
    def __init__(self):
        self.bits = []

    def write(self, value, width):
        for i in range(width - 1, -1, -1):
            self.bits.append((value >> i) & 1)

    def align(self):
        while len(self.bits) % 8:
            self.bits.append(0)

    def hex(self):
        self.align()
        out = bytearray()
        for i in range(0, len(self.bits), 8):
            byte = 0
            for bit in self.bits[i:i + 8]:
                byte = byte * 2 + bit
            out.append(byte)
        return out.hex()


def record(writer, flag, flag_bits, points, coord_bits, colors, comp_bits):
    if flag_bits:
        writer.write(flag, flag_bits)
    for x, y in points:
        writer.write(x, coord_bits)
        writer.write(y, coord_bits)
    for color in colors:
        for c in color:
            writer.write(c, comp_bits)
    writer.align()


def pts(count, start):
    return [((start + 3 * i) % 256, (start + 5 * i + 1) % 256) for i in range(count)]


# Type 4, gray, 2-bit flags, 8-bit coordinates and components: two records of 4 bytes, then
# 3 bytes of a record that the data cuts.
gray4 = [(0, (10, 20), 0), (1, (200, 30), 255), (2, (7, 8), 128)]
w = BitWriter()
for flag, p, c in gray4[:2]:
    record(w, flag, 2, [p], 8, [[c]], 8)
print("gray4", w.hex() + "810780")  # a cut third record: 3 of its 4 bytes
w = BitWriter()
for flag, p, c in gray4[:2]:
    record(w, flag, 2, [p], 8, [[255 - c]], 8)
print("gray4 inverted", w.hex())

# Type 6 and 7, gray, 8-bit flags: every flag, and a flag outside 0 to 3 with no fields.
w = BitWriter()
record(w, 0, 8, pts(12, 1), 8, [[10], [20], [30], [40]], 8)
for flag in (1, 2, 3):
    record(w, flag, 8, pts(8, flag * 10), 8, [[flag], [flag + 100]], 8)
record(w, 5, 8, [], 8, [], 8)
print("coons", w.hex())
w = BitWriter()
record(w, 2, 8, pts(12, 3), 8, [[1], [2]], 8)
record(w, 0, 8, pts(16, 9), 8, [[5], [6], [7], [8]], 8)
print("tensor", w.hex())

# Type 5, gray, no flag: two vertices of 3 bytes.
w = BitWriter()
record(w, 0, 0, [(1, 2)], 8, [[3]], 8)
record(w, 0, 0, [(4, 5)], 8, [[250]], 8)
print("lattice", w.hex())

# Type 4, CMYK, 8-bit flags, 16-bit coordinates, 8-bit components.
w = BitWriter()
record(w, 0, 8, [(1000, 2000)], 16, [[0, 51, 102, 255]], 8)
record(w, 0, 8, [(3000, 4000)], 16, [[255, 255, 255, 255]], 8)
print("cmyk4", w.hex())

# Type 4 over a two-entry Indexed space (red, blue), de-indexed into RGB.
w = BitWriter()
record(w, 0, 8, [(1, 2)], 8, [[0]], 8)
record(w, 0, 8, [(3, 4)], 8, [[1]], 8)
print("indexed4", w.hex())
w = BitWriter()
record(w, 0, 8, [(1, 2)], 8, [[255, 0, 0]], 8)
record(w, 0, 8, [(3, 4)], 8, [[0, 0, 255]], 8)
print("indexed4 rgb", w.hex())
