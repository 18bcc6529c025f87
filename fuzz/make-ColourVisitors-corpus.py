#!/usr/bin/env python3
"""Writes the seed corpus of the ColourVisitors fuzz target into fuzz/corpus/ColourVisitors/.

Each seed is the target's input: one byte of options (the action run: options mod 5 chooses the
default-colour-spaces fix, the ICC-tag check, tagging and untagging, the convert-colour fix or
the alternate-to-CMYK fix, the other bits their settings), the body of the page's colour-space
dictionary, a NUL, the profile stream's dictionary entries, a NUL, the profile's bytes, a NUL and
the body of a record dictionary. The spaces name the profile stream as 5 0 R and a tint
transform of one input to four outputs as 8 0 R. The seeds hold Separation and DeviceN spaces
over Lab, RGB and CMYK alternates, an NChannel space with its attributes, default spaces over the
Ghostscript's RGB and gray profiles and the program's CMYK profile cut short, an Indexed space over ICC, a truncated profile,
wrong-typed entries, a DeviceN with too many colorants, and records of the family's classes
(with a repository name) and of wrong types.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "ColourVisitors")
CMYK = os.path.join(HERE, "..", "Resources", "ICC", "WAN-IFRA", "ISOcoated_v2_eci.icc")
RGB = "/usr/share/color/icc/ghostscript/default_rgb.icc"
GRAY = "/usr/share/color/icc/ghostscript/default_gray.icc"


def seed(options, spaces, entries=b"", profile=b"", record=b""):
    return bytes([options]) + spaces + b"\0" + entries + b"\0" + profile + b"\0" + record


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return b""


SPOTS = (b"/CS0 [/Separation /Spot [/Lab << /WhitePoint [0.9642 1 0.8249] >>] 8 0 R] "
         b"/CS1 [/DeviceN [/A /B] /DeviceRGB 8 0 R] /CS2 [/Separation /K /DeviceCMYK 8 0 R]")
NCHANNEL = (b"/CS0 [/DeviceN [/N1 /Cyan] /DeviceRGB 8 0 R << /Subtype /NChannel "
            b"/Colorants << /N1 [/Separation /N1 /DeviceRGB 8 0 R] >> /Process << /ColorSpace "
            b"/DeviceCMYK /Components [/Cyan] >> /MixingHints << /Solidities << /N1 0.5 >> >> >>] "
            b"/CS1 [/Indexed [/ICCBased 5 0 R] 1 <00ff00ff00ff00ff>] /CS2 /DeviceGray")
DEFAULTS = (b"/DefaultCMYK [/ICCBased 5 0 R] /DefaultRGB /DeviceRGB /CS0 [/ICCBased 5 0 R] "
            b"/CS1 /DeviceRGB /CS2 [/Separation /S /DeviceCMYK 8 0 R]")
MANY = b"/CS0 [/DeviceN [" + b" ".join(b"/C%d" % i for i in range(40)) + b"] /DeviceCMYK 8 0 R]"
WRONG = b"/CS0 [/Separation 12 /Lab (x)] /CS1 [/DeviceN /A /DeviceRGB] /CS2 [/ICCBased 3 0 R]"

RECORDS = [
    b"/1 2 /2 (Profile) /3 true /4 3 /100005 [3]",
    b"/1 5 /3 true /4 false /5 true /2147483632 (2007-1) /100005 [2]",
    b"/1 true /100005 [2]",
    b"/2147483632 (2066) /2147483633 (3200) /1 [1 2] /100005 [1 2 3 99]",
    b"/1 (wrong) /2 << /a 1 >> /100005 (x)",
]


def main():
    os.makedirs(OUT, exist_ok=True)
    # The CMYK profile is cut to its header and first tags: the seeds stay small.
    cmyk = read(CMYK)[:4096]
    rgb = read(RGB)
    gray = read(GRAY)
    seeds = {
        "spots-alternates": seed(4, SPOTS, b"/N 3", rgb, RECORDS[2]),
        "spots-convert": seed(3, SPOTS, b"/N 1", gray, RECORDS[1]),
        "nchannel-alternates": seed(0x24, NCHANNEL, b"/N 3", rgb, RECORDS[0]),
        "nchannel-tagging": seed(2, NCHANNEL, b"/N 3", rgb, RECORDS[0]),
        "defaults-fix": seed(0, DEFAULTS, b"/N 4", cmyk, RECORDS[3]),
        "defaults-check": seed(1, DEFAULTS, b"/N 3", rgb, RECORDS[4]),
        "truncated-profile": seed(0x41, DEFAULTS, b"/N 4", cmyk[:300], RECORDS[3]),
        "many-colorants": seed(4, MANY, b"/N 4", cmyk[:132], RECORDS[2]),
        "wrong-types": seed(0x83, WRONG, b"/N (four) /Filter /FlateDecode", b"junk", RECORDS[4]),
        "empty": seed(0, b""),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
