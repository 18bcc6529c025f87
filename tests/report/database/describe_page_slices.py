#!/usr/bin/env python3
"""Prints the page slices in an array under a key of a PDF file's catalog as qpdf reads them, one
slice per line: its keys with their kinds, the signature stream's dictionary, and the signature
bytes inflated here with zlib (in hexadecimal), so that neither the keys nor the compression are
judged by the program that wrote them.

Usage: describe_page_slices.py FILE KEY
"""
import base64
import json
import re
import subprocess
import sys
import zlib

REFERENCE = re.compile(r"^\d+ \d+ R$")


def main():
    out = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", "--json-stream-data=inline",
                          "--decode-level=none", sys.argv[1]],
                         check=True, capture_output=True).stdout
    objects = json.loads(out)["qpdf"][1]

    def resolve(value):
        while isinstance(value, str) and REFERENCE.match(value):
            found = objects["obj:" + value]
            # A stream is held as {"stream": ...}, every other object as {"value": ...}.
            value = found.get("value", found)
        return value

    def describe(value):
        value = resolve(value)
        if isinstance(value, bool) or value is None:
            return json.dumps(value)
        if isinstance(value, (int, float)):
            return "number " + repr(value)
        if isinstance(value, str):
            return ("name " + value) if value.startswith("/") else "string"
        if isinstance(value, list):
            return "[" + ", ".join(describe(v) for v in value) + "]"
        if "stream" in value:
            stream = value["stream"]
            data = base64.b64decode(stream["data"])
            # The PDF layer writes no bytes at all for empty data, which readers take as empty.
            if stream["dict"].get("/Filter") == "/FlateDecode" and data:
                data = zlib.decompress(data)
            return "stream " + describe(stream["dict"]) + " data <" + data.hex() + ">"
        return "<<" + " ".join(k + " " + describe(value[k]) for k in sorted(value)) + ">>"

    root = resolve(objects["trailer"]["value"]["/Root"])
    for element in resolve(root["/" + sys.argv[2]]):
        print(describe(element))


if __name__ == "__main__":
    main()
