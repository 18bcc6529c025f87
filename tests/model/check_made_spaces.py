#!/usr/bin/env python3
"""Checks the colour spaces, functions and patterns saved under /QzvMade in the catalog of the
given file against the values they must hold, with pikepdf (run it with /usr/bin/python3).
Single-precision constants are rounded through struct; numbers compare within 1e-5, the
precision of the file's decimal numbers. Prints one line per mismatch, or "ok".
"""
import struct
import sys

import pikepdf


def single(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def numbers(array):
    return [float(v) for v in array]


def main(path):
    problems = []

    def same(got, wanted):
        if isinstance(got, list) and isinstance(wanted, list):
            return len(got) == len(wanted) and all(same(g, w) for g, w in zip(got, wanted))
        if isinstance(got, float) and isinstance(wanted, (int, float)) and \
                not isinstance(wanted, bool):
            return abs(got - wanted) <= 1e-5
        return got == wanted

    def expect(what, got, wanted):
        if not same(got, wanted):
            problems.append("%s: %r != %r" % (what, got, wanted))

    with pikepdf.open(path) as pdf:
        made = pdf.Root.QzvMade
        sep = made.Sep
        expect("Sep family", str(sep[0]), "/Separation")
        expect("Sep name", str(sep[1]), "/Gold")
        expect("Sep alternate", str(sep[2]), "/DeviceCMYK")
        expect("Sep C0", numbers(sep[3].C0), [0, 0, 0, 0])
        expect("Sep C1", numbers(sep[3].C1), [0.1, 0.2, 0.3, 0.4])
        expect("Sep N", float(sep[3].N), 1.0)
        gray = made.Gray
        expect("Gray alternate", str(gray[2]), "/DeviceGray")
        expect("Gray C0", numbers(gray[3].C0), [1])
        expect("Gray C1", numbers(gray[3].C1), [0.3])
        lab = made.Lab
        expect("Lab white", numbers(lab[2][1].WhitePoint), [single(0.9642), 1, single(0.8251)])
        expect("Lab range", numbers(lab[2][1].Range), [-128, 127, -128, 127])
        expect("Lab tint range", numbers(lab[3].Range), [0, 100, -128, 127, -128, 127])
        expect("Lab C0", numbers(lab[3].C0), [100, 0, 0])
        expect("Lab C1", numbers(lab[3].C1), [50, 20, -30])
        process = made.Process
        expect("Process names", [str(n) for n in process[1]],
               ["/Cyan", "/Magenta", "/Yellow", "/Black"])
        identity = process[3]
        expect("Identity type", int(identity.FunctionType), 4)
        expect("Identity domain", numbers(identity.Domain), [0, 1] * 4)
        expect("Identity range", numbers(identity.Range), [0, 1] * 4)
        expect("Identity range indirect", identity.Range.is_indirect, True)
        expect("Identity data", identity.read_bytes(), b"{ }")
        cal = made.CalRGB[1]
        expect("CalRGB white", numbers(cal.WhitePoint), [single(0.9505), 1, single(1.089)])
        expect("CalRGB matrix", numbers(cal.Matrix),
               [single(v) for v in (0.4124, 0.2126, 0.0193, 0.3576, 0.7152, 0.1192, 0.1805,
                                    0.0722, 0.9505)])
        expect("CalRGB gamma", numbers(cal.Gamma), [single(2.2222)] * 3)
        calgray = made.CalGray[1]
        expect("CalGray white", numbers(calgray.WhitePoint), [single(0.9595), 1, single(1.089)])
        expect("CalGray gamma", float(calgray.Gamma), single(2.2222))
        axial = made.Axial
        expect("Axial indirect", axial.is_indirect, True)
        expect("Axial type", int(axial.PatternType), 2)
        shading = axial.Shading
        expect("Shading type", int(shading.ShadingType), 2)
        expect("Shading coords", numbers(shading.Coords), [0, 0, 100, 0])
        expect("Shading extend", [bool(v) for v in shading.Extend], [True, True])
        expect("Shading domain", numbers(shading.Domain), [0, 2])
        tiling = made.Tiling
        expect("Tiling types", [int(tiling.PatternType), int(tiling.PaintType),
                                int(tiling.TilingType)], [1, 1, 1])
        expect("Tiling box", numbers(tiling.BBox), [2, 3, 6, 8])
        expect("Tiling steps", [float(tiling.XStep), float(tiling.YStep)], [4, 5])
        expect("Tiling filter", str(tiling.Filter), "/FlateDecode")
        if b"re" not in tiling.read_bytes():
            problems.append("Tiling data: %r" % tiling.read_bytes())
    print("\n".join(problems) if problems else "ok")


if __name__ == "__main__":
    main(sys.argv[1])
