#!/usr/bin/env python3
"""Renders one page of two PDF files with pdftoppm, each at its own resolution, and prints the
share of pixels in which some channel differs by more than 24 of 255, then the two sizes. A
difference in size prints 1. With X Y W H, the second page is cut to that area of pixels (from
the top left) as pdftoppm -x -y -W -H cuts it.

Usage: compare_renders.py A.pdf PAGE_A DPI_A B.pdf PAGE_B DPI_B [X Y W H]
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from render_difference import share_off  # noqa: E402


def render(path, page, dpi, folder, stem, area=()):
    out = os.path.join(folder, stem)
    crop = []
    for option, value in zip(["-x", "-y", "-W", "-H"], area):
        crop += [option, value]
    subprocess.run(["pdftoppm", "-png", "-singlefile", "-r", dpi, "-f", page, "-l", page] + crop +
                   [path, out], check=True)
    return Image.open(out + ".png").convert("RGB")


with tempfile.TemporaryDirectory() as folder:
    a = render(sys.argv[1], sys.argv[2], sys.argv[3], folder, "a")
    b = render(sys.argv[4], sys.argv[5], sys.argv[6], folder, "b", sys.argv[7:11])
    if a.size != b.size:
        print(1, a.size, b.size)
        sys.exit(0)
    print(share_off(a, b, 24), a.size, b.size)
