#!/usr/bin/env python3
"""Prints what qpdf and exiftool say of a document's trapping, on one line:

    info xmp separated

info is the /Trapped value of the document information as qpdf --json shows it ("True",
"False", "Unknown", or "-" without one); xmp is exiftool's XMP-pdf:Trapped ("-" without one);
separated is the number of pages whose dictionary holds /SeparationInfo (qpdf --json).

Usage: trapping_probe.py FILE
"""
import json
import subprocess
import sys

path = sys.argv[1]
answer = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf",
                                    path], capture_output=True, text=True).stdout)
objects = answer["qpdf"][1]
trailer = objects.get("trailer", {}).get("value", {})


def value(ref):
    return objects.get("obj:" + ref, {}).get("value", {})


info = "-"
if "/Info" in trailer:
    trapped = value(trailer["/Info"]).get("/Trapped")
    if isinstance(trapped, str) and trapped.startswith("/"):
        info = trapped[1:]
separated = sum(1 for page in answer["pages"] if "/SeparationInfo" in value(page["object"]))
xmp = subprocess.run(["exiftool", "-s3", "-XMP-pdf:Trapped", path], capture_output=True,
                     text=True).stdout.strip() or "-"
print(info, xmp, separated)
