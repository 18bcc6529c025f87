#!/usr/bin/env python3
"""Reads a PDF file through qpdf --json (version 2, streams decoded and inlined) and prints the
colour spaces its first page paints in, sorted, one line each:

  space KEY DESCRIPTION     a /ColorSpace resource of the page
  image KEY DESCRIPTION     the space of an image XObject (ImageMask for a stencil mask)
  shading KEY DESCRIPTION   the space of a /Shading resource

A description is the family followed, for Separation and DeviceN spaces, by the colorants joined
with ",", "alt=" and the alternate's description, "fn=" and the tint transform (type 2:
"2 C0 C1 N" with the numbers; type 4: "4 {program}"), and "colorants=" with the colorant
definitions' descriptions joined by ";" when there are any; Indexed spaces give "Indexed(base)",
a soft mask's form "smask" with the spaces its resources name.

Usage: colour_space_probe.py FILE
"""
import json
import re
import subprocess
import sys


def load(path):
    out = subprocess.run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf",
                          "--json-stream-data=inline", "--decode-level=generalized", path],
                         check=True, capture_output=True).stdout
    return json.loads(out)


def main(path):
    doc = load(path)
    objects = doc["qpdf"][1]

    def resolve(value):
        while isinstance(value, str) and re.fullmatch(r"\d+ \d+ R", value):
            entry = objects["obj:" + value]
            value = entry.get("value", entry.get("stream"))
        return value

    def dictionary(value):
        value = resolve(value)
        if isinstance(value, dict) and "dict" in value:
            return value["dict"], value.get("data")
        return value, None

    def number(v):
        v = float(resolve(v))
        return "%g" % round(v, 4)

    def function(value):
        fn, data = dictionary(value)
        kind = int(resolve(fn["/FunctionType"]))
        if kind == 2:
            return "2 [%s] [%s] %s" % (" ".join(number(v) for v in resolve(fn.get("/C0", [0]))),
                                       " ".join(number(v) for v in resolve(fn.get("/C1", [1]))),
                                       number(fn["/N"]))
        if kind == 4:
            import base64
            return "4 " + base64.b64decode(data).decode("ascii").strip()
        return str(kind)

    def describe(space, depth=0):
        space = resolve(space)
        if isinstance(space, str):
            return space.lstrip("/")
        family = resolve(space[0]).lstrip("/")
        if family == "Indexed":
            return "Indexed(%s)" % describe(space[1], depth + 1)
        if family in ("Separation", "DeviceN"):
            names = resolve(space[1])
            names = [resolve(n).lstrip("/") for n in (names if isinstance(names, list) else [names])]
            text = "%s %s alt=%s fn=%s" % (family, ",".join(names), describe(space[2], depth + 1),
                                           function(space[3]))
            if len(space) > 4 and depth < 2:
                attributes, _ = dictionary(space[4])
                colorants, _ = dictionary(attributes.get("/Colorants", {}))
                if colorants:
                    text += " colorants=" + ";".join(
                        describe(colorants[k], depth + 1) for k in sorted(colorants))
            return text
        return family

    page, _ = dictionary(doc["pages"][0]["object"])
    resources, _ = dictionary(page.get("/Resources", {}))
    lines = []

    def walk(resources, prefix):
        spaces, _ = dictionary(resources.get("/ColorSpace", {}))
        for key in spaces:
            lines.append("%sspace %s %s" % (prefix, key, describe(spaces[key])))
        xobjects, _ = dictionary(resources.get("/XObject", {}))
        for key in xobjects:
            xobject, _ = dictionary(xobjects[key])
            if resolve(xobject.get("/Subtype")) == "/Image":
                if resolve(xobject.get("/ImageMask", False)) is True:
                    lines.append("%simage %s ImageMask" % (prefix, key))
                else:
                    lines.append("%simage %s %s" % (prefix, key, describe(xobject["/ColorSpace"])))
        shadings, _ = dictionary(resources.get("/Shading", {}))
        for key in shadings:
            shading, _ = dictionary(shadings[key])
            lines.append("%sshading %s %s" % (prefix, key, describe(shading["/ColorSpace"])))
        states, _ = dictionary(resources.get("/ExtGState", {}))
        for key in states:
            state, _ = dictionary(states[key])
            mask, _ = dictionary(state.get("/SMask", {}))
            if isinstance(mask, dict) and "/G" in mask:
                group, _ = dictionary(mask["/G"])
                inner, _ = dictionary(group.get("/Resources", {}))
                walk(inner, "smask ")

    walk(resources, "")
    for line in sorted(lines):
        print(line)


if __name__ == "__main__":
    main(sys.argv[1])
