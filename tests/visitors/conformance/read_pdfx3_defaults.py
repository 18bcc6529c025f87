#!/usr/bin/env python3
"""Prints, per page of the file and then per form it paints (in the order of their names, which a
writer may change), one line: "page N" or "form N" followed by the default spaces its resources hold, each as Key=Family (Key=ICCBased/N for an
ICC-based space)."""

import sys

import pikepdf


def describe(resources):
    out = []
    spaces = resources.get("/ColorSpace", {}) if resources is not None else {}
    for key in ("/DefaultCMYK", "/DefaultGray", "/DefaultRGB"):
        if key in spaces:
            space = spaces[key]
            family = str(space[0])[1:] if isinstance(space, pikepdf.Array) else str(space)[1:]
            if family == "ICCBased":
                family += "/" + str(int(space[1].N))
            out.append(key[1:] + "=" + family)
    return " ".join(out)


def main(path):
    pdf = pikepdf.open(path)
    for number, page in enumerate(pdf.pages):
        resources = page.obj.get("/Resources")
        print(("page %d %s" % (number, describe(resources))).rstrip())
        xobjects = resources.get("/XObject", {}) if resources is not None else {}
        for name in sorted(xobjects.keys()):
            form = xobjects[name]
            print(("form %d %s" % (number, describe(form.get("/Resources")))).rstrip())


if __name__ == "__main__":
    main(sys.argv[1])
