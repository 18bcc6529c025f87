"""Ink-coverage windows of a page from Ghostscript's separations.

ink_coverage_model.py folder file.pdf page operator percent side inks ignore [trim]

Renders the file with gs -sDEVICE=tiffsep -r72 (the TrimBox with "trim"), reads the plates of the
page (1-based) as ink amounts (255 - v) / 255, and tests every side x side window that lies
inside the page: its average of the total of all inks ("total"), of each ink by itself ("each"),
or of each ink but Black ("nonblack"), as floor(100 v + 0.50001) operator floor(percent +
0.50001) with the operator codes 1 <, 2 <=, 3 ==, 4 !=, 5 >=, 6 >; with ignore 1 an average of 0
never passes. Prints "width height" and then one line per pixel row, "1" where a passing window
covers the pixel, "0" elsewhere.
"""
import glob
import math
import os
import re
import subprocess
import sys

import numpy
from PIL import Image


def plates(folder, pdf, page, trim):
    stem = os.path.join(folder, "model-" + os.path.basename(pdf))
    for old in glob.glob(stem + "*"):
        os.remove(old)
    command = ["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-r72", "-sDEVICE=tiffsep"]
    if trim:
        command.append("-dUseTrimBox")
    subprocess.run(command + ["-o", stem + "%d.tif", pdf], check=True, stdout=subprocess.DEVNULL)
    found = {}
    for path in glob.glob(stem + "%d(*).tif" % page):
        name = re.search(r"\((.*)\)\.tif$", path).group(1)
        found[name] = (255 - numpy.asarray(Image.open(path), dtype=float)) / 255
    return found


def passes(value, operator, percent, ignore):
    if ignore and abs(value) <= 1.6e-05:
        return False
    n = math.floor(100 * value + 0.50001)
    t = math.floor(percent + 0.50001)
    return {1: n < t, 2: n <= t, 3: n == t, 4: n != t, 5: n >= t, 6: n > t}.get(operator, False)


def window_sums(plane, side):
    sums = numpy.zeros((plane.shape[0] + 1, plane.shape[1] + 1))
    sums[1:, 1:] = plane.cumsum(0).cumsum(1)
    return (sums[side:, side:] - sums[:-side, side:] - sums[side:, :-side] +
            sums[:-side, :-side]) / (side * side)


def main(folder, pdf, page, operator, percent, side, inks, ignore, trim=""):
    found = plates(folder, pdf, int(page), trim == "trim")
    names = sorted(found)
    if inks == "total":
        planes = [sum(found[n] for n in names)]
    elif inks == "nonblack":
        planes = [found[n] for n in names if n != "Black"]
    else:
        planes = [found[n] for n in names]
    height, width = found[names[0]].shape
    side = int(side)
    covered = numpy.zeros((height, width), dtype=bool)
    if side <= width and side <= height:
        averages = [window_sums(p, side) for p in planes]
        for y in range(height - side + 1):
            for x in range(width - side + 1):
                if any(passes(a[y, x], int(operator), float(percent), ignore == "1")
                       for a in averages):
                    covered[y:y + side, x:x + side] = True
    print(width, height)
    for row in covered:
        print("".join("1" if v else "0" for v in row))


if __name__ == "__main__":
    main(*sys.argv[1:])
