#!/usr/bin/env python3
"""Counts the colour plates of the painted object of each page from the colours mutool trace
names: one line per page with the plates of its fill, of its stroke and of both, "-" for a paint
the page lacks and -1 for an object painted only in the registration colour All. An image or a
shading counts the colorants of its colour space as its fill.

A colorant counts when its tint is above 0; DeviceGray is Black below 1; DeviceRGB stands for
all four process plates; None inks nothing.

Usage: trace_plates.py FILE.pdf
"""
import re
import subprocess
import sys

PROCESS = ["Cyan", "Magenta", "Yellow", "Black"]


def colorants(space, color):
    """The set of colorants inked, or None when only All is."""
    values = [float(v) for v in color.split()] if color is not None else None
    if space == "DeviceCMYK":
        if values is None:
            return set(PROCESS)
        return {n for n, v in zip(PROCESS, values) if v > 0}
    if space == "DeviceRGB":
        return set(PROCESS)
    if space == "DeviceGray":
        return {"Black"} if values is None or values[0] < 1 else set()
    m = re.match(r"Separation\([^,]*,(.*)\)$", space)
    if m:
        names = [m.group(1)]
    else:
        m = re.match(r"DeviceN\(\d+,[^,]*,(.*)\)$", space)
        if not m:
            raise SystemExit("unknown space " + space)
        names = m.group(1).split(",")
    if values is None:
        values = [1] * len(names)
    inked = {n for n, v in zip(names, values) if v > 0 and n != "None"}
    return inked


def count(sets):
    names = set()
    for s in sets:
        names |= s
    if "All" in names:
        names.discard("All")
        if not names:
            return -1
    return len(names)


def main():
    trace = subprocess.run(["mutool", "trace", sys.argv[1]], check=True, capture_output=True,
                           text=True).stdout
    pages = trace.split("<page number=")[1:]
    for text in pages:
        fill, stroke = [], []
        for kind, attrs in re.findall(r"<(fill_path|stroke_path|fill_text|stroke_text|"
                                      r"fill_image|fill_shade)\b([^>]*)>", text):
            space = re.search(r'colorspace="([^"]*)"', attrs).group(1)
            color = re.search(r' color="([^"]*)"', attrs)
            inked = colorants(space, color.group(1) if color else None)
            (stroke if kind.startswith("stroke") else fill).append(inked)
        cells = [str(count(fill)) if fill else "-", str(count(stroke)) if stroke else "-",
                 str(count(fill + stroke))]
        print(" ".join(cells))


main()
