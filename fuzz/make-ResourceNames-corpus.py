#!/usr/bin/env python3
"""Writes the seed corpus of the ResourceNames fuzz target into fuzz/corpus/ResourceNames/.

Input layout: the ProcSet mode (byte 0 % 4), the PDF version (byte 1 % 4: 1.3, 1.4, 2.0, 1.7),
then a resources dictionary in PDF syntax.
"""
import os

SEEDS = {
    "colour-spaces": (0, 1, b"<< /ColorSpace << /CS0 /DeviceRGB /CS1 [/DeviceCMYK] "
                            b"/CS2 [/Pattern /DeviceRGB] /DefaultRGB /DeviceRGB "
                            b"/DefaultGray [/DeviceGray] >> /ProcSet [/PDF /ImageC] >>"),
    "taken-names": (0, 3, b"<< /ColorSpace << /CS1 /DeviceGray /CS5 /DeviceRGB >> "
                          b"/ExtGState << /GS1 << /LW 1 >> /GS5 << /LW 5 >> >> >>"),
    "wrong-types": (1, 0, b"<< /Font << /F1 5 /F2 (x) >> /XObject << /X1 << >> >> "
                          b"/Shading << /Sh1 /Name >> /Pattern 7 /ExtGState [1 2] "
                          b"/Properties << /P0 null >> /ProcSet /PDF >>"),
    "by-version-2": (2, 2, b"<< /ColorSpace << /CSa /DeviceCMYK /DefaultCMYK /DeviceCMYK >> "
                           b"/ProcSet [/PDF /Text] >>"),
    "odd-names": (2, 0, b"<< /ColorSpace << /A#20B /DeviceRGB /#28x#29 /DeviceGray /DeviceRGB "
                        b"/DeviceCMYK /Pattern /DeviceGray >> >>"),
    "nested-patterns": (0, 1, b"<< /ColorSpace << /P [/Pattern [/Pattern [/Pattern /DeviceRGB]]] "
                              b"/U [/Unknown] /E [] >> >>"),
    "empty": (3, 3, b"<< >>"),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ResourceNames")
os.makedirs(folder, exist_ok=True)
for name, (mode, version, text) in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes([mode, version]) + text)
