#!/usr/bin/env python3
"""Prints the PDF/X version keys of a document on one line:

    info-version xmp-version info-conformance

info-version and info-conformance are /GTS_PDFXVersion and /GTS_PDFXConformance of the document
information as qpdf --json shows them, xmp-version exiftool's XMP-pdfxid:GTS_PDFXVersion; "-"
for what is absent, blanks as underscores.

Usage: version_key_probe.py FILE
"""
import json
import re
import subprocess
import sys

path = sys.argv[1]
objects = json.loads(subprocess.run(["qpdf", "--json", "--json-key=qpdf", path], check=True,
                                    capture_output=True).stdout)["qpdf"][1]


def resolve(value):
    while isinstance(value, str) and re.fullmatch(r"\d+ \d+ R", value):
        value = objects.get("obj:" + value, {}).get("value")
    return value


def text(value):
    value = resolve(value)
    if not isinstance(value, str):
        return "-"
    if value.startswith("u:"):
        value = value[2:]
    elif value.startswith("b:"):
        value = bytes.fromhex(value[2:]).decode("latin-1")
    return value.replace(" ", "_") or "-"


info = resolve(objects.get("trailer", {}).get("value", {}).get("/Info")) or {}
xmp = subprocess.run(["exiftool", "-s3", "-XMP-pdfxid:GTS_PDFXVersion", path],
                     capture_output=True, text=True).stdout.strip()
print(text(info.get("/GTS_PDFXVersion")), xmp.replace(" ", "_") or "-",
      text(info.get("/GTS_PDFXConformance")))
