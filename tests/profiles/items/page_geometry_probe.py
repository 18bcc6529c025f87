#!/usr/bin/env python3
"""Prints what pdfinfo -box and qpdf --json read of each page of a PDF (argument 1), one line a
page: "p<N> <width>x<height> rot<R> media <box> trim <box> bleed <box>", then " unit <U>" when
the page has /UserUnit, then " <Subtype> <rect>" per annotation; boxes and rectangles as four
numbers without trailing zeros.

Usage: page_geometry_probe.py FILE
"""
import json
import re
import subprocess
import sys

FILE = sys.argv[1]


def number(value):
    text = "%.2f" % float(value)
    return text.rstrip("0").rstrip(".") if "." in text else text


info = subprocess.run(["pdfinfo", "-box", "-f", "1", "-l", "9999", FILE], check=True,
                      capture_output=True, text=True).stdout
pages = {}
for line in info.splitlines():
    m = re.match(r"Page\s+(\d+)\s+(size|rot|MediaBox|TrimBox|BleedBox):\s+(.*)", line)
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


for entry in data["pages"]:
    n = entry["pageposfrom1"]
    page = pages[n]
    line = "p%d %s rot%s media %s trim %s bleed %s" % (
        n, page["size"], page["rot"], page["MediaBox"], page["TrimBox"], page["BleedBox"])
    dictionary = value(entry["object"])
    if "/UserUnit" in dictionary:
        line += " unit " + number(dictionary["/UserUnit"])
    annots = value(dictionary.get("/Annots", []))
    for annot in annots:
        annot = value(annot)
        line += " %s %s" % (annot.get("/Subtype", "?")[1:],
                            " ".join(number(v) for v in value(annot.get("/Rect", []))))
    print(line)
