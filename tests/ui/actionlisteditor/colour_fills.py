"""Prints, for each path filled on the first page of the file given, the colour operator in
force and its operands, one line each ("k 0.4 0.1 0.8 0"); read with pikepdf from the content.
With --qpdf-json, reads qpdf's JSON of a file from standard input instead and prints the names
of its Separation colour spaces ("separation Orange") and each scn or sc of its first page's
content ("scn 0.5")."""
import base64
import json
import sys

COLOUR_OPS = {"g", "rg", "k", "sc", "scn"}
FILL_OPS = {"f", "F", "f*", "B", "B*", "b", "b*"}


def fills(path):
    import pikepdf
    with pikepdf.open(path) as pdf:
        current = None
        for operands, operator in pikepdf.parse_content_stream(pdf.pages[0]):
            op = str(operator)
            if op in COLOUR_OPS:
                current = [op] + ["%g" % float(x) for x in operands]
            elif op in FILL_OPS:
                print(" ".join(current) if current else "none")


def qpdf_json():
    document = json.load(sys.stdin)
    objects = document["qpdf"][1]
    streams = []
    for key, entry in objects.items():
        value = entry.get("value")
        if isinstance(value, list) and len(value) >= 2 and value[0] == "/Separation":
            print("separation " + value[1][1:])
        stream = entry.get("stream")
        if stream and "data" in stream and "/Type" not in stream.get("dict", {}):
            streams.append(base64.b64decode(stream["data"]).decode("latin-1"))
    for text in streams:
        words = text.split()
        for i, word in enumerate(words):
            if word in ("scn", "sc") and i > 0:
                print("%s %s" % (word, words[i - 1]))


if __name__ == "__main__":
    if sys.argv[1] == "--qpdf-json":
        qpdf_json()
    else:
        fills(sys.argv[1])
