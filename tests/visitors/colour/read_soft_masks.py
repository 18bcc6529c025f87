"""Reads the `qpdf --json --json-stream-data=inline --decode-level=generalized` view of a PDF
from stdin and prints, for each soft mask of the first page's graphics states in name order, one
line "group <colour space>" and one line "content <decoded content on one line>".
"""
import base64
import json
import sys


def main():
    document = json.load(sys.stdin)
    objects = document["qpdf"][1]

    def value(v):
        if isinstance(v, str) and v.endswith(" R"):
            entry = objects["obj:" + v]
            return entry["value"] if "value" in entry else entry["stream"]
        return v

    page = value(document["pages"][0]["object"])
    states = value(value(page.get("/Resources", {})).get("/ExtGState", {}))
    for _, state in sorted(value(states).items()):
        mask = value(value(state).get("/SMask"))
        if not isinstance(mask, dict) or "/G" not in mask:
            continue
        group = value(mask["/G"])
        print("group", json.dumps(value(group["dict"].get("/Group", {}).get("/CS"))))
        content = base64.b64decode(group["data"]).decode("latin-1")
        print("content", " ".join(content.split()))


if __name__ == "__main__":
    main()
