#!/usr/bin/env python3
"""Lists the ICC profiles a PDF's pages carry, as pikepdf reads them: each colour space of the
page resources and each image XObject's colour space, one line each: where it is ("space" or
"image"), its resource name, its family and, for an ICCBased one, its N and which of the given
profile files holds exactly its bytes ("gray", "rgb", "cmyk", else "other").

Usage: icc_tag_probe.py FILE GRAY_PROFILE RGB_PROFILE CMYK_PROFILE
"""
import sys

import pikepdf

profiles = {}
for kind, path in zip(("gray", "rgb", "cmyk"), sys.argv[2:5]):
    with open(path, "rb") as data:
        profiles[data.read()] = kind


def describe(space):
    if isinstance(space, pikepdf.Array) and len(space) > 1 and str(space[0]) == "/ICCBased":
        stream = space[1]
        return "ICCBased %d %s" % (int(stream.get("/N", 0)),
                                   profiles.get(stream.read_bytes(), "other"))
    return str(space[0] if isinstance(space, pikepdf.Array) else space).lstrip("/")


with pikepdf.open(sys.argv[1]) as pdf:
    for page in pdf.pages:
        resources = page.obj.get("/Resources", {})
        for name, space in sorted(resources.get("/ColorSpace", {}).items()):
            print("space %s %s" % (name, describe(space)))
        for name, image in sorted(resources.get("/XObject", {}).items()):
            if image.get("/Subtype") == "/Image":
                print("image %s %s" % (name, describe(image.get("/ColorSpace"))))
