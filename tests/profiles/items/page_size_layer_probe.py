#!/usr/bin/env python3
"""Prints what the page-size and layer print-state check items report for a PDF file, one line
per record that finds something: the visitor id, the message id and the number of findings, as
pdfinfo -box and qpdf --json see the file.

Page size: the box named (as pdfinfo -box names it, MediaBox or TrimBox) of every page against the
required width and height within the precision, also accepted turned by 90 degrees; a page failing
in width alone is a width finding (4309711), in height alone a height finding (4309710), in both
a finding of the record of both (4309712); a finding is one page.

Layer print state: the state the default configuration applies for printing, per layer of /OCGs.
The /Usage /Print /PrintState of a layer counts only where the /AS entries of /D with the event
/Print that name the layer give exactly the category /Print; any other layer has no print state.
Every layer whose state differs from the wanted one (ON, OFF or none) is one finding of the
message 4311800 plus the wanted state's code (ON 0, OFF 1, none 2).

Usage: page_size_layer_probe.py FILE BOX SIZE_VISITOR WIDTH HEIGHT PRECISION WANTED
"""
import json
import re
import subprocess
import sys

FILE, BOX, VISITOR = sys.argv[1], sys.argv[2], int(sys.argv[3])
WIDTH, HEIGHT, PRECISION = (float(v) for v in sys.argv[4:7])
WANTED = sys.argv[7]
findings = {}


def add(visitor, message, count):
    findings[(visitor, message)] = findings.get((visitor, message), 0) + count



info = subprocess.run(["pdfinfo", "-box", "-f", "1", "-l", "100000", FILE], check=True,
                      capture_output=True, text=True).stdout
for match in re.finditer(r"Page +\d+ " + BOX + r": +([-\d. ]+)", info):
    x0, y0, x1, y1 = (float(v) for v in match.group(1).split())
    width, height = abs(x1 - x0), abs(y1 - y0)

    def fits(w, h):
        return abs(w - WIDTH) <= PRECISION, abs(h - HEIGHT) <= PRECISION

    widthFits, heightFits = fits(width, height)
    if all(fits(height, width)) or (widthFits and heightFits):
        continue
    add(VISITOR, 4309712 if not widthFits and not heightFits else
        4309711 if not widthFits else 4309710, 1)

data = json.loads(subprocess.run(["qpdf", "--json", FILE], check=True,
                                 capture_output=True).stdout)
objects = {key[4:]: value.get("value") for key, value in data["qpdf"][1].items()
           if key.startswith("obj:")}


def resolve(value):
    while isinstance(value, str) and re.fullmatch(r"\d+ \d+ R", value):
        value = objects.get(value)
    return value


trailer = resolve(data["qpdf"][1].get("trailer", {}).get("value")) or {}
root = resolve(trailer.get("/Root")) or next(
    (v for v in objects.values() if isinstance(v, dict) and v.get("/Type") == "/Catalog"), {})
properties = resolve(root.get("/OCProperties")) or {}
default = resolve(properties.get("/D"))
references = [layer for layer in resolve(properties.get("/OCGs")) or []]
codes = {"ON": 0, "OFF": 1, "none": 2}
reported = 0
for reference in references:
    layer = resolve(reference) or {}
    usage = resolve((resolve(layer.get("/Usage")) or {}).get("/Print")) or {}
    state = {"/ON": "ON", "/OFF": "OFF"}.get(resolve(usage.get("/PrintState")), "none")
    if default is not None:
        categories = set()
        for application in resolve(default.get("/AS")) or []:
            application = resolve(application) or {}
            if resolve(application.get("/Event")) == "/Print" and \
                    reference in (resolve(application.get("/OCGs")) or []):
                categories |= set(resolve(c) for c in resolve(application.get("/Category")) or [])
        if categories != {"/Print"}:
            state = "none"
    reported += state != WANTED
if reported:
    add(4873, 4311800 + codes[WANTED], reported)

for (visitor, message), count in sorted(findings.items()):
    print(visitor, message, count)
