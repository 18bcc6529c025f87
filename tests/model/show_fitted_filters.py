#!/usr/bin/python3
"""Prints, as qpdf --json reads the file given, the filters of each stream listed in the
catalogue's /QzvFitted array, one line per stream: the filter names, then the decode parameters
of each filter as sorted key=value pairs, "-" for none."""
import json
import subprocess
import sys

data = json.loads(subprocess.run(["qpdf", "--json=2", sys.argv[1]], check=True,
                                 capture_output=True, text=True).stdout)
objects = data["qpdf"][1]


def value(ref):
    entry = objects["obj:" + ref]
    return entry["stream"]["dict"] if "stream" in entry else entry["value"]


def as_list(item):
    if item is None:
        return []
    return item if isinstance(item, list) else [item]


def resolve(item):
    return value(item) if isinstance(item, str) and item.endswith(" R") else item


root = resolve(objects["trailer"]["value"]["/Root"])
for ref in resolve(root["/QzvFitted"]):
    dictionary = value(ref)
    names = [resolve(n) for n in as_list(resolve(dictionary.get("/Filter")))]
    parms = [resolve(p) for p in as_list(resolve(dictionary.get("/DecodeParms")))]
    words = []
    for i, name in enumerate(names):
        parm = parms[i] if i < len(parms) else None
        if not parm:
            words.append(name + " -")
        else:
            pairs = ["%s=%s" % (k[1:], json.dumps(resolve(v))) for k, v in sorted(parm.items())]
            words.append(name + " " + " ".join(pairs))
    print(" | ".join(words))
