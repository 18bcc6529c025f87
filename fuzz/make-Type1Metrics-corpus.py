#!/usr/bin/env python3
"""Writes the seed corpus of the Type1Metrics fuzz target into fuzz/corpus/Type1Metrics/.

A seed is a byte choosing the metrics file's name (bit 0: .pfm), the two-byte big-endian length
of a Type 1 program (0 for the URW Standard Symbols font of the machine), the program and the
metrics file. The programs are fixtures of tests/fonts/make_type1_fixtures.py (t1asm); the
metrics are a written AFM file with kerning pairs and track kerning, the PFM files that FontForge
makes from the fonts and their AFM files, and the URW AFM file of Standard Symbols (fonts-urw-base35).
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
OUT = os.path.join(HERE, "corpus", "Type1Metrics")
URW = "/usr/share/fonts/type1/urw-base35"

RICH_AFM = """StartFontMetrics 4.1
Comment Metrics of the Fixture-Rich test font
FontName Fixture-Rich
FullName Fixture Sans
FamilyName Fixture Sans
Weight Semibold
ItalicAngle 0
IsFixedPitch false
FontBBox 0 -200 1000 800
UnderlinePosition -100
UnderlineThickness 50
EncodingScheme AdobeStandardEncoding
CapHeight 700
XHeight 500
Ascender 700
Descender -200
StartCharMetrics 5
C 32 ; WX 250 ; N space ; B 0 0 0 0 ;
C 65 ; WX 600 ; N A ; B 30 0 530 700 ;
C 66 ; WX 600 ; N B ; B 20 10 160 170 ;
C 194 ; WX 300 ; N acute ; B 40 0 190 150 ;
C -1 ; WX 600 ; N Aacute ; B 30 0 530 880 ;
EndCharMetrics
StartKernData
StartTrackKern 2
TrackKern -1 7 -0.5 72 -2
TrackKern -2 6 -1 60 -4.5
EndTrackKern
StartKernPairs 4
KPX A B -40
KPX B A -30
KPX A space -20
KP Aacute B -35 0
EndKernPairs
EndKernData
EndFontMetrics
"""


def seed(name, pfm, program, metrics):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(bytes([1 if pfm else 0]) + struct.pack(">H", len(program)) + program + metrics)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def fontforge_pfm(work, font, afm, stem):
    """The PFM file FontForge writes for a Type 1 font merged with its AFM kerning."""
    source = os.path.join(work, stem + ".t1")
    shutil.copy(font, source)
    target = os.path.join(work, stem + "-out.pfb")
    subprocess.run(["fontforge", "-lang=ff", "-c",
                    'Open($1); MergeKern($2); Generate($3, "", 2)', source, afm, target],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return read(os.path.join(work, stem + "-out.pfm"))


os.makedirs(OUT, exist_ok=True)
with tempfile.TemporaryDirectory() as work:
    subprocess.run([sys.executable, os.path.join(ROOT, "tests/fonts/make_type1_fixtures.py"),
                    work], check=True)
    rich = read(os.path.join(work, "Rich.pfb"))
    afm = os.path.join(work, "Rich.afm")
    with open(afm, "w") as f:
        f.write(RICH_AFM)
    seed("rich-afm", False, rich, RICH_AFM.encode())
    seed("rich-pfm", True, rich, fontforge_pfm(work, os.path.join(work, "Rich.pfb"), afm, "rich"))
    seed("notdefonly-pfa-afm", False, read(os.path.join(work, "NotdefOnly.pfa")),
         RICH_AFM.replace("Fixture-Rich", "Fixture-NotdefOnly").encode())
    seed("twomasters-afm", False, read(os.path.join(work, "TwoMasters.pfb")),
         RICH_AFM.replace("Fixture-Rich", "Fixture-TwoMasters").encode())
    symbols_afm = os.path.join(URW, "StandardSymbolsPS.afm")
    seed("symbols-afm", False, b"", read(symbols_afm))
    seed("symbols-pfm", True, b"",
         fontforge_pfm(work, os.path.join(URW, "StandardSymbolsPS.t1"), symbols_afm, "symbols"))
