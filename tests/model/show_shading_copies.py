#!/usr/bin/env python3
"""Prints, from qpdf's JSON of a file (argument 1), the shadings that the catalog's /QzvOut
dictionary names, one line each: key, ShadingType, ColorSpace and the number of the function's
outputs (its C1), as qpdf reads them."""
import json
import subprocess
import sys


def main():
    data = json.loads(subprocess.run(["qpdf", "--json", sys.argv[1]], check=True,
                                     capture_output=True).stdout)
    objects = data["qpdf"][1]

    def resolve(value):
        while isinstance(value, str) and value.endswith(" R"):
            value = objects["obj:" + value]["value"]
        return value

    root = resolve(objects["trailer"]["value"]["/Root"])
    out = resolve(root["/QzvOut"])
    for key in sorted(out):
        shading = resolve(out[key])
        space = resolve(shading["/ColorSpace"])
        if isinstance(space, list):
            space = resolve(space[0])
        function = resolve(shading["/Function"])
        outputs = len(resolve(function["/C1"]))
        print("%s %s %s %d" % (key, resolve(shading["/ShadingType"]), space, outputs))


if __name__ == "__main__":
    main()
