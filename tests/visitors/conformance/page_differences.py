#!/usr/bin/env python3
"""Prints, one line per page, the fraction of pixels that differ by more than 8 in any channel
between FILE_A and FILE_B as pdftoppm renders every page at 36 pixels per inch; 1.0 for a page
whose sizes differ or that one file lacks.

Usage: page_differences.py FILE_A FILE_B
"""
import glob
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops


def render(path, folder, name):
    subprocess.run(["pdftoppm", "-r", "36", "-png", path, "%s/%s" % (folder, name)], check=True)
    return sorted(glob.glob("%s/%s-*.png" % (folder, name)))


def main(a, b):
    with tempfile.TemporaryDirectory() as folder:
        first = render(a, folder, "a")
        second = render(b, folder, "b")
        for index in range(max(len(first), len(second))):
            if index >= len(first) or index >= len(second):
                print("1.0")
                continue
            one = Image.open(first[index]).convert("RGB")
            other = Image.open(second[index]).convert("RGB")
            if one.size != other.size:
                print("1.0")
                continue
            difference = ImageChops.difference(one, other).getdata()
            differing = sum(1 for pixel in difference if max(pixel) > 8)
            print("%.6f" % (differing / float(len(difference))))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
