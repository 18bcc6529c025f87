#!/usr/bin/env python3
"""Prints the resources of a PDF file's page tree as qpdf reads them, one line per entry:

    <where> <key>: <value>[ (indirect)]

<where> is "pages" for the page tree's root and "page<n>" for the n-th page (from 1); a
resources dictionary that is an indirect object adds the line "<where> Resources (indirect)".
Values are written with references followed and dictionary keys sorted: names as /Name,
dictionaries as <<key value ...>>, arrays as [value ...]."""
import json
import subprocess
import sys


def load(path):
    run = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", "--json-stream-data=none", path],
                         capture_output=True, text=True, check=True)
    trailer_and_objects = json.loads(run.stdout)["qpdf"][1]
    objects = {}
    for key, entry in trailer_and_objects.items():
        if key.startswith("obj:"):
            objects[key[4:]] = entry.get("value", entry.get("stream", {}).get("dict"))
        elif key == "trailer":
            objects["trailer"] = entry["value"]
    return objects


def is_ref(value):
    return isinstance(value, str) and value.endswith(" R") and value[0].isdigit()


def resolve(objects, value):
    return objects.get(value) if is_ref(value) else value


def show(objects, value, depth=0):
    value = resolve(objects, value)
    if depth > 6:
        return "..."
    if isinstance(value, dict):
        parts = []
        for key in sorted(value):
            parts.append(key.lstrip("/") + " " + show(objects, value[key], depth + 1))
        return "<<" + " ".join(parts) + ">>"
    if isinstance(value, list):
        return "[" + " ".join(show(objects, v, depth + 1) for v in value) + "]"
    if value is None:
        return "null"
    return str(value)


def describe(objects, where, node):
    lines = []
    raw = node.get("/Resources")
    if raw is None:
        return lines
    if is_ref(raw):
        lines.append(where + " Resources (indirect)")
    resources = resolve(objects, raw)
    for key in sorted(resources):
        value = resources[key]
        line = where + " " + key.lstrip("/") + ": " + show(objects, value)
        if is_ref(value):
            line += " (indirect)"
        lines.append(line)
    return lines


def main():
    objects = load(sys.argv[1])
    root = resolve(objects, objects["trailer"]["/Root"])
    pages = resolve(objects, root["/Pages"])
    lines = describe(objects, "pages", pages)
    number = 0
    stack = list(reversed(pages.get("/Kids", [])))
    while stack:
        node = resolve(objects, stack.pop())
        if node.get("/Type") == "/Pages":
            stack.extend(reversed(node.get("/Kids", [])))
            continue
        number += 1
        lines += describe(objects, "page" + str(number), node)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
