#!/usr/bin/env python3
"""Prints what independent tools say about a PDF (argument 1), one "name value" line each, for
the standards-items tests to explain their findings with:

intents: the document's output intents (qpdf --json)
metadata: 1 with an XMP metadata stream in the catalog (qpdf --json)
metadata-filtered: 1 when that stream has a /Filter (qpdf --json)
pdfaid: the pdfaid part and conformance, "-" without (exiftool)
pdfx: GTS_PDFXVersion of the XMP metadata or /Info, "-" without (exiftool)
version: the header's PDF version (exiftool)
unembedded: the fonts pdffonts lists as not embedded
no-unicode: the fonts pdffonts lists without a ToUnicode map
images: the images pdfimages -list lists
no-trim: the pages without a /TrimBox or /ArtBox (qpdf --json)
trapped: the /Info /Trapped value, "-" without (exiftool)
xmp-ids: 1 when the XMP metadata has xmpMM:DocumentID and xmpMM:InstanceID (exiftool)
info-title: 1 when /Info has a /Title (exiftool)
xmp-title: 1 when the XMP metadata has dc:title (exiftool)

Usage: standards_facts_probe.py FILE
"""
import json
import subprocess
import sys

FILE = sys.argv[1]


def run(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout


# The exiftool tags read, asked in one run: with -f exiftool prints a line for each tag in the
# order asked, "-" for one the file lacks (a start of exiftool per tag took most of the probe's
# time).
EXIF_TAGS = ("-XMP-pdfaid:Part", "-XMP-pdfaid:Conformance", "-XMP-pdfxid:GTS_PDFXVersion",
             "-PDF:GTS_PDFXVersion", "-XMP-xmpMM:DocumentID", "-XMP-xmpMM:InstanceID",
             "-PDF:PDFVersion", "-PDF:Trapped", "-PDF:Title", "-XMP-dc:Title")
EXIF_LINES = run("exiftool", "-s", "-s", "-s", "-f", *EXIF_TAGS, FILE).split("\n")
if len(EXIF_LINES) < len(EXIF_TAGS):
    sys.exit("exiftool printed %d lines for %d tags" % (len(EXIF_LINES), len(EXIF_TAGS)))
EXIF = {tag: line.strip() or "-" for tag, line in zip(EXIF_TAGS, EXIF_LINES)}


def exif(tag):
    return EXIF[tag]


objects = {}
qpdf = json.loads(run("qpdf", "--json=2", "--json-key=qpdf", "--decode-level=none", FILE))
for key, value in qpdf["qpdf"][1].items():
    objects[key] = value
trailer = objects.get("trailer", {}).get("value", {})


def resolve(ref):
    if isinstance(ref, str) and ref.endswith(" R"):
        entry = objects.get("obj:" + ref, {})
        return entry.get("value", entry.get("stream", {}).get("dict", {}))
    return ref


root = resolve(trailer.get("/Root"))
intents = resolve(root.get("/OutputIntents", [])) or []
metadata = root.get("/Metadata")
filtered = 0
if metadata:
    stream = objects.get("obj:" + metadata, {}).get("stream", {}).get("dict", {})
    filtered = 1 if "/Filter" in stream else 0

no_trim = 0
pages = []


def walk(node, depth=0):
    node = resolve(node)
    if depth > 64 or not isinstance(node, dict):
        return
    if node.get("/Type") == "/Pages":
        for kid in resolve(node.get("/Kids", [])) or []:
            walk(kid, depth + 1)
    else:
        pages.append(node)


walk(root.get("/Pages"))
for page in pages:
    if "/TrimBox" not in page and "/ArtBox" not in page:
        no_trim += 1

fonts = run("pdffonts", FILE).splitlines()[2:]
unembedded = sum(1 for line in fonts if line.split()[-5:-4] == ["no"])
no_unicode = sum(1 for line in fonts if line.split()[-3:-2] == ["no"])
images = len(run("pdfimages", "-list", FILE).splitlines()[2:])

part = exif("-XMP-pdfaid:Part")
conformance = exif("-XMP-pdfaid:Conformance")
pdfx = exif("-XMP-pdfxid:GTS_PDFXVersion")
if pdfx == "-":
    pdfx = exif("-PDF:GTS_PDFXVersion")
ids = exif("-XMP-xmpMM:DocumentID") != "-" and exif("-XMP-xmpMM:InstanceID") != "-"

print("intents", len(intents))
print("metadata", 1 if metadata else 0)
print("metadata-filtered", filtered)
print("pdfaid", part + conformance if part != "-" else "-")
print("pdfx", pdfx.replace(" ", "_"))
print("version", exif("-PDF:PDFVersion"))
print("unembedded", unembedded)
print("no-unicode", no_unicode)
print("images", images)
print("no-trim", no_trim)
print("trapped", exif("-PDF:Trapped"))
print("xmp-ids", 1 if ids else 0)
print("info-title", 1 if exif("-PDF:Title") != "-" else 0)
print("xmp-title", 1 if exif("-XMP-dc:Title") != "-" else 0)
