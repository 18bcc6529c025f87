#!/usr/bin/env python3
"""Reads qpdf's JSON of a PDF (qpdf --json --json-stream-data=inline --decode-level=generalized)
from stdin and prints what the first page sets of its graphics state, one line per occurrence:
"OP <value>", "op <value>", "OPM <value>" and "RI <name>" for the entries of its ExtGState resources, and
"ri <name>" for each rendering-intent operator of its content streams."""
import base64
import json
import re
import sys

document = json.load(sys.stdin)
objects = document["qpdf"][1]


def resolve(value):
    """The value, or the object a reference names (a stream as its dictionary)."""
    while isinstance(value, str) and value.endswith(" R"):
        held = objects.get("obj:" + value, {})
        value = held["stream"]["dict"] if "stream" in held else held.get("value")
    return value


def stream_data(reference):
    held = objects.get("obj:" + reference, {})
    data = held.get("stream", {}).get("data")
    return base64.b64decode(data) if data else b""


page = document["pages"][0]
dictionary = resolve(page["object"])
resources = resolve(dictionary.get("/Resources")) or {}
states = resolve(resources.get("/ExtGState")) or {}
for name in sorted(states):
    state = resolve(states[name]) or {}
    for key in ("/OP", "/op", "/OPM", "/RI"):
        if key in state:
            value = resolve(state[key])
            print(key[1:], str(value).lower() if isinstance(value, bool) else str(value).lstrip("/"))

DELIMITERS = rb"\s/\[\]()<>{}%"
OPERATOR = re.compile(rb"/([^" + DELIMITERS + rb"]+)\s*ri(?![^" + DELIMITERS + rb"])")
for reference in page["contents"]:
    for match in OPERATOR.finditer(stream_data(reference)):
        print("ri", match.group(1).decode("latin-1"))
