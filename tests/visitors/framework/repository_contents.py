#!/usr/bin/python3
"""Prints, for the file given, what qpdf --json says the object repository page (the second
page) holds: for every "TOLK:Repository" marked-content entry of its content stream, one line
"ID operators" naming the entry's ID (from its property list, inline or a /Properties resource)
and the path, painting and colour operators inside it, in order, with their operands; a colour
space operand that names a resource is shown as the resource's family, with the colorant name
of a Separation ("/Separation:Gold CS")."""
import base64
import json
import re
import subprocess
import sys

path = sys.argv[1]
out = subprocess.run(
    ["qpdf", "--json=2", "--json-stream-data=inline", "--decode-level=generalized", path],
    check=True,
    capture_output=True,
).stdout
doc = json.loads(out)
objects = doc["qpdf"][1]
pages = doc["pages"]
page = objects["obj:" + pages[1]["object"]]["value"]


def resolve(value):
    while isinstance(value, str) and value.endswith(" R"):
        value = objects["obj:" + value]["value"]
    return value


resources = resolve(page.get("/Resources", {}))
properties = resolve(resources.get("/Properties", {}))
spaces = resolve(resources.get("/ColorSpace", {}))


def text_of(value):
    value = resolve(value)
    return value[2:] if isinstance(value, str) and value.startswith("u:") else value


def space_name(name):
    space = resolve(spaces.get(name))
    if isinstance(space, list):
        family = resolve(space[0])
        if family == "/Separation":
            return family + ":" + resolve(space[1])[1:]
        return family
    return name

contents = page["/Contents"]
refs = contents if isinstance(contents, list) else [contents]
data = b"".join(
    base64.b64decode(objects["obj:" + ref]["stream"]["data"]) for ref in refs
).decode("latin-1")
ops = {"re", "f", "S", "B", "n", "cs", "CS", "sc", "SC", "scn", "SCN", "g", "G", "rg", "RG", "k", "K"}
current = None
tokens = []
for line in data.splitlines():
    line = line.strip()
    m = re.match(r"/TOLK:Repository\s*<<\s*/ID\s*\((.*)\)\s*>>\s*BDC", line)
    if m:
        current = m.group(1)
        tokens = []
        continue
    m = re.match(r"/TOLK:Repository\s*(/\S+)\s*BDC", line)
    if m:
        current = text_of(resolve(properties[m.group(1)])["/ID"])
        tokens = []
        continue
    if line == "EMC" and current is not None:
        print(current, " ".join(tokens))
        current = None
        continue
    if current is not None:
        parts = line.split()
        if parts and parts[-1] in ops:
            if parts[-1] in ("cs", "CS") and len(parts) == 2:
                parts[0] = space_name(parts[0])
            tokens.append(" ".join(parts))
