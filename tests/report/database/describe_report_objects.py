#!/usr/bin/env python3
"""Prints the array under a key of a PDF file's catalog as qpdf reads it, one element per line:
objects as kinds and values (dictionary keys sorted, references followed and marked "ref").

Usage: describe_report_objects.py FILE [KEY]   (KEY defaults to ReportConfigurations)
"""
import json
import re
import subprocess
import sys

REFERENCE = re.compile(r"^\d+ \d+ R$")


def main():
    out = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", sys.argv[1]],
                         check=True, capture_output=True).stdout
    objects = json.loads(out)["qpdf"][1]

    def resolve(value):
        while isinstance(value, str) and REFERENCE.match(value):
            value = objects["obj:" + value]["value"]
        return value

    def describe(value):
        indirect = isinstance(value, str) and REFERENCE.match(value) is not None
        value = resolve(value)
        if value is None:
            text = "null"
        elif isinstance(value, bool):
            text = "bool " + ("true" if value else "false")
        elif isinstance(value, (int, float)):
            text = "number " + repr(value)
        elif isinstance(value, str):
            if value.startswith("/"):
                text = "name " + value
            elif value.startswith("u:"):
                text = "string (" + value[2:] + ")"
            else:
                text = "bytes <" + value[2:] + ">"
        elif isinstance(value, list):
            text = "[" + ", ".join(describe(v) for v in value) + "]"
        else:
            text = "<<" + " ".join(k + " " + describe(value[k]) for k in sorted(value)) + ">>"
        # Indirect objects are marked, so that shared stored forms show as such.
        return ("ref " if indirect else "") + text

    root = resolve(objects["trailer"]["value"]["/Root"])
    key = "/" + (sys.argv[2] if len(sys.argv) > 2 else "ReportConfigurations")
    for element in resolve(root[key]):
        print(describe(element))


if __name__ == "__main__":
    main()
