"""Prints the transparency-group dictionaries of a file as qpdf --json reads them: one line per
page ("page N" and its group) and per form XObject the page's content draws ("form W", W the
width of its BBox, and its group; the names drawn are read by pikepdf). A group shows as S,CS,I,K with - for an absent entry; "none" when the
object has no Group."""
import json
import subprocess
import sys

import pikepdf


def main():
    data = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", "--json-key=pages",
                                      sys.argv[1]], check=True, capture_output=True).stdout)
    objects = data["qpdf"][1]

    def resolve(value):
        if isinstance(value, str) and value.endswith(" R"):
            entry = objects.get("obj:" + value, {})
            return entry.get("value", entry.get("stream", {}).get("dict"))
        return value

    def group(d):
        g = resolve(d.get("/Group"))
        if g is None:
            return "none"
        parts = []
        for key in ("/S", "/CS", "/I", "/K"):
            v = resolve(g.get(key))
            if v is None:
                parts.append("-")
            elif isinstance(v, bool):
                parts.append("true" if v else "false")
            elif isinstance(v, list):
                parts.append(str(resolve(v[0])).lstrip("/"))
            else:
                parts.append(str(v).lstrip("/"))
        return ",".join(parts)

    pdf = pikepdf.open(sys.argv[1])
    seen = set()
    for number, page in enumerate(data["pages"], 1):
        d = resolve(page["object"])
        print("page %d %s" % (number, group(d)))
        resources = resolve(d.get("/Resources")) or {}
        xobjects = resolve(resources.get("/XObject")) or {}
        drawn = [str(operands[0]) for operands, operator
                 in pikepdf.parse_content_stream(pdf.pages[number - 1].obj)
                 if str(operator) == "Do"]
        for name in drawn:
            ref = xobjects[name]
            if ref in seen:
                continue
            seen.add(ref)
            x = resolve(ref)
            if x.get("/Subtype") == "/Form":
                print("form %g %s" % (float(resolve(x["/BBox"])[2]), group(x)))


if __name__ == "__main__":
    main()
