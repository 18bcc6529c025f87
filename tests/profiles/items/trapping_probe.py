#!/usr/bin/env python3
"""Prints what qpdf and exiftool say of a document's trapping, on one line:

    info xmp separated trapnets shadings

info is the /Trapped value of the document information as qpdf --json shows it ("True",
"False", "Unknown", or "-" without one); xmp is exiftool's XMP-pdf:Trapped ("-" without one);
separated is the number of pages whose dictionary holds /SeparationInfo (qpdf --json);
trapnets the number of trap network annotations (pikepdf) that do not meet PDF/X-1a: the
document is trapped (/Trapped /True), the annotation has no font fauxing (absent or an empty
array) and the appearance its /AS names in /AP /N has /PCM /DeviceCMYK; shadings the number of
"sh" operators in the pages' contents (pikepdf).

Usage: trapping_probe.py FILE
"""
import json
import subprocess
import os
import sys

import pikepdf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import pikepdf_jbig2_limit  # noqa: E402,F401

path = sys.argv[1]
answer = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf",
                                    path], capture_output=True, text=True).stdout)
objects = answer["qpdf"][1]
trailer = objects.get("trailer", {}).get("value", {})


def value(ref):
    return objects.get("obj:" + ref, {}).get("value", {})


info = "-"
if "/Info" in trailer:
    trapped = value(trailer["/Info"]).get("/Trapped")
    if isinstance(trapped, str) and trapped.startswith("/"):
        info = trapped[1:]
separated = sum(1 for page in answer["pages"] if "/SeparationInfo" in value(page["object"]))
xmp = subprocess.run(["exiftool", "-s3", "-XMP-pdf:Trapped", path], capture_output=True,
                     text=True).stdout.strip() or "-"

def conforms(annotation):
    if info != "True":
        return False
    fauxing = annotation.get("/FontFauxing")
    if fauxing is not None and not (isinstance(fauxing, pikepdf.Array) and len(fauxing) == 0):
        return False
    try:
        stream = annotation.AP.N[str(annotation.AS)]
    except (AttributeError, KeyError, TypeError):
        return False
    return str(stream.stream_dict.get("/PCM")) == "/DeviceCMYK"


trapnets = 0
shadings = 0
with pikepdf.open(path) as pdf:
    for page in pdf.pages:
        shadings += sum(1 for _, operator in pikepdf.parse_content_stream(page)
                        if str(operator) == "sh")
        for annotation in page.obj.get("/Annots", []):
            if annotation.get("/Subtype") == pikepdf.Name.TrapNet and not conforms(annotation):
                trapnets += 1
print(info, xmp, separated, trapnets, shadings)
