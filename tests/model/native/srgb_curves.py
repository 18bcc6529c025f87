"""The sRGB transfer functions of IEC 61966-2-1, written out from the standard's formulas.

Usage: srgb_curves.py v1 v2 ...: prints, per argument, the linear value of the encoded value v
and the encoded value of the linear value v, as repr floats separated by a space."""
import sys


def to_linear(v):
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def to_encoded(c):
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


for arg in sys.argv[1:]:
    v = float(arg)
    print(repr(to_linear(v)), repr(to_encoded(v)))
