#!/usr/bin/env python3
"""Prints what the page and object check items report for a PDF file (argument 1), one line per
check that finds something: its visitor id and how many findings, as qpdf --json, pdfinfo -box
and pikepdf's content parser see the file.

Per item: text-type annotations (notes, markup, links) and other-type annotations (multimedia,
3D, trap network, printer marks, attachments, screens, watermarks, unknown subtypes), one each;
annotations that print; links leaving the document (URI, Launch, GoToR); left-edge binding;
pages differing in size from the first page (media boxes); layers; JavaScript of the document and
of annotations; documents with actions; documents with a form; pages with thumbnails;
bookmarks; article threads; unused named destinations; the objects inside marked content and the
marks of page contents; pages with /UserUnit.

Usage: page_object_probe.py FILE
"""
import json
import re
import subprocess
import sys

import pikepdf

FILE = sys.argv[1]
data = json.loads(subprocess.run(["qpdf", "--json", FILE], check=True,
                                 capture_output=True).stdout)
objects = {key[4:]: value.get("value") for key, value in data["qpdf"][1].items()
           if key.startswith("obj:")}


def resolve(value):
    while isinstance(value, str) and re.fullmatch(r"\d+ \d+ R", value):
        value = objects.get(value)
    return value


root = resolve(data["qpdf"][0]["trailer"]["/Root"]) if "trailer" in data["qpdf"][0] else None
if root is None:
    root = next(v for v in objects.values()
                if isinstance(v, dict) and v.get("/Type") == "/Catalog")
pages = [resolve(page["object"]) for page in data["pages"]]

TEXT = {"/Text", "/Link", "/FreeText", "/Stamp", "/Line", "/Square", "/Circle", "/StrikeOut",
        "/Highlight", "/Underline", "/Ink", "/Popup", "/Squiggly", "/Polygon", "/PolyLine",
        "/Caret", "/Redact"}
OTHER = {"/Movie", "/Sound", "/RichMedia", "/3D", "/Projection", "/TrapNet", "/PrinterMark",
         "/FileAttachment", "/Screen", "/Watermark"}
KNOWN = TEXT | OTHER | {"/Widget"}

annotations = [resolve(a) for page in pages for a in resolve(page.get("/Annots")) or []]
findings = {}


def add(visitor, count):
    if count:
        findings.setdefault(visitor, []).append(count)


subtypes = [a.get("/Subtype") for a in annotations]
add(2022, sum(s in TEXT for s in subtypes))
add(2022, sum(s in OTHER or s not in KNOWN for s in subtypes))
add(3180, sum(int(a.get("/F", 0)) & 4 != 0 for a in annotations))
add(3182, sum(a.get("/Subtype") == "/Link" and
              (resolve(a.get("/A")) or {}).get("/S") in ("/URI", "/Launch", "/GoToR")
              for a in annotations))
viewer = resolve(root.get("/ViewerPreferences")) or {}
add(3113, int(viewer.get("/Direction") != "/R2L"))


# The media boxes as pdfinfo gives them, inherited ones included.
info = subprocess.run(["pdfinfo", "-box", "-f", "1", "-l", str(len(pages)), FILE], check=True,
                      capture_output=True, text=True).stdout
boxes = [tuple(float(v) for v in m.group(1).split())
         for m in re.finditer(r"Page +\d+ MediaBox: +([-\d. ]+)", info)]
assert len(boxes) == len(pages)
sizes = [(abs(b[2] - b[0]), abs(b[3] - b[1])) for b in boxes]
add(1164, sum(abs(w - sizes[0][0]) > 1 or abs(h - sizes[0][1]) > 1 for w, h in sizes[1:]))


properties = resolve(root.get("/OCProperties")) or {}
layers = [resolve(layer) for layer in resolve(properties.get("/OCGs")) or []]
add(3244, int(len(layers) > 0))

names = resolve(root.get("/Names")) or {}


