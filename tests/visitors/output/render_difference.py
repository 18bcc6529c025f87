#!/usr/bin/env python3
"""Renders two PDF files with Ghostscript's device (argument 3, for example tiff32nc) at 20 dpi
and prints, one line per page of the first file, the largest difference of any channel of any
pixel between the two renderings (0 to 255), or "missing" when the second file has no such page.

Usage: render_difference.py FIRST SECOND DEVICE FOLDER
"""
import os
import subprocess
import sys

from PIL import Image, ImageChops

FIRST, SECOND, DEVICE, FOLDER = sys.argv[1:5]


def render(path, tag):
    pattern = os.path.join(FOLDER, "%s-%s-%%d.tif" % (tag, DEVICE))
    subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=" + DEVICE, "-r20",
                    "-sOutputFile=" + pattern, path], check=True)
    pages = []
    while os.path.exists(pattern % (len(pages) + 1)):
        pages.append(Image.open(pattern % (len(pages) + 1)))
    return pages


first = render(FIRST, "first")
second = render(SECOND, "second")
for index, image in enumerate(first):
    if index >= len(second) or second[index].size != image.size:
        print("missing")
        continue
    difference = ImageChops.difference(image, second[index])
    print(max(high for _, high in difference.getextrema()))
