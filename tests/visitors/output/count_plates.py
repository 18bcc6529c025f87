#!/usr/bin/env python3
"""Prints, one line per page, how many separations Ghostscript's tiffsep device inks on the page
of a PDF file (argument 1), rendering into a folder (argument 2): a separation inks when any of
its pixels is below 255 (no ink).

Usage: count_plates.py FILE FOLDER
"""
import glob
import os
import re
import subprocess
import sys

from PIL import Image

FILE, FOLDER = sys.argv[1], sys.argv[2]
subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=tiffsep", "-r20",
                "-sOutputFile=" + os.path.join(FOLDER, "plate-%d.tif"), FILE], check=True)
counts = {}
for path in glob.glob(os.path.join(FOLDER, "plate-*(*).tif")):
    page = int(re.search(r"plate-(\d+)\(", os.path.basename(path)).group(1))
    low, _ = Image.open(path).getextrema()
    counts[page] = counts.get(page, 0) + (1 if low < 255 else 0)
for page in sorted(counts):
    print(counts[page])
