#!/usr/bin/python3
"""Prints, as qpdf --json reads them, the dictionaries of the named image XObjects of the first
page: one line per image, "key=value" pairs sorted by key, values as qpdf writes them in JSON,
with indirect arrays and dictionaries shown by their values and streams as "stream".

    show_image_dicts.py FILE NAME...
"""
import json
import subprocess
import sys

data = json.loads(subprocess.run(["qpdf", "--json", sys.argv[1]], check=True,
                                 capture_output=True).stdout)
objects = data["qpdf"][1]


def entry(value):
    return objects["obj:" + value] if isinstance(value, str) and value.endswith(" R") else None


def resolve(value, depth=0):
    found = entry(value)
    if found is not None:
        return "stream" if "stream" in found else resolve(found["value"], depth + 1)
    if isinstance(value, list):
        return [resolve(v, depth + 1) for v in value]
    if isinstance(value, dict):
        return {k: resolve(v, depth + 1) for k, v in value.items()}
    return value


def value_of(value):
    found = entry(value)
    return found["value"] if found is not None else value


page = value_of(data["pages"][0]["object"])
xobjects = value_of(value_of(page["/Resources"])["/XObject"])
for name in sys.argv[2:]:
    d = entry(xobjects["/" + name])["stream"]["dict"]
    parts = []
    for key in sorted(d):
        if key in ("/Length", "/Filter", "/DecodeParms"):
            continue
        parts.append("%s=%s" % (key[1:], json.dumps(resolve(d[key]), separators=(",", ":"))))
    print(" ".join(parts))
