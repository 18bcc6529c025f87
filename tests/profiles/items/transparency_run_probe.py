#!/usr/bin/env python3
"""Prints, as JSON, what the transparency, overprint, black-text, text-size, node-count and
empty-page checks of a profile find in a PDF (argument 1), read by tools other than ours:

from mutool trace (what MuPDF paints), per painted object (fill_path, stroke_path, fill_text,
stroke_text, fill_image, fill_shade, ...):
  "Transparent"           objects painted with an alpha below 1 or in a group blended other
                          than Normal, plus the pages whose /Group has /S /Transparency (qpdf)
  "TransparentSpot"       transparent objects painted in a Separation or DeviceN space
  "TransparentOverprint"  transparent objects painted with overprint on
  "TransparentSpotOverprint"  those of them painted in a Separation or DeviceN space
  "LongPaths"             paths of more than 1000 nodes (movetos, linetos and curvetos)
  "BlackTextNotOverprinting"  text filled in black (DeviceCMYK black 0.97 or more, DeviceGray
                          0.03 or less) with overprint off
  "SmallMultiPlateText"   text below 5 points whose colour uses two plates or more
  "ThinLines"             paths stroked with a line width below 0.14
  "PagesWithImages"       pages that paint an image
from qpdf --json:
  "NoBlendingSpace"       pages whose /Group has /S /Transparency and no /CS
  "PageGroupSpaces"       the /CS of each page group, "-" for none, in page order
  "OverprintStates"       the /op and /OP values of every ExtGState of the pages, as text
  "TransferFunctions"     ExtGStates of the pages with a /TR or /TR2 other than /Identity
  "SoftMasks"             dictionaries anywhere in the file (graphics states, images) whose
                          /SMask is not /None
from gs -sDEVICE=inkcov:
  "EmptyPages"            pages that put no ink on any plate
  "Pages"                 the number of pages

Usage: transparency_run_probe.py FILE [KEYS]
  KEYS, comma-separated, limits the answer to those keys; only the tools that answer them run,
  and the others only read the file through (mutool trace to nowhere, gs on its null device):
  the probe fails on a file any of them cannot read, as with every key.
"""
import json
import re
import subprocess
import sys

PAINTED = re.compile(r"^\s*<(fill|stroke)_(path|text|image|shade|image_mask)\b([^>]*)>")
GROUP = re.compile(r"^\s*<group\b([^>]*)>")
NODE = re.compile(r"^\s*<(moveto|lineto|curveto)\b")
ATTRIBUTE = re.compile(r'(\w+)="([^"]*)"')


def attributes(text):
    return dict(ATTRIBUTE.findall(text))


def trace_counts(path, counts):
    out = subprocess.run(["mutool", "trace", path], check=True, capture_output=True,
                         text=True).stdout
    blend_depth = []
    current = None
    nodes = 0
    image_pages = set()
    page = 0
    for line in out.splitlines():
        if line.startswith("<page "):
            page += 1
            continue
        if re.match(r"^\s*<fill_image\b", line):
            image_pages.add(page)
        group = GROUP.match(line)
        if group:
            blend_depth.append(attributes(group.group(1)).get("blendmode", "Normal") != "Normal")
            continue
        if line.strip() == "</group>":
            if blend_depth:
                blend_depth.pop()
            continue
        painted = PAINTED.match(line)
        if painted:
            current = (painted.group(1), painted.group(2), attributes(painted.group(3)))
            nodes = 0
            if line.rstrip().endswith("/>"):
                finish(current, nodes, any(blend_depth), counts)
                current = None
            continue
        if current is not None and "<span " in line:
            # The text size: the scale of the text rendering matrix.
            a, b, c, d = (float(v) for v in attributes(line).get("trm", "0 0 0 0").split())
            current[2]["size"] = str(abs(a * d - b * c) ** 0.5)
            continue
        if current is not None and NODE.match(line):
            nodes += 1
            continue
        if current is not None and re.match(r"^\s*</(fill|stroke)_", line):
            finish(current, nodes, any(blend_depth), counts)
            current = None
    counts["PagesWithImages"] = len(image_pages)


def finish(current, nodes, blended, counts):
    paint, kind, attrs = current
    alpha = float(attrs.get("alpha", "1"))
    transparent = alpha < 1 or blended
    space = attrs.get("colorspace", "")
    colour = [float(value) for value in attrs.get("color", "").split()]
    overprint = attrs.get("op", "0") == "1"
    if transparent:
        counts["Transparent"] += 1
        if space.startswith("Separation") or space.startswith("DeviceN"):
            counts["TransparentSpot"] += 1
        if overprint:
            counts["TransparentOverprint"] += 1
            if space.startswith("Separation") or space.startswith("DeviceN"):
                counts["TransparentSpotOverprint"] += 1
    if kind == "path" and nodes > 1000:
        counts["LongPaths"] += 1
    if kind == "path" and paint == "stroke" and float(attrs.get("linewidth", "1")) < 0.14:
        counts["ThinLines"] += 1
    if kind == "text" and paint == "fill":
        black = (space == "DeviceCMYK" and len(colour) == 4 and colour[3] >= 0.97) or (
            space == "DeviceGray" and len(colour) == 1 and colour[0] <= 0.03)
        if black and not overprint:
            counts["BlackTextNotOverprinting"] += 1
        size = float(attrs.get("size", "0"))
        if size < 5 and sum(1 for value in colour if value > 0) >= 2:
            counts["SmallMultiPlateText"] += 1


