#!/usr/bin/env python3
"""Prints, one line per page of FILE, what makes the page transparent as two independent tools
see it, as space-separated tokens in a fixed order ("-" for none):

from mutool trace (what MuPDF paints):
  alpha      an object is painted with an alpha below 1
  blend      a group is blended with a mode other than Normal
  softmask   a soft mask is applied (clip_mask)
  imagemask  an image is painted through a mask image (an image SMask here)
from qpdf --json (the page's objects):
  knockout   an ExtGState of the page's resources has TK false
  formgroup  a form XObject of the page's resources has a Group with /S /Transparency
  annotalpha an annotation has /CA or /ca below 1
  apgroup    an appearance stream under /N, /R or /D of an annotation has a Group
  pagegroup  the page's Group has /S /Transparency

Usage: transparency_probe.py FILE
"""
import json
import re
import subprocess
import sys

TRACE_ALPHA = re.compile(r'^\s*<(fill|stroke|clip_stroke)_\w+[^>]*\salpha="([^"]+)"')
TRACE_BLEND = re.compile(r'<group [^>]*blendmode="([^"]+)"')


def trace_tokens(path, number):
    out = subprocess.run(["mutool", "trace", path, str(number)], check=True,
                         capture_output=True, text=True).stdout
    tokens = set()
    for line in out.splitlines():
        match = TRACE_ALPHA.match(line)
        if match and float(match.group(2)) < 1:
            tokens.add("alpha")
        match = TRACE_BLEND.search(line)
        if match and match.group(1) != "Normal":
            tokens.add("blend")
        if "<clip_mask" in line:
            tokens.add("softmask")
        if "<clip_image_mask" in line:
            tokens.add("imagemask")
    return tokens


class Objects:
    def __init__(self, path):
        out = subprocess.run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf", path],
                             check=True, capture_output=True, text=True).stdout
        data = json.loads(out)
        self.pages = [page["object"] for page in data["pages"]]
        self.objects = data["qpdf"][1]

    def get(self, value):
        """The direct value of a reference, and a stream's dictionary."""
        if isinstance(value, str) and value.endswith(" R"):
            value = self.objects.get("obj:" + value, {})
            if "value" in value:
                value = value["value"]
            elif "stream" in value:
                value = value["stream"]["dict"]
        return value

    def entry(self, value, key):
        value = self.get(value)
        return self.get(value.get(key)) if isinstance(value, dict) else None

    def is_transparency_group(self, owner):
        group = self.entry(owner, "/Group")
        return isinstance(group, dict) and group.get("/S") == "/Transparency"


def qpdf_tokens(objects, page):
    tokens = set()
    resources = objects.entry(page, "/Resources") or {}
    for state in (objects.get(resources.get("/ExtGState")) or {}).values():
        if objects.entry(state, "/TK") is False:
            tokens.add("knockout")
    for xobject in (objects.get(resources.get("/XObject")) or {}).values():
        if objects.entry(xobject, "/Subtype") == "/Form" and \
                objects.is_transparency_group(xobject):
            tokens.add("formgroup")
    for annot in objects.entry(page, "/Annots") or []:
        for key in ("/CA", "/ca"):
            value = objects.entry(annot, key)
            if isinstance(value, (int, float)) and value < 1:
                tokens.add("annotalpha")
        appearances = objects.entry(annot, "/AP") or {}
        for key in ("/N", "/R", "/D"):
            if key not in appearances:
                continue
            value = appearances[key]
            streams = [value]
            direct = objects.get(value)
            if isinstance(direct, dict) and "/BBox" not in direct:
                streams = list(direct.values())
            if any(objects.is_transparency_group(s) or objects.entry(s, "/Group") is not None
                   for s in streams):
                tokens.add("apgroup")
    if objects.is_transparency_group(page):
        tokens.add("pagegroup")
    return tokens


ORDER = ["alpha", "blend", "softmask", "imagemask", "knockout", "formgroup", "annotalpha",
         "apgroup", "pagegroup"]


def main(path):
    objects = Objects(path)
    for number, page in enumerate(objects.pages, 1):
        tokens = trace_tokens(path, number) | qpdf_tokens(objects, page)
        print(" ".join(t for t in ORDER if t in tokens) or "-")


if __name__ == "__main__":
    main(sys.argv[1])
