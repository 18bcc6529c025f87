#!/usr/bin/env python3
"""Renders two PDF files with pdftoppm and prints, per page, the share of pixels that differ by
more than a tenth of the range in any channel; 1.0 for a page whose renders differ in size or
that one file lacks.

Usage: render_difference.py A B RESOLUTION
"""
import glob
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops


def render(path, folder, tag, resolution):
    subprocess.run(["pdftoppm", "-r", resolution, path, os.path.join(folder, tag)], check=True)
    return sorted(glob.glob(os.path.join(folder, tag + "-*.ppm")))


with tempfile.TemporaryDirectory() as folder:
    first = render(sys.argv[1], folder, "a", sys.argv[3])
    second = render(sys.argv[2], folder, "b", sys.argv[3])
    for number in range(max(len(first), len(second))):
        if number >= len(first) or number >= len(second):
            print(1.0)
            continue
        a = Image.open(first[number]).convert("RGB")
        b = Image.open(second[number]).convert("RGB")
        if a.size != b.size:
            print(1.0)
            continue
        data = ImageChops.difference(a, b).getdata()
        print(sum(1 for p in data if max(p) > 25) / float(len(data)))