def qpdf_counts(path, counts):
    result = subprocess.run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf", path],
                            check=True, capture_output=True, timeout=60)
    data = json.loads(result.stdout)
    objects = data["qpdf"][1]

    def resolve(value):
        seen = 0
        while isinstance(value, str) and value.endswith(" R") and seen < 32:
            value = objects.get("obj:" + value, {}).get("value")
            seen += 1
        return value

    spaces = []
    states = []
    for page in data["pages"]:
        dictionary = resolve(page["object"])
        group = resolve(dictionary.get("/Group")) or {}
        if resolve(group.get("/S")) == "/Transparency":
            counts["Transparent"] += 1
            space = resolve(group.get("/CS"))
            if space is None:
                counts["NoBlendingSpace"] += 1
            spaces.append(space if isinstance(space, str) else "-" if space is None else "other")
        else:
            spaces.append("none")
        resources = resolve(dictionary.get("/Resources")) or {}
        for name, entry in sorted((resolve(resources.get("/ExtGState")) or {}).items()):
            entry = resolve(entry) or {}
            if any(key in entry and resolve(entry[key]) not in ("/Identity", "/Default")
                   for key in ("/TR", "/TR2")):
                counts["TransferFunctions"] += 1
            states.append("%s op %s OP %s" % (name, entry.get("/op", "-"), entry.get("/OP", "-")))
    counts["PageGroupSpaces"] = spaces

    def soft_masks(value, depth=0):
        if depth > 64:
            return 0
        if isinstance(value, list):
            return sum(soft_masks(item, depth + 1) for item in value)
        if not isinstance(value, dict):
            return 0
        if "dict" in value and "/SMask" not in value:
            return soft_masks(value["dict"], depth + 1)
        own = 1 if "/SMask" in value and value["/SMask"] != "/None" else 0
        return own + sum(soft_masks(item, depth + 1) for key, item in value.items()
                         if key != "/SMask")

    counts["SoftMasks"] = sum(soft_masks(entry.get("value", entry.get("stream")))
                              for entry in objects.values() if isinstance(entry, dict))
    counts["OverprintStates"] = states


def inkcov_counts(path, counts):
    out = subprocess.run(["gs", "-q", "-o", "-", "-sDEVICE=inkcov", path], check=True,
                         capture_output=True, text=True).stdout
    for line in out.splitlines():
        values = line.split()
        if len(values) >= 4:
            counts["Pages"] += 1
            if all(float(value) == 0 for value in values[:4]):
                counts["EmptyPages"] += 1


# The keys each tool answers ("Transparent" counts objects of the trace and page groups of qpdf).
TRACE_KEYS = {"Transparent", "TransparentSpot", "TransparentOverprint", "TransparentSpotOverprint",
              "LongPaths", "BlackTextNotOverprinting", "SmallMultiPlateText", "ThinLines",
              "PagesWithImages"}
QPDF_KEYS = {"Transparent", "NoBlendingSpace", "PageGroupSpaces", "OverprintStates",
             "TransferFunctions", "SoftMasks"}
INKCOV_KEYS = {"EmptyPages", "Pages"}


def main():
    path = sys.argv[1]
    counts = {key: 0 for key in ("Transparent", "TransparentSpot", "TransparentOverprint",
                                 "TransparentSpotOverprint", "LongPaths", "BlackTextNotOverprinting", "SmallMultiPlateText",
                                 "ThinLines", "PagesWithImages", "NoBlendingSpace", "EmptyPages", "Pages",
                                 "TransferFunctions", "SoftMasks")}
    keys = set(sys.argv[2].split(",")) if len(sys.argv) > 2 else TRACE_KEYS | QPDF_KEYS | INKCOV_KEYS
    if keys & TRACE_KEYS:
        trace_counts(path, counts)
    if keys & QPDF_KEYS:
        qpdf_counts(path, counts)
    if keys & INKCOV_KEYS:
        inkcov_counts(path, counts)
    if not keys & TRACE_KEYS:
        subprocess.run(["mutool", "trace", path], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE)
    if not keys & INKCOV_KEYS:
        subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=nullpage", path],
                       check=True, capture_output=True)
    print(json.dumps({key: value for key, value in counts.items() if key in keys},
                     sort_keys=True))


if __name__ == "__main__":
    try:
        main()
    except subprocess.TimeoutExpired:
        # Status 124, as timeout(1) gives: an answer the reference cache does not keep.
        sys.exit(124)
