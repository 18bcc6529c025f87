#!/usr/bin/python3
"""Prints what qpdf --json says of colour spaces of a PDF's first page, each one line, for the
tests to compare: python3 describe_color_space.py FILE NAME...

Names print as /X, numbers as %g, arrays as [a b], dictionaries as <<key value ...>> with their
keys sorted, streams as stream<<...>>. A function (a dictionary or stream with /FunctionType)
prints as fnT, a sampled one as fn0(size) with its /Range; after --functions as what it is. With --samples NAME instead, the
decoded sample bytes of the space's tint transform (element 3) print as numbers.
"""
import json
import subprocess
import sys


def main():
    path = sys.argv[1]
    doc = json.loads(subprocess.run(["qpdf", "--json", "--json-stream-data=none", path],
                                    check=True, capture_output=True).stdout)
    objects = doc["qpdf"][1]

    def resolve(value):
        seen = 0
        while isinstance(value, str) and value.endswith(" R") and seen < 64:
            entry = objects["obj:" + value]
            value = entry["value"] if "value" in entry else entry["stream"]
            seen += 1
        return value

    def text(value, depth=0):
        value = resolve(value)
        if depth > 12:
            return "..."
        if isinstance(value, dict) and "dict" in value:
            inner = value["dict"]
            if "/FunctionType" in inner:
                return function_text(inner)
            return "stream" + text(inner, depth + 1)
        if isinstance(value, dict):
            if "/FunctionType" in value:
                return function_text(value)
            return "<<" + " ".join(k + " " + text(value[k], depth + 1)
                                    for k in sorted(value)) + ">>"
        if isinstance(value, list):
            return "[" + " ".join(text(v, depth + 1) for v in value) + "]"
        if isinstance(value, bool):
            return "true" if value else "false"
        if isinstance(value, (int, float)):
            return "%g" % value
        return str(value)

    def function_text(d):
        if full_functions:
            return "<<" + " ".join(k + " " + text(d[k]) for k in sorted(d)) + ">>"
        kind = resolve(d["/FunctionType"])
        if kind == 0:
            return "fn0(%s range %s)" % (text(d["/Size"]), text(d["/Range"]))
        return "fn%d" % kind

    names = sys.argv[2:]
    full_functions = bool(names) and names[0] == "--functions"
    if full_functions:
        names = names[1:]
    page = resolve(doc["pages"][0]["object"])
    spaces = resolve(resolve(page["/Resources"])["/ColorSpace"])
    if sys.argv[2] == "--samples":
        space = resolve(spaces["/" + sys.argv[3]])
        ref = space[3]
        data = subprocess.run(["qpdf", "--show-object=" + ref.split()[0],
                               "--filtered-stream-data", path],
                              check=True, capture_output=True).stdout
        print(" ".join(str(b) for b in data))
        return
    for name in names:
        print(name + ": " + text(spaces["/" + name]))


main()
