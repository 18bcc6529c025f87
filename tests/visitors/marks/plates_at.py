#!/usr/bin/env python3
"""Renders the first page of a PDF with Ghostscript's tiffsep device at 72 dpi and prints, one
line a point (page space, points from the media box's lower left), the point and then every
plate that carries ink there as NAME=INK, INK from 0 to 1 (tiffsep writes 0 for full ink).
Points are in page space: the media box's lower left, which pikepdf reads, is the image's.

Usage: plates_at.py FILE X Y [X Y ...]
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

import pikepdf
from PIL import Image

path = sys.argv[1]
values = [float(v) for v in sys.argv[2:]]
points = list(zip(values[0::2], values[1::2]))
with pikepdf.open(path) as pdf:
    media = [float(v) for v in pdf.pages[0].mediabox]
with tempfile.TemporaryDirectory() as folder:
    subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=tiffsep", "-r72",
                    "-dFirstPage=1", "-dLastPage=1", "-sOutputFile=" + os.path.join(folder, "p.tif"),
                    path], check=True)
    plates = {}
    for file in sorted(glob.glob(os.path.join(folder, "p(*).tif"))):
        name = re.search(r"p\((.*)\)\.tif$", file).group(1)
        plates[name] = Image.open(file).convert("L")
    for x, y in points:
        inks = []
        for name, image in plates.items():
            width, height = image.size
            # The pixel the point falls in; y runs down from the top row.
            px, py = int(x - media[0]), height - 1 - int(y - media[1])
            if 0 <= px < width and 0 <= py < height:
                ink = (255 - image.getpixel((px, py))) / 255.0
                if ink > 0:
                    inks.append("%s=%.4f" % (name, ink))
        print("%g %g %s" % (x, y, " ".join(inks)))
