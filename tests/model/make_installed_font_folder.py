#!/usr/bin/python3
"""Fills a folder with the installed fonts of the font-program tests and prints, one per line,
what fontTools reads from each: file|PostScript name|fsType|units per em|CFF outlines.

Fonts: DejaVu Sans (TrueType, fonts-dejavu-core), Nimbus Roman (OpenType with CFF outlines,
fonts-urw-base35) and a copy of DejaVu Sans renamed QzvRestricted whose OS/2 fsType is 2
(restricted licence: no embedding)."""
import shutil
import sys

from fontTools.ttLib import TTFont

folder = sys.argv[1]
sources = {
    "sans.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "roman.otf": "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf",
}
for name, source in sources.items():
    shutil.copy(source, folder + "/" + name)

restricted = TTFont(sources["sans.ttf"])
restricted["OS/2"].fsType = 2
for record in restricted["name"].names:
    if record.nameID in (1, 3, 4, 6, 16):
        text = "QzvRestricted" if record.nameID in (1, 6, 16) else "QzvRestricted Book"
        record.string = text
restricted.save(folder + "/restricted.ttf")

for name in ("sans.ttf", "roman.otf", "restricted.ttf"):
    font = TTFont(folder + "/" + name)
    print("%s|%s|%d|%d|%d" % (name, font["name"].getDebugName(6), font["OS/2"].fsType,
                             font["head"].unitsPerEm, "CFF " in font))
