"""Prints the colour spaces and paint operators of every page of a PDF file.

The spaces come from qpdf --json, one line per resource:
  space PAGE NAME FAMILY [COLORANT...] [/ BASE-FAMILY COLORANT...]
  image PAGE NAME OBJECT FAMILY [COLORANT...] [/ BASE-FAMILY COLORANT...]
(PAGE from 0; the part after "/" is the base of an Indexed or Pattern space). The colour
operators of the page contents come from pikepdf, one line each: op PAGE OPERATOR OPERANDS...
"""
import json
import subprocess
import sys

import pikepdf


def main(path):
    data = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf",
                                      path], check=True, capture_output=True).stdout)
    objects = data["qpdf"][1]

    def resolve(value):
        while isinstance(value, str) and value.endswith(" R"):
            entry = objects.get("obj:" + value, {})
            value = entry["value"] if "value" in entry else entry.get("stream")
        return value

    def describe(space):
        space = resolve(space)
        if isinstance(space, str):
            return [space[1:]]
        if not isinstance(space, list) or not space:
            return ["?"]
        family = resolve(space[0])[1:]
        words = [family]
        if family == "Separation":
            words.append(resolve(space[1])[1:])
        elif family == "DeviceN":
            words += [resolve(n)[1:] for n in resolve(space[1])]
        elif family in ("Indexed", "Pattern") and len(space) > 1:
            words += ["/"] + describe(space[1])
        return words

    for index, page in enumerate(data["pages"]):
        dictionary = resolve(page["object"])
        resources = resolve(dictionary.get("/Resources", {})) or {}
        for name, space in sorted((resolve(resources.get("/ColorSpace", {})) or {}).items()):
            print("space", index, name[1:], " ".join(describe(space)))
        for name, ref in sorted((resolve(resources.get("/XObject", {})) or {}).items()):
            xobject = resolve(ref)
            stream = xobject.get("dict", {}) if isinstance(xobject, dict) else {}
            if resolve(stream.get("/Subtype")) != "/Image":
                continue
            print("image", index, name[1:], ref.split()[0],
                  " ".join(describe(stream.get("/ColorSpace", "/None"))))
    pdf = pikepdf.open(path)
    wanted = {"cs", "CS", "sc", "SC", "scn", "SCN", "k", "K", "g", "G", "rg", "RG", "Do"}
    for index, page in enumerate(pdf.pages):
        for operands, operator in pikepdf.parse_content_stream(page):
            if str(operator) in wanted:
                words = [str(o) if isinstance(o, pikepdf.Name) else "%g" % float(o)
                         for o in operands]
                print("op", index, operator, " ".join(words))


if __name__ == "__main__":
    main(sys.argv[1])
