"""The solids and tints of each page of a PDF as Ghostscript's tiffsep plates show them.

model_solids_tints.py folder input.pdf resolution threshold-percent
renders the file with tiffsep at the resolution into the folder and prints one line per page:
"solid <names> | tint <names>", the names comma-separated in plate order (Cyan, Magenta, Yellow,
Black, then the spot plates by name). A plate's ink is 255 minus its value; an ink whose non-zero
values are all at least the threshold (threshold / 100 * 255, truncated) is solid, one with any
non-zero value below it a tint, one without ink on the page neither.
"""
import glob
import os
import re
import subprocess
import sys

import numpy
from PIL import Image

Image.MAX_IMAGE_PIXELS = None
PROCESS = ["Cyan", "Magenta", "Yellow", "Black"]


def main(folder, pdf, resolution, threshold):
    pattern = os.path.join(folder, "p%d.tif")
    subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-r" + resolution,
                    "-sDEVICE=tiffsep", "-sCompression=lzw", "-dGraphicsAlphaBits=1",
                    "-dTextAlphaBits=1", "-o", pattern, pdf],
                   check=True, stdout=subprocess.DEVNULL)
    solid_byte = int(float(threshold) / 100.0 * 255.0) % 256
    pages = sorted(int(m.group(1)) for m in
                   (re.match(r"p(\d+)\.tif$", os.path.basename(p))
                    for p in glob.glob(os.path.join(folder, "p*.tif"))) if m)
    for number in pages:
        plates = {}
        for path in glob.glob(os.path.join(folder, "p%d(*).tif" % number)):
            name = os.path.basename(path)[len("p%d(" % number):-len(").tif")]
            image = Image.open(path)
            # Plates of 8 bits, whose ink 255 minus the value stays in bytes.
            assert image.mode == "L", (path, image.mode)
            plates[name] = 255 - numpy.asarray(image, dtype=numpy.uint8)
        order = [n for n in PROCESS if n in plates] + sorted(n for n in plates if n not in PROCESS)
        solids, tints = [], []
        for name in order:
            ink = plates[name]
            used = ink[ink != 0]
            if used.size == 0:
                continue
            (tints if (used < solid_byte).any() else solids).append(name)
        print("solid " + ",".join(solids) + " | tint " + ",".join(tints))


if __name__ == "__main__":
    main(*sys.argv[1:5])
