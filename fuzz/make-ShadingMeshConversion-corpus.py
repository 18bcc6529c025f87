#!/usr/bin/env python3
"""Writes the seed corpus of the ShadingMeshConversion fuzz target.

Each seed is the target's 24-byte header (type, colour space, flag, coordinate and component
widths, Decode count, function and background flags, then Decode numbers as (byte - 64) / 16)
followed by mesh data packed most significant bit first, every record padded to a byte.
"""
import os


class BitWriter:
    def __init__(self):
        self.bits = []

    def write(self, value, width):
        for i in range(width - 1, -1, -1):
            self.bits.append((value >> i) & 1)

    def align(self):
        while len(self.bits) % 8:
            self.bits.append(0)

    def data(self):
        self.align()
        out = bytearray()
        for i in range(0, len(self.bits), 8):
            byte = 0
            for bit in self.bits[i:i + 8]:
                byte = byte * 2 + bit
            out.append(byte)
        return bytes(out)


def records(flag_bits, coord_bits, comp_bits, items):
    w = BitWriter()
    for flag, points, colors in items:
        if flag_bits:
            w.write(flag, flag_bits)
        for x, y in points:
            w.write(x, coord_bits)
            w.write(y, coord_bits)
        for color in colors:
            for c in color:
                w.write(c, comp_bits)
        w.align()
    return w.data()


def header(kind, space, flag, coord, comp, decode, function=0, background=0):
    h = bytearray(24)
    h[0], h[1], h[2], h[3], h[4] = kind, space, flag, coord, comp
    h[5] = len(decode)
    h[6], h[7] = function, background
    for i, d in enumerate(decode):
        h[8 + i] = d
    return bytes(h)


UNIT = [64, 80]
PTS = [(i * 3 % 256, i * 5 % 256) for i in range(16)]
SEEDS = {
    "gray-triangles": header(0, 0, 2, 8, 8, UNIT * 3) + records(
        2, 8, 8, [(0, [(10, 20)], [[0]]), (1, [(200, 30)], [[255]])]) + b"\x81\x07\x80",
    "lattice": header(1, 0, 255, 8, 8, UNIT * 3) + records(
        0, 8, 8, [(0, [(1, 2)], [[3]]), (0, [(4, 5)], [[250]])]),
    "coons-every-flag": header(2, 1, 8, 8, 8, UNIT * 5) + records(
        8, 8, 8, [(0, PTS[:12], [[1, 2, 3]] * 4), (1, PTS[:8], [[4, 5, 6]] * 2),
                  (2, PTS[:8], [[7, 8, 9]] * 2), (3, PTS[:8], [[9, 9, 9]] * 2), (7, [], [])]),
    "tensor": header(3, 2, 8, 8, 8, UNIT * 6) + records(
        8, 8, 8, [(0, PTS, [[1, 2, 3, 4]] * 4), (2, PTS[:12], [[5, 6, 7, 8]] * 2)]),
    "cmyk-wide": header(0, 2, 8, 16, 16, UNIT * 6, 2, 5) + records(
        8, 16, 16, [(0, [(1000, 2000)], [[0, 13107, 26214, 65535]])]),
    "separation-32bit": header(0, 3, 8, 32, 32, UNIT * 3) + records(
        8, 32, 32, [(0, [(1, 2)], [[4294967295]]), (0, [(3, 4)], [[0]])]),
    "indexed": header(0, 4, 8, 8, 8, [64, 80, 64, 80, 64, 96]) + records(
        8, 8, 8, [(0, [(1, 2)], [[0]]), (0, [(3, 4)], [[1]]), (0, [(5, 6)], [[2]])]),
    "devicen-function": header(0, 5, 8, 8, 8, UNIT * 3, 0x21, 3) + records(
        8, 8, 8, [(0, [(1, 2)], [[128]])]),
    "short-decode": header(0, 1, 8, 8, 8, UNIT * 3) + b"\0" * 8,
    "odd-widths": header(2, 0, 3, 5, 7, UNIT * 3) + bytes(range(64)),
}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus",
                          "ShadingMeshConversion")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
