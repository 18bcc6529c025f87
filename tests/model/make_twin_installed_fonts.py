#!/usr/bin/python3
"""Fills a folder with one design name installed twice: Nimbus Roman as OpenType with CFF outlines
(fonts-urw-base35) and a copy of DejaVu Sans (fonts-dejavu-core) whose names fontTools rewrites to
Nimbus Roman's, and a copy of Nimbus Sans renamed NimbusSansL-Regular, the name under which the
table of standard fonts lists a clone of Helvetica (Debian's URW fonts carry other names). Prints
the shared PostScript name.

Usage: make_twin_installed_fonts.py <folder>
"""
import shutil
import sys

from fontTools.ttLib import TTFont

folder = sys.argv[1]
otf = "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf"
shutil.copy(otf, folder + "/twin.otf")
name = TTFont(otf)["name"]
postscript = name.getDebugName(6)
family = name.getDebugName(1)

twin = TTFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
for record in twin["name"].names:
    if record.nameID in (1, 16):
        record.string = family
    elif record.nameID in (3, 4):
        record.string = family + " Regular"
    elif record.nameID == 6:
        record.string = postscript
twin.save(folder + "/twin.ttf")

clone = TTFont("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf")
for record in clone["name"].names:
    if record.nameID in (1, 16):
        record.string = "Nimbus Sans L"
    elif record.nameID in (3, 4):
        record.string = "Nimbus Sans L Regular"
    elif record.nameID == 6:
        record.string = "NimbusSansL-Regular"
clone["CFF "].cff.fontNames = ["NimbusSansL-Regular"]
clone.save(folder + "/clone.otf")
print(postscript)
