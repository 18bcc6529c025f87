"""The coloured share of a page from Ghostscript's RGB rendering and Little CMS's Lab.

gray_surface_model.py folder file.pdf page resolution tolerance [trim]

Renders the page (1-based) with gs -sDEVICE=tiff24nc at the resolution (the TrimBox with
"trim"), converts each colour of the rendering from sRGB to Lab with transicc, and prints the
share of the pixels whose chroma a^2 + b^2 exceeds (100 tolerance)^2.
"""
import os
import subprocess
import sys

import numpy
from PIL import Image


def main(folder, pdf, page, resolution, tolerance, trim=""):
    out = os.path.join(folder, "gray-" + os.path.basename(pdf) + ".tif")
    command = ["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=tiff24nc",
               "-r" + resolution, "-dFirstPage=" + page, "-dLastPage=" + page]
    if trim == "trim":
        command.append("-dUseTrimBox")
    subprocess.run(command + ["-o", out, pdf], check=True, stdout=subprocess.DEVNULL)
    pixels = numpy.asarray(Image.open(out).convert("RGB"), dtype=int).reshape(-1, 3)
    colours, counts = numpy.unique(pixels, axis=0, return_counts=True)
    text = "".join("%d %d %d\n" % tuple(c) for c in colours)
    lab = subprocess.run(["transicc", "-i", "*sRGB", "-o", "*Lab", "-n"], input=text,
                         capture_output=True, text=True, check=True).stdout.split("\n")
    values = [line.split() for line in lab if len(line.split()) == 3]
    values = values[-len(colours):]
    limit = (100 * float(tolerance)) ** 2
    coloured = sum(int(n) for (l, a, b), n in zip(values, counts)
                   if float(a) ** 2 + float(b) ** 2 > limit)
    print("%.6f" % (coloured / pixels.shape[0]))


if __name__ == "__main__":
    main(*sys.argv[1:])
