"""Prints the default colour spaces of every page and form XObject of a PDF, one line each:
"<owner> <key> <family> <profile-md5>" (the profile digest only for ICCBased), and
"<owner> none" for an owner without any; owners are page<n> and its form XObjects page<n>/form<k> in name order.
Separation alternates of the page's colour-space resources follow as "<owner> alt <name> <family>".
"""
import hashlib
import sys

import pikepdf


def family(space):
    if isinstance(space, pikepdf.Name):
        return str(space)[1:], ""
    kind = str(space[0])[1:]
    if kind == "ICCBased":
        return kind, hashlib.md5(space[1].read_bytes()).hexdigest()
    return kind, ""


def report(owner, resources):
    found = False
    spaces = resources.get("/ColorSpace", {}) if resources is not None else {}
    for key in ("/DefaultGray", "/DefaultRGB", "/DefaultCMYK"):
        if key in spaces:
            kind, digest = family(spaces[key])
            print(owner, key[1:], kind, digest)
            found = True
    if not found:
        print(owner, "none")
    for name, space in spaces.items():
        if isinstance(space, pikepdf.Array) and str(space[0]) == "/Separation":
            print(owner, "alt", name[1:], family(space[2])[0])


def main(path):
    pdf = pikepdf.open(path)
    for index, page in enumerate(pdf.pages):
        owner = "page%d" % index
        resources = page.obj.get("/Resources")
        report(owner, resources)
        xobjects = resources.get("/XObject", {}) if resources is not None else {}
        forms = [x for _, x in sorted(xobjects.items()) if x.get("/Subtype") == "/Form"]
        for number, xobject in enumerate(forms):
            report(owner + "/form%d" % number, xobject.get("/Resources"))


if __name__ == "__main__":
    main(sys.argv[1])
