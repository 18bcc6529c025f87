#!/usr/bin/env python3
"""Prints, one line per page of a PDF file, the ink Ghostscript's tiffsep device puts on the
Cyan, Black and Spot1 separations at two points of the page, rendering at 72 dpi into a folder
(argument 2): a point inside the middle square (35, 50) and a point just outside it (18, 50)
where a stroke along its edge lies. Ink is 255 minus the separation's pixel (0 no ink, 255 full);
"-" for a separation the page has not. Each line reads "cyan black spot1 | cyan black spot1".

Usage: separation_probe.py FILE FOLDER
"""
import glob
import os
import re
import subprocess
import sys

from PIL import Image

FILE, FOLDER = sys.argv[1], sys.argv[2]
stem = os.path.join(FOLDER, os.path.basename(FILE) + "-sep")
subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=tiffsep", "-r72",
                "-sOutputFile=" + stem + "-%d.tif", FILE], check=True)
pages = {}
for path in glob.glob(stem + "-*(*).tif"):
    match = re.search(r"-sep-(\d+)\((\w+)\)\.tif$", path)
    if match:
        pages.setdefault(int(match.group(1)), {})[match.group(2)] = Image.open(path)
for number in sorted(pages):
    plates = pages[number]
    values = []
    for x, y in ((35, 50), (18, 50)):
        for name in ("Cyan", "Black", "Spot1"):
            plate = plates.get(name)
            if plate is None:
                values.append("-")
                continue
            pixel = plate.getpixel((x, plate.size[1] - 1 - y))
            values.append(str(255 - pixel))
        values.append("|")
    print(" ".join(values[:-1]))
