"""Prints the default colour spaces of every page and form XObject of a PDF, as qpdf --json shows
them, one line each: "<owner> <key> <family> <profile-md5>" (the profile digest, of the decoded
stream, only for ICCBased), and "<owner> none" for an owner without any; owners are page<n> and
its form XObjects page<n>/form<k> in name order. Separation alternates of the page's colour-space
resources follow as "<owner> alt <name> <family>".
"""
import base64
import hashlib
import json
import subprocess
import sys


def main(path):
    view = json.loads(subprocess.run(
        ["qpdf", "--json", "--json-stream-data=inline", "--decode-level=generalized", path],
        check=True, stdout=subprocess.PIPE).stdout)
    objects = view["qpdf"][1]

    def entry(v):
        return objects["obj:" + v] if isinstance(v, str) and v.endswith(" R") else None

    def value(v):
        found = entry(v)
        if found is None:
            return v
        return found["value"] if "value" in found else found["stream"]["dict"]

    def family(space):
        space = value(space)
        if isinstance(space, str):
            return space[1:], ""
        kind = value(space[0])[1:]
        if kind == "ICCBased":
            data = base64.b64decode(entry(space[1])["stream"]["data"])
            return kind, hashlib.md5(data).hexdigest()
        return kind, ""

    def report(owner, resources):
        found = False
        spaces = value(value(resources).get("/ColorSpace", {})) if resources is not None else {}
        for key in ("/DefaultGray", "/DefaultRGB", "/DefaultCMYK"):
            if key in spaces:
                kind, digest = family(spaces[key])
                print(owner, key[1:], kind, digest)
                found = True
        if not found:
            print(owner, "none")
        for name, space in spaces.items():
            space = value(space)
            if isinstance(space, list) and value(space[0]) == "/Separation":
                print(owner, "alt", name[1:], family(space[2])[0])

    for index, page in enumerate(view["pages"]):
        owner = "page%d" % index
        resources = value(value(page["object"]).get("/Resources"))
        report(owner, resources)
        xobjects = value(resources.get("/XObject", {})) if resources is not None else {}
        forms = [value(x) for _, x in sorted(xobjects.items())
                 if value(x).get("/Subtype") == "/Form"]
        for number, xobject in enumerate(forms):
            report(owner + "/form%d" % number, xobject.get("/Resources"))


if __name__ == "__main__":
    main(sys.argv[1])
