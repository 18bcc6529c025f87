#!/usr/bin/env python3
"""Renders the first page of a PDF with Ghostscript's tiffsep device at 72 dpi and prints, one
line a process plate (Cyan, Magenta, Yellow, Black), the plate's name and how many pixels outside
the rectangle X0 Y0 X1 Y1 (page space, points from the media box's lower left) carry ink.

Usage: ink_on_plates.py FILE X0 Y0 X1 Y1
"""
import glob
import os
import subprocess
import sys
import tempfile

from PIL import Image

path = sys.argv[1]
x0, y0, x1, y1 = (float(v) for v in sys.argv[2:6])
with tempfile.TemporaryDirectory() as folder:
    subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=tiffsep", "-r72",
                    "-dFirstPage=1", "-dLastPage=1", "-sOutputFile=" + os.path.join(folder, "p.tif"),
                    path], check=True)
    for plate in ("Cyan", "Magenta", "Yellow", "Black"):
        image = Image.open(os.path.join(folder, "p(%s).tif" % plate)).convert("L")
        width, height = image.size
        pixels = image.load()
        inked = 0
        for y in range(height):
            for x in range(width):
                # Pixel centre in page space; 0 is full ink on a tiffsep plate.
                px, py = x + 0.5, height - y - 0.5
                if x0 <= px <= x1 and y0 <= py <= y1:
                    continue
                if pixels[x, y] < 128:
                    inked += 1
        print(plate, inked)
