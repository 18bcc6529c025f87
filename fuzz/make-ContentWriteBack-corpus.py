#!/usr/bin/env python3
"""Writes the seed corpus of the ContentWriteBack fuzz target into fuzz/corpus/ContentWriteBack/.

Each input is a small page content stream: paths with their painting operators, clips, state
changes, nested levels, marked content and compatibility sections, inline PostScript, an
inline image, texts in their text objects with marks between them, text clips in every
rendering mode and marked content around and inside text objects, and TJ numbers before changes of the text state.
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
    "texts": b"BT /F1 12 Tf 72 700 Td (Hello) Tj [(W) 120 (orld)] TJ /P MP 0 -14 Td (\\(x\\)) Tj ET\n"
    b"BT /F1 9 Tf 2 Tz 1 Tc 3 Tw 10 TL 1 Ts 1 0 0 rg 2 Tr 100 100 Td (a) ' 1 2 (b) \" T* (c) Tj ET\n",
    "text-matrices": b"q 0 1 -1 0 100 0 cm BT /F1 10 Tf 2 0 0 2 5 5 Tm (r) Tj ET Q\n"
    b"BT /F1 10 Tf (a) Tj 0.5 0.5 0.5 rg (b) Tj ET 0 0 m 5 5 l S BT /F1 10 Tf (c) Tj ET\n",
    "text-clips": b"BT /F1 20 Tf 7 Tr 0 0 Td (A) Tj 20 0 Td (B) Tj ET 0 0 100 100 re f\n"
    b"q BT /F1 20 Tf 4 Tr (C) Tj ET 0 0 50 50 re f Q BT /F1 20 Tf 5 Tr (D) Tj 6 Tr (E) Tj ET\n"
    b"0 0 m 10 10 l S\n",
    "text-marked": b"/Span BMC BT /F1 8 Tf (a) Tj EMC BT (b) Tj ET /P /MC0 BDC BT /F1 8 Tf (c) Tj "
    b"/Q BMC (d) Tj EMC ET EMC BX BT /F1 8 Tf (e) Tj ET EX\n",
    "tj-numbers": b"BT /F1 10 Tf (AB) Tj [-3000] TJ /F1 20 Tf (CD) Tj [(E) -100] TJ 200 Tz (F) Tj "
    b"[1e3] TJ 0 Tf (G) Tj ET\n",
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ContentWriteBack")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name + ".bin"), "wb") as out:
        out.write(data)
