"""Prints, as qpdf --json reads FILE, one line per DeviceN colour space of each page's resources:

  page N names=A,B colorants=KEY=NAME:ALTERNATE[:C1],...

(the resource keys are left out: a written file may name its resources anew)

where each colorant definition is given by its Separation colorant name, its alternate family
and the C1 of a type 2 tint transform.
"""
import json
import subprocess
import sys


def main(path):
    out = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", "--json-key=pages", path],
                         check=True, capture_output=True).stdout
    data = json.loads(out)
    objects = data["qpdf"][1]

    def value(v):
        while isinstance(v, str) and v.endswith(" R"):
            v = objects["obj:" + v]["value"]
        if isinstance(v, dict) and "stream" in v:
            return v["stream"]["dict"]
        return v

    def name(v):
        return value(v)[1:].replace("#20", " ")

    for number, page in enumerate(data["pages"]):
        dictionary = value(page["object"])
        resources = value(dictionary.get("/Resources", {}))
        spaces = value(resources.get("/ColorSpace", {}))
        for key in sorted(spaces):
            space = value(spaces[key])
            if not isinstance(space, list) or value(space[0]) != "/DeviceN":
                continue
            names = ",".join(name(n) for n in value(space[1]))
            defs = []
            attrs = value(space[4]) if len(space) > 4 else {}
            for colorant, definition in sorted(value(attrs.get("/Colorants", {})).items()):
                sep = value(definition)
                entry = "%s=%s:%s" % (colorant[1:].replace("#20", " "), name(sep[1]),
                                      name(sep[2]) if isinstance(value(sep[2]), str) else "array")
                function = value(sep[3])
                if isinstance(function, dict) and "/C1" in function:
                    entry += ":" + " ".join("%g" % float(value(c)) for c in value(function["/C1"]))
                defs.append(entry)
            print("page %d names=%s colorants=%s" % (number, names, ",".join(defs)))


if __name__ == "__main__":
    main(sys.argv[1])
