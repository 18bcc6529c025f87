#!/usr/bin/python3
"""Prints, one line each, the entries named on the command line of the first page's colour-space
resources of the PDF file given, as qpdf --json reads them: JSON with an indirect entry resolved
to its value (references inside it stay as they are)."""
import json
import subprocess
import sys

data = json.loads(subprocess.run(["qpdf", "--json", sys.argv[1]], capture_output=True,
                                 check=True).stdout)
objects = data["qpdf"][1]


def value(v):
    if isinstance(v, str) and v.endswith(" R"):
        return objects["obj:" + v]["value"]
    return v


page = value(data["pages"][0]["object"])
spaces = value(value(page["/Resources"])["/ColorSpace"])
for name in sys.argv[2:]:
    entry = value(spaces["/" + name])
    print(json.dumps(entry, sort_keys=True))
