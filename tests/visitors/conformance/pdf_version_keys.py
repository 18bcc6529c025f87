#!/usr/bin/env python3
"""Prints what qpdf's JSON output and pdfinfo say of the PDF version of the file given, on one
line: qpdf's header version, the catalog's Version (or -), the ADBE extension level of the
catalog's Extensions (or -, and "x" when Extensions holds no ADBE level), then the version
pdfinfo shows.

Usage: pdf_version_keys.py FILE
"""
import json
import re
import subprocess
import sys


def resolve(objects, value):
    for _ in range(32):
        if not (isinstance(value, str) and value.endswith(" R")):
            break
        value = objects.get("obj:" + value, {}).get("value")
    return value


def main(path):
    data = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", path],
                                     capture_output=True, check=True).stdout)
    header = data["qpdf"][0]["pdfversion"]
    objects = data["qpdf"][1]
    root = resolve(objects, objects["trailer"]["value"]["/Root"])
    catalog = resolve(objects, root.get("/Version"))
    extensions = resolve(objects, root.get("/Extensions"))
    level = "-"
    if extensions is not None:
        adbe = resolve(objects, extensions.get("/ADBE")) if isinstance(extensions, dict) else None
        value = resolve(objects, adbe.get("/ExtensionLevel")) if isinstance(adbe, dict) else None
        level = str(value) if value is not None else "x"
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    shown = re.search(r"^PDF version:\s*(\S+)", info, re.M)
    print(header, catalog[1:] if isinstance(catalog, str) else "-", level,
          shown.group(1) if shown else "?")


if __name__ == "__main__":
    main(sys.argv[1])