def javascript(annotation):
    actions = [resolve(annotation.get("/A"))]
    actions += [resolve(v) for v in (resolve(annotation.get("/AA")) or {}).values()]
    return any((a or {}).get("/S") == "/JavaScript" for a in actions)


add(3203, int("/JavaScript" in names) + sum(javascript(a) for a in annotations))
add(3211, int(any(isinstance(v, dict) and v.get("/S") in (
    "/GoTo", "/GoToR", "/GoToE", "/Launch", "/Thread", "/URI", "/Sound", "/Movie", "/Hide",
    "/Named", "/SubmitForm", "/ResetForm", "/ImportData", "/JavaScript", "/SetOCGState",
    "/Rendition", "/Trans", "/GoTo3DView") for v in objects.values()) or any(
        "/S" in (resolve(a.get("/A")) or {}) for a in annotations)))
add(3150, int("/AcroForm" in root))
add(3151, sum("/Thumb" in page for page in pages))
outlines = resolve(root.get("/Outlines")) or {}
add(3152, int("/First" in outlines))
add(3153, int(len(resolve(root.get("/Threads")) or []) > 0))


def destination_names():
    tree = resolve(names.get("/Dests")) or {}
    out, stack = [], [tree]
    while stack:
        node = resolve(stack.pop())
        pairs = resolve(node.get("/Names")) or []
        out += [pairs[i][2:] for i in range(0, len(pairs), 2)]
        stack += resolve(node.get("/Kids")) or []
    return out


used = set()
for value in objects.values():
    if isinstance(value, dict):
        for key in ("/Dest", "/D"):
            target = value.get(key)
            if isinstance(target, str) and target[:2] in ("u:", "b:"):
                used.add(target[2:])
            elif isinstance(target, str) and target.startswith("/"):
                used.add(target[1:])
add(3154, int(any(name not in used for name in destination_names())))

# Operators that make one content object each; a text object (BT to ET) is taken as one.
PAINTING = {"f", "F", "f*", "S", "s", "B", "B*", "b", "b*", "sh", "Do", "BT", "INLINE IMAGE"}
CLIPPING = {"W", "W*"}
PATH_ENDS = PAINTING - {"sh", "Do", "BT", "INLINE IMAGE"} | {"n"}
HAS_LAYERS = root is not None and "/OCProperties" in root


def in_marked_content(tags):
    # Marked content other than optional content; with no layers in the document, any.
    return bool(tags) if not HAS_LAYERS else any(tag != "OC" for tag in tags)


def marked(page):
    # The content objects inside marked content and the marks: a path painted, a clip that a
    # path ending sets (both for a clip that is also painted), an XObject, a shading, an inline
    # image or a text object inside a sequence is one object, the sequence itself none; a
    # sequence enclosing nothing is a mark, as are the points (MP, DP). An optional-content
    # mark is one only where what encloses it is marked content.
    count, clip = 0, False
    open_tags, captured = [], []

    def made(n):
        nonlocal count
        if open_tags and in_marked_content(open_tags):
            count += n
        captured[:] = [True] * len(captured)

    def mark(tag, enclosing):
        nonlocal count
        if tag != "OC" or in_marked_content(enclosing):
            count += 1

    for operands, op in pikepdf.parse_content_stream(page):
        op = str(op)
        if op in ("BDC", "BMC"):
            open_tags.append(str(operands[0])[1:])
            captured.append(False)
        elif op == "EMC":
            if open_tags:
                tag = open_tags.pop()
                if not captured.pop():
                    mark(tag, open_tags)
        elif op in ("MP", "DP"):
            mark(str(operands[0])[1:], open_tags)
            captured[:] = [True] * len(captured)
        elif op in CLIPPING:
            clip = True
        elif op in PATH_ENDS:
            made((op != "n") + clip)
            clip = False
        elif op in PAINTING:
            made(1)
    return count


with pikepdf.open(FILE) as pdf:
    add(3155, sum(marked(page) for page in pdf.pages))
add(3306, sum("/UserUnit" in page for page in pages))

for visitor in sorted(findings):
    for count in findings[visitor]:
        print(visitor, count)
