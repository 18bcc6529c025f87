#!/usr/bin/env python3
"""Renders one page of two PDF files with pdftoppm, each at its own resolution, and prints the
share of pixels in which some channel differs by more than 24 of 255, then the two sizes. A
difference in size prints 1.

Usage: compare_renders.py A.pdf PAGE_A DPI_A B.pdf PAGE_B DPI_B
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops


def render(path, page, dpi, folder, stem):
    out = os.path.join(folder, stem)
    subprocess.run(["pdftoppm", "-png", "-singlefile", "-r", dpi, "-f", page, "-l", page, path,
                    out], check=True)
    return Image.open(out + ".png").convert("RGB")


with tempfile.TemporaryDirectory() as folder:
    a = render(sys.argv[1], sys.argv[2], sys.argv[3], folder, "a")
    b = render(sys.argv[4], sys.argv[5], sys.argv[6], folder, "b")
    if a.size != b.size:
        print(1, a.size, b.size)
        sys.exit(0)
    difference = ImageChops.difference(a, b)
    off = sum(1 for pixel in difference.getdata() if max(pixel) > 24)
    print(off / (a.size[0] * a.size[1]), a.size, b.size)
