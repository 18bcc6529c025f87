"""Compares Ghostscript's tiffsep plates of two PDF files.

compare_plates.py folder input.pdf output.pdf page SOURCE=TARGET... -DROPPED...
For SOURCE=TARGET prints "SOURCE=TARGET d": the largest difference, 0-255, between the input's
SOURCE plate and the output's TARGET plate of the page (1-based), or "missing" when either plate
is absent. For -DROPPED prints "-DROPPED n": how many pixels of the output's plate carry ink
(0 when the plate is absent).
"""
import os
import subprocess
import sys

import numpy
from PIL import Image


def plates(folder, name, pdf):
    pattern = os.path.join(folder, name + "%d.tif")
    subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-r36", "-sDEVICE=tiffsep",
                    "-o", pattern, pdf], check=True, stdout=subprocess.DEVNULL)


def plate(folder, name, page, ink):
    path = os.path.join(folder, "%s%d(%s).tif" % (name, page, ink))
    if not os.path.exists(path):
        return None
    return numpy.asarray(Image.open(path), dtype=int)


def main(folder, source, target, page, checks):
    plates(folder, "in", source)
    plates(folder, "out", target)
    for check in checks:
        if check.startswith("-"):
            out = plate(folder, "out", page, check[1:])
            print(check, 0 if out is None else int((out < 255).sum()))
            continue
        a, b = check.split("=")
        before = plate(folder, "in", page, a)
        after = plate(folder, "out", page, b)
        if before is None or after is None or before.shape != after.shape:
            print(check, "missing")
        else:
            print(check, int(numpy.abs(before - after).max()))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5:])
