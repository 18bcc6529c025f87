#!/usr/bin/env python3
"""Writes the seed corpus of the ContentParser fuzz target into fuzz/corpus/ContentParser/.

Each input is the content stream of a page whose resources are built by the target: GS1, CS1
(CalRGB, also the DefaultRGB), CS2 (Indexed), CS3 (Separation), F1 (widths for the codes 32 to
35), the XObjects Im, Mask, Fm and PSx, the shading Sh and the property list MC0.
"""
import os

SEEDS = {
    "paths": b"10 10 m 20 20 l S 0 0 10 10 re f 0 0 m 1 2 3 4 5 6 c 7 8 9 10 v 1 1 2 2 y h B*",
    "clips": b"q 0 0 10 10 re W n 5 5 m W* n W n 0 0 m 0 0 l W S Q",
    "state": b"q 1 0 0 1 50 50 cm 2 w 1 J 2 j 4 M [3 2] 1 d 0.5 i /Perceptual ri /GS1 gs Q Q",
    "colours": b"0.5 g 1 0 0 RG 0 0 0 1 k /CS1 cs 0.1 0.2 0.3 sc /CS2 CS 1 SC /CS3 cs 0.5 scn "
               b"1 2 3 4 5 6 7 scn 0 0 m 1 1 l B",
    "text-state": b"(/F1) 12 Tf 1 Tc 2 Tw 3 TL 4 Ts 1 Tr 50 Tz /F1 8 Tf",
    "compat": b"BX foo 1 2 bar EX 0 0 m 1 1 l S",
    "inline-dict": b"<< /A 1 /B [1 (x) <41> /N true false null [2 [3]]] /C << /D 1.5 >> >>",
    "bad-dict": b"<< 1 2 /A /B Tj /C ] >> << /A [1 2",
    "nesting": b"q " * 40 + b"Q " * 41,
    "many": b"0 0 m 1 1 l S\n" * 1100,
    "staged": b"0 0 m 1 1 l S BT /F1 12 Tf ET",
    "strings": b"(unterminated \\",
    "text": b"BT /F1 12 Tf 72 700 Td (!\"#) Tj [( !) -120 (#) 50] TJ 14 TL T* ( ) ' 1 2 (!) \" "
            b"1 0 0 1 5 5 Tm 7 Tr (!!) Tj 0 -12 Td (#) Tj 3 Tr (x) Tj ET BT ( ) TJ ET",
    "text-without-font": b"BT [-3092 -3343] TJ 1 2 [( !) 5] TJ (#) Tj 3 TL (!) ' 1 2 (#) \" "
                         b"(!) TJ /F1 12 Tf Td (!#) Tj ET 0 0 m 1 1 l S",
    "marked": b"/A BMC /B /MC0 BDC 0 0 m 1 1 l S EMC /C <</MCID 3>> BDC EMC EMC /P MP "
              b"/Q /MC0 DP /R <</X 1>> DP /OC /Missing BDC EMC EMC",
    "objects": b"q 2 0 0 2 1 1 cm /Im Do /Mask Do 0.5 g /Fm Do /PSx Do Q /Sh sh (x) PS "
               b"1 0 d0 1 0 0 0 1 1 d1",
    "inline-images": b"BI /W 2 /H 1 /BPC 8 /CS /G ID \x01EI EI BI /W 2 /H 1 /BPC 8 /CS /G "
                     b"/F /AHx ID 0102> EI BI /W 8 /H 1 /IM true /D [1 0] ID \x80 EI "
                     b"BI /W 4 /H 1 /BPC 8 /CS /G ID ab",
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ContentParser")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name + ".bin"), "wb") as f:
        f.write(data)
