#!/usr/bin/env python3
"""Prints the colour-space arrays of the catalog's /QzvSpaces dictionary as qpdf --json reads
them from a PDF file (argument 1), one line per key: key=value, with indirect objects resolved,
dictionary keys sorted, streams written as "stream" and numbers as %g, so that a test can
compare the arrays and keys a save wrote with the expected ones. Keys given after the file
limit the output to them."""
import json
import subprocess
import sys


def main():
    data = json.loads(subprocess.run(["qpdf", "--json", sys.argv[1]], check=True,
                                     capture_output=True).stdout)
    objects = data["qpdf"][1]

    def value(v):
        while isinstance(v, str) and v.endswith(" R"):
            entry = objects["obj:" + v]
            if "stream" in entry:
                return "stream"
            v = entry["value"]
        return v

    def show(v, depth=0):
        v = value(v)
        if depth > 12:
            return "..."
        if isinstance(v, dict):
            return "<<" + " ".join("%s %s" % (k, show(v[k], depth + 1)) for k in sorted(v)) + ">>"
        if isinstance(v, list):
            return "[" + " ".join(show(x, depth + 1) for x in v) + "]"
        if isinstance(v, bool):
            return "true" if v else "false"
        if isinstance(v, (int, float)):
            return "%g" % v
        if v is None:
            return "null"
        return str(v)

    trailer = value(objects["trailer"]["value"])
    root = value(trailer["/Root"])
    spaces = value(root["/QzvSpaces"])
    wanted = sys.argv[2:]
    for key in sorted(spaces):
        if wanted and key[1:] not in wanted:
            continue
        print("%s=%s" % (key[1:], show(spaces[key])))


if __name__ == "__main__":
    main()
