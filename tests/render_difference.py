#!/usr/bin/env python3
"""Compares the pages of two PDF files as pdftoppm (or a Ghostscript device) renders them, or
pictures rendered before, pixel by pixel, and prints one line per page (or pair of pictures):

  the share of pixels (0 to 1) in which some channel differs by more than THRESHOLD (of 255),
  in full or, with --decimals, rounded to that many decimals; 1.0 for a page whose renders
  differ in size or that one file lacks;

  with --largest, the largest difference of any channel of any pixel (0 to 255), "missing" for a
  page whose renders differ in size or that one file lacks.

The share compares the pictures as RGB; the largest difference compares them in the colour model
the renderer gives (CMYK for Ghostscript's tiff32nc).

Usage:
  render_difference.py --resolution DPI [--page N] [--device DEVICE [--folder FOLDER]]
                       (--threshold T [--decimals D] | --largest) FIRST.pdf SECOND.pdf
  render_difference.py --pictures (--threshold T [--decimals D] | --largest)
                       FIRST SECOND [FIRST SECOND ...]

Imported, share_off and largest_difference compare two pictures already open. Both count with
Pillow's operations on whole pictures, not pixel by pixel in Python.
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops


def share_off(first, second, threshold):
    """The share of pixels of the two pictures (as RGB) in which some channel differs by more than
    threshold; 1.0 when their sizes differ."""
    first, second = first.convert("RGB"), second.convert("RGB")
    if first.size != second.size:
        return 1.0
    # Each channel's difference becomes 255 above the threshold and 0 otherwise; the lightest of
    # the three marks the pixels off.
    table = [255 if value > threshold else 0 for value in range(256)]
    red, green, blue = ImageChops.difference(first, second).point(table * 3).split()
    off = ImageChops.lighter(ImageChops.lighter(red, green), blue).histogram()[255]
    return off / float(max(1, first.size[0] * first.size[1]))


def largest_difference(first, second):
    """The largest difference of any channel of any pixel of the two pictures, in their own colour
    model; None when their sizes or colour models differ."""
    if first.size != second.size or first.mode != second.mode:
        return None
    extrema = ImageChops.difference(first, second).getextrema()
    if len(first.getbands()) == 1:
        extrema = (extrema,)
    return max(high for _, high in extrema)


def _pdftoppm(path, folder, tag, resolution, page):
    command = ["pdftoppm", "-r", resolution]
    if page:
        command += ["-f", page, "-l", page]
    subprocess.run(command + [path, os.path.join(folder, tag)], check=True)
    return sorted(glob.glob(os.path.join(folder, tag + "-*.ppm")))


def _ghostscript(path, folder, tag, resolution, device):
    pattern = os.path.join(folder, "%s-%s-%%d.tif" % (tag, device))
    command = ["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=" + device,
               "-r" + resolution, "-sOutputFile=" + pattern, path]
    subprocess.run(command, check=True)
    pages = []
    while os.path.exists(pattern % (len(pages) + 1)):
        pages.append(pattern % (len(pages) + 1))
    return pages


def _open(path):
    """The picture of path, or None for an empty file (a page its renderer could not draw)."""
    if os.path.getsize(path) == 0:
        return None
    picture = Image.open(path)
    picture.load()
    return picture


def _line(first, second, options):
    if options.largest:
        largest = None
        if first is not None and second is not None:
            largest = largest_difference(first, second)
        return "missing" if largest is None else str(largest)
    if first is None or second is None or first.size != second.size:
        return "1.0"
    share = share_off(first, second, options.threshold)
    return repr(share) if options.decimals is None else "%.*f" % (options.decimals, share)


def _compare(firsts, seconds, options):
    for index in range(max(len(firsts), len(seconds))):
        first = _open(firsts[index]) if index < len(firsts) else None
        second = _open(seconds[index]) if index < len(seconds) else None
        print(_line(first, second, options))


def _render(options, folder):
    first, second = options.files
    if options.device:
        return (_ghostscript(first, folder, "first", options.resolution, options.device),
                _ghostscript(second, folder, "second", options.resolution, options.device))
    return (_pdftoppm(first, folder, "a", options.resolution, options.page),
            _pdftoppm(second, folder, "b", options.resolution, options.page))


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    measure = parser.add_mutually_exclusive_group(required=True)
    measure.add_argument("--threshold", type=int,
                         help="a pixel is off when some channel differs by more than this")
    measure.add_argument("--largest", action="store_true",
                         help="print the largest channel difference instead of the share")
    parser.add_argument("--decimals", type=int, help="print the share with this many decimals")
    parser.add_argument("--pictures", action="store_true",
                        help="the files are pairs of pictures, not two PDF files to render")
    parser.add_argument("--resolution", help="pixels per inch of the renders")
    parser.add_argument("--page", help="render this page (from 1) only")
    parser.add_argument("--device", help="render with this Ghostscript device, not pdftoppm")
    parser.add_argument("--folder", help="keep the Ghostscript renders in this folder")
    parser.add_argument("files", nargs="+")
    options = parser.parse_args(arguments)
    if options.pictures:
        if len(options.files) % 2:
            parser.error("pictures come in pairs")
        _compare(options.files[0::2], options.files[1::2], options)
        return
    if len(options.files) != 2 or not options.resolution:
        parser.error("two PDF files and a resolution are needed")
    if options.page and options.device:
        parser.error("--page renders with pdftoppm only")
    if options.folder:
        _compare(*_render(options, options.folder), options)
        return
    with tempfile.TemporaryDirectory() as folder:
        _compare(*_render(options, folder), options)


if __name__ == "__main__":
    main(sys.argv[1:])
