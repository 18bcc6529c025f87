#!/usr/bin/env python3
"""Prints what pdfinfo -box and qpdf --json read of each page of a PDF (argument 1), one line a
page: "p<N> <width>x<height> rot<R> media <box> trim <box> bleed <box>", then " unit <U>" when
the page has /UserUnit, then with --in-area " inarea <N>": how many annotations other than trap
networks lie in the printable area (the page's own /BleedBox, else its /TrimBox, else its
/ArtBox, else the crop box) or overlap its interior, then " <Subtype> <rect>" per annotation;
boxes and rectangles as four numbers without trailing zeros.

Usage: page_geometry_probe.py FILE [--in-area]
"""
import json
import re
import subprocess
import sys

FILE = sys.argv[1]
IN_AREA = "--in-area" in sys.argv[2:]


def number(value):
    text = "%.2f" % float(value)
    return text.rstrip("0").rstrip(".") if "." in text else text


info = subprocess.run(["pdfinfo", "-box", "-f", "1", "-l", "9999", FILE], check=True,
                      capture_output=True, text=True).stdout
pages = {}
for line in info.splitlines():
    m = re.match(r"Page\s+(\d+)\s+(size|rot|MediaBox|CropBox|TrimBox|BleedBox|ArtBox):\s+(.*)", line)
    if not m:
        continue
    page = pages.setdefault(int(m.group(1)), {})
    if m.group(2) == "size":
        w, h = re.match(r"([\d.]+) x ([\d.]+)", m.group(3)).groups()
        page["size"] = number(w) + "x" + number(h)
    elif m.group(2) == "rot":
        page["rot"] = m.group(3).strip()
    else:
        page[m.group(2)] = " ".join(number(v) for v in m.group(3).split())

data = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf",
                                  FILE], check=True, capture_output=True, text=True).stdout)
objects = data["qpdf"][1]


def value(ref):
    return objects.get("obj:" + ref, {}).get("value", {}) if isinstance(ref, str) else ref


def four(text):
    return [float(v) for v in text.split()]


def in_area(rect, box):
    x0, x1 = sorted(rect[0::2])
    y0, y1 = sorted(rect[1::2])
    bx0, by0, bx1, by1 = box
    inside = bx0 <= x0 and x1 <= bx1 and by0 <= y0 and y1 <= by1
    overlaps = x0 < bx1 and x1 > bx0 and y0 < by1 and y1 > by0
    return inside or overlaps


def printable_area(dictionary, page):
    for key, shown in (("/BleedBox", "BleedBox"), ("/TrimBox", "TrimBox"),
                       ("/ArtBox", "ArtBox")):
        if key in dictionary:
            return four(page[shown])
    return four(page["CropBox"])


for entry in data["pages"]:
    n = entry["pageposfrom1"]
    page = pages[n]
    line = "p%d %s rot%s media %s trim %s bleed %s" % (
        n, page["size"], page["rot"], page["MediaBox"], page["TrimBox"], page["BleedBox"])
    dictionary = value(entry["object"])
    if "/UserUnit" in dictionary:
        line += " unit " + number(dictionary["/UserUnit"])
    annots = [value(annot) for annot in value(dictionary.get("/Annots", []))]
    area = printable_area(dictionary, page)
    if IN_AREA:
        line += " inarea %d" % sum(
            1 for annot in annots if annot.get("/Subtype") != "/TrapNet" and
            len(value(annot.get("/Rect", []))) == 4 and
            in_area([float(v) for v in value(annot.get("/Rect"))], area))
    for annot in annots:
        annot = value(annot)
        line += " %s %s" % (annot.get("/Subtype", "?")[1:],
                            " ".join(number(v) for v in value(annot.get("/Rect", []))))
    print(line)
