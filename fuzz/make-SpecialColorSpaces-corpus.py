#!/usr/bin/env python3
"""Writes the seed corpus of the SpecialColorSpaces fuzz target.

Each seed is a small PDF file whose objects are Separation, DeviceN and uncoloured tiling
spaces: four, five and six elements, NChannel attributes with process spaces, colorant
definitions and mixing hints, tint transforms of every type, and the damaged forms: alternates
that are the space itself or circle, names that are no names, attributes of the wrong kinds,
underlying spaces that lead back.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream, write_seeds  # noqa: E402

CATALOG = b"<< /Type /Catalog >>"
RAMP = b"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>"
CALC = plain_stream(b"{ 2 copy mul 0 }", b"/FunctionType 4 /Domain [0 1 0 1] "
                    b"/Range [0 1 0 1 0 1 0 1] ")
NCHANNEL = (b"<< /Subtype /NChannel /Colorants << /A 4 0 R /B 5 0 R >> "
            b"/Process << /ColorSpace /DeviceCMYK /Components [/A /B /C /D] >> "
            b"/MixingHints << /PrintingOrder [/B /A] /Solidities << /A 0.5 >> "
            b"/DotGain << /B 6 0 R >> >> >>")

SEEDS = {
    "separations": classic([CATALOG, b"[/Separation /Gold /DeviceCMYK 3 0 R]", RAMP,
                            b"[/Separation /All /DeviceGray << /FunctionType 2 /Domain [0 1] "
                            b"/C0 [1] /C1 [0] /N 1 >>]",
                            b"[/Separation /None /DeviceRGB /Identity]",
                            b"[/Separation (Gold) /DeviceCMYK 3 0 R]", b"[/Separation]"]),
    "devicen": classic([CATALOG, b"[/DeviceN [/A /B] /DeviceCMYK 3 0 R 7 0 R]", CALC,
                        b"[/Separation /A /DeviceCMYK 8 0 R]",
                        b"[/Separation /B /DeviceCMYK 8 0 R]",
                        b"<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>",
                        NCHANNEL, RAMP,
                        b"[/DeviceN [/A /B] /DeviceCMYK 3 0 R 7 0 R /Extra]",
                        b"[/DeviceN [] /DeviceCMYK 3 0 R]"]),
    "nchannel-processes": classic([
        CATALOG,
        b"[/DeviceN [/C /M /Y /K] /DeviceCMYK 3 0 R << /Subtype /NChannel /Process "
        b"<< /ColorSpace /DeviceRGB /Components [/C /M /Y] >> >>]",
        plain_stream(b"{ }", b"/FunctionType 4 /Domain [0 1 0 1 0 1 0 1] "
                     b"/Range [0 1 0 1 0 1 0 1] "),
        b"[/DeviceN [/C /M /Y /K] /DeviceCMYK 3 0 R << /Subtype /NChannel /Process "
        b"<< /ColorSpace [/ICCBased 5 0 R] /Components [/C /M /Y /K] >> >>]",
        plain_stream(b"profile", b"/N 4 "),
        b"[/DeviceN [/C /M] /DeviceCMYK 3 0 R << /Subtype /NChannel /Process "
        b"<< /ColorSpace /DeviceCMYK /Components [/C /M] >> /Colorants 7 >>]",
        b"[/DeviceN [/C 5] /DeviceCMYK 3 0 R << /Subtype /NChannel /Process "
        b"<< /ColorSpace [5] >> >>]"]),
    "alternate-cycles": classic([CATALOG, b"[/Separation /S 2 0 R 4 0 R]",
                                 b"[/DeviceN [/A] 4 0 R 5 0 R]",
                                 b"[/Separation /T 3 0 R 5 0 R]", RAMP]),
    "uncolored": classic([CATALOG, b"[/UncoloredPattern null [/Pattern /DeviceRGB]]",
                          b"[/UncoloredPattern null 2 0 R]",
                          b"[/UncoloredPattern null [/Pattern 4 0 R]]",
                          b"[/UncoloredPattern << /PatternType 1 >> [/Pattern /DeviceGray]]",
                          b"[/UncoloredPattern]"]),
}

if __name__ == "__main__":
    write_seeds("SpecialColorSpaces", SEEDS)
