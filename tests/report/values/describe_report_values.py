#!/usr/bin/env python3
"""Prints the array under the catalog's /ReportValues key of a PDF file as qpdf reads it, one
element per line: objects as kinds and values (dictionary keys sorted, references followed).

Usage: describe_report_values.py FILE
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
        value = resolve(value)
        if value is None:
            return "null"
        if isinstance(value, bool):
            return "bool " + ("true" if value else "false")
        if isinstance(value, (int, float)):
            return "number " + repr(value)
        if isinstance(value, str):
            if value.startswith("/"):
                return "name " + value
            if value.startswith("u:"):
                return "string (" + value[2:] + ")"
            return "bytes <" + value[2:] + ">"
        if isinstance(value, list):
            return "[" + ", ".join(describe(v) for v in value) + "]"
        if "stream" in value and len(value) == 1:
            return "stream"
        return "<<" + " ".join(k + " " + describe(value[k]) for k in sorted(value)) + ">>"

    root = resolve(objects["trailer"]["value"]["/Root"])
    for element in resolve(root["/ReportValues"]):
        print(describe(element))


if __name__ == "__main__":
    main()
