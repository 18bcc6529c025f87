#!/usr/bin/env python3
"""Writes the seed corpus of the ContentWriteBack fuzz target into fuzz/corpus/ContentWriteBack/.

Each input is a small page content stream: paths with their painting operators, clips, state
changes, nested levels, marked content and compatibility sections, inline PostScript and an
inline image.
"""
import os

SEEDS = {
    "paths": b"0 0 m 10 0 l S\n1 0 0 rg 0 0 10 10 re f\n0 0 m 1 1 2 2 3 3 c h B*\n"
    b"0 0 m 1 1 3 3 v 4 4 5 5 y b\n",
    "state": b"2 w 1 J 2 j 4 M [3 2] 0 d 0.5 i 0.2 0.4 0.6 RG 0 0 1 0 k 0 0 m 5 5 l B\n"
    b"/DeviceRGB cs 0.1 0.2 0.3 sc 0 0 m 1 0 l 1 1 l f\n",
    "levels": b"q 1 0 0 1 5 5 cm q 0 1 -1 0 0 0 cm 0 0 m 1 1 l S Q 0 0 m 2 2 l S Q\n"
    b"q q q q q q q q q q q q q q q q q q q q q q 0 0 m 1 1 l S Q Q Q Q Q Q Q Q Q Q Q Q Q Q Q Q Q Q Q Q Q Q\n",
    "clips": b"0 0 50 50 re W n 0 0 m 10 10 l S q 5 5 20 20 re W* n 0 0 100 100 re f Q\n",
    "marked": b"/Span BMC 0 0 m 1 1 l S EMC /P <</MCID 3>> BDC 0 0 m 2 2 l S EMC /Tag MP "
    b"/Tag <</A 1>> DP BX 0 0 m 3 3 l S EX\n",
    "inline-ps": b"(a\\n\\(b\\)) PS 0 0 m 1 1 l S\n",
    "inline-image": b"q 10 0 0 10 0 0 cm BI /W 2 /H 1 /BPC 8 /CS /G ID \x00\xff EI Q\n",
    "intent": b"/Perceptual ri 0 0 m 1 1 l S /A#20B ri 0 0 m 2 2 l S\n",
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ContentWriteBack")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name + ".bin"), "wb") as out:
        out.write(data)
