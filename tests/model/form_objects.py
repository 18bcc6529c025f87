"""Prints, one line each, the form XObjects that the pages of a PDF paint, as pikepdf reads them:
page number, path of resource names, object number, filter, whether /Name and /Resources are
there, and the length of the decoded data."""
import sys

import pikepdf


def walk(page, path, xobject, out, depth):
    resources = xobject.get("/Resources")
    out.append("%d %s %d %s %s %s %d" % (
        page, path, xobject.objgen[0], str(xobject.get("/Filter", "None")),
        "Name" if "/Name" in xobject else "-", "Resources" if resources is not None else "-",
        len(xobject.read_bytes())))
    if resources is None or depth > 4:
        return
    for name, child in resources.get("/XObject", {}).items():
        if child.get("/Subtype") == "/Form":
            walk(page, path + name, child, out, depth + 1)


def main(path):
    pdf = pikepdf.open(path)
    out = []
    for number, page in enumerate(pdf.pages, 1):
        for name, xobject in page.obj.Resources.get("/XObject", {}).items():
            if xobject.get("/Subtype") == "/Form":
                walk(number, name, xobject, out, 0)
    print("\n".join(sorted(out)))


if __name__ == "__main__":
    main(sys.argv[1])
