#!/usr/bin/env python3
"""Prints the keys of the graphics-state dictionaries of transfers.pdf's first page as qpdf reads
them (qpdf --json), one line per dictionary: its path, then its keys other than /Type with the
value of each name, sorted; "-" when it has none.

Usage: transfer_probe.py FILE
"""
import json
import subprocess
import sys

data = json.loads(subprocess.run(["qpdf", "--json=2", sys.argv[1]], check=True,
                                 capture_output=True).stdout)
objects = data["qpdf"][1]


def resolve(value):
    while isinstance(value, str) and value.endswith(" R"):
        entry = objects["obj:" + value]
        value = entry["value"] if "value" in entry else entry["stream"]["dict"]
    if isinstance(value, dict) and "stream" in value:
        value = value["stream"]["dict"]
    return value


def at(path):
    value = resolve(objects["trailer"]["value"])
    for part in path.split("."):
        value = resolve(value[int(part)] if part.isdigit() else value["/" + part])
    return value


page = "Root.Pages.Kids.0"
paths = [page + ".Resources.ExtGState." + name for name in ("TF", "TD", "TT")]
paths += [page + ".Resources.Pattern.SP.ExtGState", page + ".Resources.Properties.MC0.JT",
          page + ".Resources.XObject.Fm0.Parent", page + ".Annots.0.AP.N.P",
          page + ".Annots.0.AP.N.Q"]
for path in paths:
    state = at(path)
    keys = sorted(key + ("=" + state[key] if isinstance(state[key], str) and
                         state[key].startswith("/") else "")
                  for key in state if key != "/Type")
    print(path[len(page) + 1:], " ".join(keys) or "-")
