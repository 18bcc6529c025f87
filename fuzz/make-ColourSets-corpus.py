#!/usr/bin/env python3
"""Writes the seed corpus of the ColourSets fuzz target into fuzz/corpus/ColourSets/.

Each seed is the target's input: one byte of options (bits 0-1 the actions: the snap fix, the
check, the gray select before the fix, the colour select before the check; bit 2 black allowed,
bits 3-5 a process cyan, a spot "Spot" and a spot "Orange" in the set, bits 6-7 the image space
minus 2; the top bit also turns colour management on), the body of the page's colour-space
dictionary (/CS0 is filled and names the images, /CS1 is stroked and is the shading's space,
/CS2 is the pattern space of the uncoloured tiling pattern), a NUL and the body of a record
dictionary. The spaces may name a tint transform of one input to four outputs as 7 0 R and one
of two inputs as 12 0 R. The seeds hold Separation and DeviceN spaces with NChannel attributes,
Indexed tables short and long, patterns over them, wrong-typed entries, and records of the
family with hostile counts.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "ColourSets")


def seed(options, spaces, record=b""):
    return bytes([options]) + spaces + b"\0" + record


SPOTS = (b"/CS0 [/Separation /Orange /DeviceCMYK 7 0 R] "
         b"/CS1 [/DeviceN [/Cyan /Orange] /DeviceCMYK 12 0 R] "
         b"/CS2 [/Pattern [/Separation /Spot /DeviceCMYK 7 0 R]]")
NCHANNEL = (b"/CS0 [/DeviceN [/Orange] /DeviceCMYK 7 0 R << /Subtype /NChannel "
            b"/Colorants << /Orange [/Separation /Orange /DeviceCMYK 7 0 R] >> >>] "
            b"/CS1 [/DeviceN [/Cyan /Magenta] /DeviceCMYK 12 0 R << /Process << /ColorSpace "
            b"/DeviceCMYK /Components [/Cyan /Magenta] >> >>] /CS2 [/Pattern /DeviceCMYK]")
INDEXED = (b"/CS0 [/Indexed /DeviceCMYK 1 <80000000ff000000>] /CS1 /DeviceGray "
           b"/CS2 [/Pattern [/Indexed /DeviceRGB 255 <00ff00>]]")
DEVICE = (b"/CS0 /DeviceGray /CS1 [/CalRGB << /WhitePoint [0.95 1 1.09] >>] "
          b"/CS2 [/Pattern /DeviceRGB]")
WRONG = (b"/CS0 [/Separation 12 /Lab (x)] /CS1 [/DeviceN /A /DeviceRGB] "
         b"/CS2 [/Pattern [/Pattern [/Pattern /DeviceCMYK]]]")

RECORDS = [
    b"/1 true /2 0 /3 2 /10 100 /11 0 /12 0 /13 0 /14 false /15 / /20 0 /21 50 /22 100 /23 0 "
    b"/24 true /25 /Orange",
    b"/1 false /2 -2 /3 2000000000 /10 5 /11 5 /12 5 /13 5",
    b"/1 3 /2 2.5 /100005 [1]",
    b"/1 4 /2 1 /3 1 /4 false /2147483632 (2011-1) /2147483633 (nothing) /100005 [2]",
    b"/1 (wrong) /2 << /a 1 >> /3 -5 /100005 (x)",
]


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "spots-fix": seed(0x3C, SPOTS, RECORDS[0]),
        "spots-check": seed(0x7D, SPOTS, RECORDS[1]),
        "nchannel-gray-fix": seed(0x8E, NCHANNEL, RECORDS[2]),
        "indexed-colour-check": seed(0x4F, INDEXED, RECORDS[3]),
        "device-fix": seed(0x84, DEVICE, RECORDS[1]),
        "wrong-types": seed(0x29, WRONG, RECORDS[4]),
        "empty": seed(0, b""),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
