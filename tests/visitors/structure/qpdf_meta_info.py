"""Prints, from qpdf's JSON, which kinds of meta information a one-page file still carries.

One line of tokens in a fixed order, each printed only when present: the catalog's keys
SpiderInfo, Threads, Outlines, PageLabels, JT, StructTreeRoot, MarkInfo, Dests; Names.IDS,
Names.URLS, Names.Dests; OriginalPacket when some stream still holds the fixture's XMP marker;
the page's Thumb, StructParents, PieceInfo, Metadata; Annots=<count>; AnnotStructParent;
FormStructParents, FormMetadata, ImageStructParent; then the tags of the first page's
marked-content operators (BDC/BMC/MP/DP).
"""
import base64
import json
import subprocess
import sys

path = sys.argv[1]
data = json.loads(subprocess.run(
    ["qpdf", "--json=2", "--json-key=qpdf", "--json-stream-data=inline",
     "--decode-level=generalized", path],
    capture_output=True, check=True).stdout.decode("latin-1"))
objects = data["qpdf"][1]


def resolve(value):
    while isinstance(value, str) and value.endswith(" R"):
        entry = objects.get("obj:" + value, {})
        value = entry if "stream" in entry else entry.get("value")
    return value


def dict_of(value):
    value = resolve(value)
    if isinstance(value, dict) and "stream" in value:
        return value["stream"].get("dict", {})
    return value if isinstance(value, dict) else {}


def data_of(value):
    value = resolve(value)
    if isinstance(value, dict) and "stream" in value and "data" in value["stream"]:
        return base64.b64decode(value["stream"]["data"])
    return b""


tokens = []
root = dict_of(objects["trailer"]["value"]["/Root"])
for key in ("SpiderInfo", "Threads", "Outlines", "PageLabels", "JT", "StructTreeRoot",
            "MarkInfo", "Dests"):
    if "/" + key in root:
        tokens.append(key)
names = dict_of(root.get("/Names"))
for key in ("IDS", "URLS", "Dests"):
    if "/" + key in names:
        tokens.append("Names." + key)
if any(b"OriginalPacket" in data_of(obj) for obj in objects.values() if isinstance(obj, dict)):
    tokens.append("OriginalPacket")

pages = dict_of(root["/Pages"])
page = dict_of(pages["/Kids"][0])
for key in ("Thumb", "StructParents", "PieceInfo", "Metadata"):
    if "/" + key in page:
        tokens.append(key)
annots = resolve(page.get("/Annots")) or []
if annots:
    tokens.append("Annots=%d" % len(annots))
if any("/StructParent" in dict_of(a) for a in annots):
    tokens.append("AnnotStructParent")
xobjects = dict_of(dict_of(page.get("/Resources")).get("/XObject"))
for name in sorted(xobjects):
    xobject = dict_of(xobjects[name])
    kind = "Form" if xobject.get("/Subtype") == "/Form" else "Image"
    for key in ("StructParents", "StructParent", "Metadata"):
        if "/" + key in xobject:
            tokens.append(kind + key)

contents = resolve(page.get("/Contents"))
streams = contents if isinstance(contents, list) else [contents]
content = b" ".join(data_of(s) for s in streams)
# Operands of the marking operators are a tag and at most a property list or a name; the tag
# is the name the operand run starts with.
words = content.replace(b"<<", b" << ").replace(b">>", b" >> ").split()
depth = 0
operands = []
for word in words:
    if word == b"<<":
        depth += 1
    elif word == b">>":
        depth -= 1
    elif depth == 0 and word[:1] not in (b"/",) and not word[:1].isdigit() and word[:1] not in (b"-", b".", b"("):
        if word in (b"BDC", b"BMC", b"MP", b"DP") and operands:
            tokens.append(operands[0].decode("latin-1") + "_" + word.decode())
        operands = []
        continue
    if depth == 0 and word.startswith(b"/") or depth > 0:
        operands.append(word)
print(" ".join(tokens))
