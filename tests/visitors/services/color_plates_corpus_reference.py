#!/usr/bin/python3
"""The plates Ghostscript's tiffsep device inks on the pages of PDF files that use Separation,
DeviceN or Indexed spaces.

Usage: color_plates_corpus_reference.py --scan LIST PAGES
       color_plates_corpus_reference.py FILE PAGE...

With --scan, pikepdf scans the resources of each page of the files LIST names (one path a line):
colour spaces, images, shadings, patterns, the forms, patterns, soft masks and Type 3 fonts they
hold, recursively, and the annotations' normal appearances. For the first PAGES pages of a file
that use a Separation, DeviceN or Indexed space it prints

    path<TAB>page index<TAB>family<TAB>family...

with the families found on the page ("Separation:Gold", "DeviceN:Cyan,Spot", "Indexed",
"ICCBased:3", "DeviceRGB", ...). Files pikepdf cannot open print nothing.

Otherwise each page given (index from 0) of FILE is rendered by its own `gs -sDEVICE=tiffsep -r36`
run (at most a minute), and prints "page index<TAB>plate,plate,...": the plates whose TIFF has a
pixel below 255 (ink), sorted, or "FAIL" when Ghostscript gives no picture of the page."""
import glob
import os
import re
import subprocess
import sys
import tempfile

import pikepdf
from PIL import Image




def values(dictionary):
    if not isinstance(dictionary, (pikepdf.Dictionary, pikepdf.Stream, dict)):
        return []
    return [dictionary[key] for key in dictionary.keys()]


def name_text(obj):
    try:
        return str(obj)[1:] if str(obj).startswith("/") else str(obj)
    except Exception:
        return "?"


def describe_space(space, found, depth=0):
    """Adds the families of the space (and of its bases and alternates) to found."""
    if depth > 8:
        return
    try:
        if isinstance(space, pikepdf.Name):
            found.add(name_text(space))
            return
        if isinstance(space, pikepdf.Array) and len(space) > 0:
            family = str(space[0])
            if family == "/Separation" and len(space) > 1:
                found.add("Separation:" + name_text(space[1]))
                if len(space) > 2:
                    describe_space(space[2], found, depth + 1)
            elif family == "/DeviceN" and len(space) > 1:
                found.add("DeviceN:" + ",".join(name_text(n) for n in space[1]))
                if len(space) > 2:
                    describe_space(space[2], found, depth + 1)
            elif family in ("/Indexed", "/I") and len(space) > 1:
                found.add("Indexed")
                describe_space(space[1], found, depth + 1)
            elif family == "/ICCBased" and len(space) > 1:
                found.add("ICCBased:%d" % int(space[1].get("/N", 0)))
            elif family == "/Pattern":
                found.add("Pattern")
                if len(space) > 1:
                    describe_space(space[1], found, depth + 1)
            else:
                found.add(family[1:])
    except Exception:
        found.add("?")


def scan_resources(resources, found, seen, depth=0):
    if depth > 12 or not isinstance(resources, pikepdf.Dictionary):
        return
    key = resources.objgen if resources.is_indirect else None
    if key is not None:
        if key in seen:
            return
        seen.add(key)
    for space in values(resources.get("/ColorSpace", {})):
        describe_space(space, found)
    for shading in values(resources.get("/Shading", {})):
        if isinstance(shading, (pikepdf.Dictionary, pikepdf.Stream)) and "/ColorSpace" in shading:
            describe_space(shading.ColorSpace, found)
    for pattern in values(resources.get("/Pattern", {})):
        scan_object(pattern, found, seen, depth + 1)
    for xobject in values(resources.get("/XObject", {})):
        scan_object(xobject, found, seen, depth + 1)
    for font in values(resources.get("/Font", {})):
        if isinstance(font, pikepdf.Dictionary) and font.get("/Subtype") == pikepdf.Name.Type3:
            scan_resources(font.get("/Resources"), found, seen, depth + 1)


def scan_object(obj, found, seen, depth):
    if depth > 12 or not isinstance(obj, (pikepdf.Dictionary, pikepdf.Stream)):
        return
    if obj.is_indirect:
        if obj.objgen in seen:
            return
        seen.add(obj.objgen)
    if "/ColorSpace" in obj and obj.get("/Subtype") == pikepdf.Name.Image:
        describe_space(obj.ColorSpace, found)
    if "/Shading" in obj:
        shading = obj.Shading
        if isinstance(shading, (pikepdf.Dictionary, pikepdf.Stream)) and "/ColorSpace" in shading:
            describe_space(shading.ColorSpace, found)
    if "/Resources" in obj:
        scan_resources(obj.Resources, found, seen, depth + 1)
    if "/SMask" in obj:
        scan_object(obj.SMask, found, seen, depth + 1)


def page_spaces(page):
    found = set()
    seen = set()
    scan_resources(page.obj.get("/Resources"), found, seen)
    for annotation in page.obj.get("/Annots", []):
        if not isinstance(annotation, pikepdf.Dictionary):
            continue
        appearance = annotation.get("/AP", {}).get("/N")
        if isinstance(appearance, pikepdf.Stream):
            scan_object(appearance, found, seen, 1)
        elif isinstance(appearance, pikepdf.Dictionary):
            for state in values(appearance):
                scan_object(state, found, seen, 1)
    return found


def inked_plates(path, page, folder):
    """The plates gs inks on the page (index from 0), sorted; None when it gives no picture."""
    for f in glob.glob(os.path.join(folder, "*")):
        os.remove(f)
    subprocess.run(["timeout", "60", "gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER",
                    "-sDEVICE=tiffsep", "-r36", "-dFirstPage=%d" % (page + 1),
                    "-dLastPage=%d" % (page + 1), "-o", os.path.join(folder, "sep.tif"), path],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    if not os.path.exists(os.path.join(folder, "sep.tif")):
        return None
    names = []
    for f in glob.glob(glob.escape(os.path.join(folder, "sep(")) + "*).tif"):
        match = re.search(r"sep\((.*)\)\.tif$", f)
        with Image.open(f) as image:
            if image.getextrema()[0] < 255:
                names.append(match.group(1))
    return sorted(names)


def uses_special(found):
    return any(s.startswith(("Separation", "DeviceN", "Indexed")) for s in found)


def scan(listing, cap):
    with open(listing) as files:
        paths = [line.strip() for line in files if line.strip()]
    for path in paths:
        try:
            pdf = pikepdf.open(path)
        except Exception:
            continue
        with pdf:
            chosen = 0
            try:
                for index in range(len(pdf.pages)):
                    try:
                        found = page_spaces(pdf.pages[index])
                    except Exception:
                        continue
                    if uses_special(found):
                        print("%s\t%d\t%s" % (path, index, "\t".join(sorted(found))))
                        chosen += 1
                        if chosen == cap:
                            break
            except Exception:
                continue


def render(path, pages):
    with tempfile.TemporaryDirectory() as folder:
        for index in pages:
            plates = inked_plates(path, index, folder)
            print("%d\t%s" % (index, "FAIL" if plates is None else ",".join(plates)))


if __name__ == "__main__":
    if sys.argv[1] == "--scan":
        scan(sys.argv[2], int(sys.argv[3]))
    else:
        render(sys.argv[1], [int(page) for page in sys.argv[2:]])
