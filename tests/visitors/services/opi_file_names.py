#!/usr/bin/python3
"""Prints "<image> <F of its OPI 1.3 dictionary> <object number of that dictionary or 0>" for
every image XObject of the first page of the PDF given, read from qpdf --json."""
import json
import subprocess
import sys

objects = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", sys.argv[1]],
                                    check=True, capture_output=True).stdout)["qpdf"][1]


def resolve(value):
    if isinstance(value, str) and value.endswith(" R"):
        entry = objects["obj:" + value]
        return int(value.split()[0]), entry.get("value", entry.get("stream", {}).get("dict"))
    return 0, value


root = resolve(objects["trailer"]["value"]["/Root"])[1]
kids = resolve(root["/Pages"])[1]["/Kids"]
page = resolve(kids[0])[1]
xobjects = resolve(resolve(page["/Resources"])[1]["/XObject"])[1]
for name in sorted(xobjects):
    opi = resolve(resolve(xobjects[name])[1]["/OPI"])[1]
    num, version = resolve(opi.get("/1.3"))
    if isinstance(version, dict):
        f = resolve(version.get("/F"))[1]
        print(name[1:], f[2:] if isinstance(f, str) and f.startswith("u:") else f, num)
