#!/usr/bin/env python3
"""Prints, for each file named on the command line whose catalog has an /AcroForm dictionary
with a /Fields array as qpdf --json reads it, one line per element of /Fields:
"<file>|<index>|<FT>|<T>|<widget>|<kids>". FT is the element's own /FT name without the slash, "-"
when it has none (absent, or not a name), and "!" when the element is no dictionary; T is its
partial name as qpdf's acroform section gives it (its "partialname"), else its own /T decoded, "-"
without one; widget is 1 when the element's first /Kids element is no element of /Fields, or,
without /Kids, when its /Subtype is /Widget, else 0; kids is the number of elements of its /Kids
array, "-" without one. Files qpdf cannot read print nothing."""
import json
import subprocess
import sys


def decode(text):
    if not isinstance(text, str):
        return None
    if text[:2] == "u:":
        return text[2:]
    if text[:2] == "b:":
        return bytes.fromhex(text[2:]).decode("latin-1")
    return None


def lines_of(path):
    run = subprocess.run(["qpdf", "--json=2", path], capture_output=True)
    if run.returncode not in (0, 3):
        return []
    try:
        data = json.loads(run.stdout.decode("utf-8", "surrogateescape"))
    except ValueError:
        return []
    objects = data["qpdf"][1]

    def resolve(value, depth=0):
        while isinstance(value, str) and value.endswith(" R") and depth < 100:
            value = objects.get("obj:" + value, {}).get("value")
            depth += 1
        return value

    root = resolve(objects["trailer"]["value"].get("/Root"))
    form = resolve(root.get("/AcroForm")) if isinstance(root, dict) else None
    fields = resolve(form.get("/Fields")) if isinstance(form, dict) else None
    if not isinstance(fields, list):
        return []
    partial = {}
    for entry in data.get("acroform", {}).get("fields", []):
        partial.setdefault(entry.get("object"), entry.get("partialname"))
    listed = set(f for f in fields if isinstance(f, str) and f.endswith(" R"))
    out = []
    for index, ref in enumerate(fields):
        field = resolve(ref)
        if not isinstance(field, dict):
            out.append("%s|%d|!|-|0|-" % (path, index))
            continue
        kind = field.get("/FT")
        kind = kind[1:] if isinstance(kind, str) and kind.startswith("/") else "-"
        name = partial.get(ref) if ref in partial and partial.get(ref) else decode(field.get("/T"))
        kids = resolve(field.get("/Kids"))
        if "/Kids" in field:
            widget = isinstance(kids, list) and not (len(kids) > 0 and kids[0] in listed)
        else:
            widget = field.get("/Subtype") == "/Widget"
        out.append("%s|%d|%s|%s|%d|%s" % (path, index, kind, name if name else "-",
                                          1 if widget else 0,
                                          len(kids) if isinstance(kids, list) else "-"))
    return out


for path in sys.argv[1:]:
    for line in lines_of(path):
        print(line)
