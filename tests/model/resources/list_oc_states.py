#!/usr/bin/env python3
"""Prints, for each file named on the command line whose catalog has /OCProperties as qpdf
--json reads it, one line per element of /OCGs: "<file>|<layer name>|<1 or 0>", the layer's state
under the default configuration /D (base state ON or Unchanged: on unless listed in /OFF; OFF:
off unless listed in /ON). Files qpdf cannot read, or without optional content, print nothing;
a layer without a string /Name prints "?" as its name."""
import json
import subprocess
import sys


def states(path):
    run = subprocess.run(["qpdf", "--json=2", path], capture_output=True)
    if run.returncode not in (0, 3):
        return []
    objects = json.loads(run.stdout)["qpdf"][1]

    def resolve(value, depth=0):
        while isinstance(value, str) and value.endswith(" R") and depth < 100:
            value = objects.get("obj:" + value, {}).get("value")
            depth += 1
        return value

    root = resolve(objects["trailer"]["value"].get("/Root"))
    props = resolve(root.get("/OCProperties")) if isinstance(root, dict) else None
    if not isinstance(props, dict):
        return []
    groups = resolve(props.get("/OCGs"))
    config = resolve(props.get("/D"))
    if not isinstance(groups, list) or not isinstance(config, dict):
        return []
    base_off = config.get("/BaseState") == "/OFF"
    exceptions = resolve(config.get("/ON" if base_off else "/OFF"))
    exceptions = exceptions if isinstance(exceptions, list) else []
    lines = []
    for ref in groups:
        group = resolve(ref)
        name = group.get("/Name") if isinstance(group, dict) else None
        if isinstance(name, str) and name[:2] == "u:":
            name = name[2:]
        elif isinstance(name, str) and name[:2] == "b:":
            name = bytes.fromhex(name[2:]).decode("latin-1")
        else:
            name = "?"
        on = (ref in exceptions) if base_off else (ref not in exceptions)
        lines.append("%s|%s|%d" % (path, name, 1 if on else 0))
    return lines


for path in sys.argv[1:]:
    for line in states(path):
        print(line)
