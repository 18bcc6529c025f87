#!/usr/bin/env python3
"""Prints what Ghostscript's tiffsep device and pikepdf's content parse say of a document's
plates, ink coverage, spot colours and white objects, one fact a line:

    plates NAME,NAME,...     the plates tiffsep (72 dpi) inks on any page, in its file order
    tac PERCENT ...          per page the largest total area coverage of one pixel at 72 dpi:
                             the plates' ink amounts (255 - v) / 255 summed pixel by pixel
                             (numpy), in percent, rounded
    spot_trim N              painted objects whose fill or stroke colour space (Separation or
                             DeviceN) names a colorant other than the process names, All and
                             None, and that lie inside the trim box (else the media box) or
                             overlap it
    all_trim N               painted objects in a Separation of "All" inside or overlapping it
    uses NAME N              per colorant name, the painted objects whose space holds it
    suffix N                 painted objects whose space holds a colorant ending on a suffix of
                             the colour-book table other than "CV" (after a blank, "-", "_" or
                             a digit; case counts)
    white KIND PAINT N       paths or text whose fill or stroke paints white within 3 % in a
                             device space, a Separation or a DeviceN and overprints
                             (ExtGState /OP, /op)
    converted KIND PAINT N   the same in a CalRGB, CalGray, ICC-based or Lab space
    alternate NAME SPACE C1  per Separation space qpdf --json shows its alternate space and the
                             C1 of a type 2 tint transform ("-" for another function)

An object is one rectangle (re) painted, or one text showing (Tj). White is DeviceGray and RGB
values of at least 0.97, DeviceCMYK, DeviceN and Separation tints of at most 0.03, CalRGB,
CalGray and ICC-based values of at least 0.97 and Lab L* of at least 97 with a* and b* within 3.

With --plates only the plates and tac lines are printed, and then

    flagged N                the inked plates whose names end on a suffix of the table other
                             than "CV", by the rule above

Usage: spot_ink_white_probe.py [--plates] FILE
"""
import decimal
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

import numpy
import pikepdf
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import pikepdf_jbig2_limit  # noqa: E402,F401

CONVERTED = {"CalRGB", "CalGray", "ICCBased", "Lab"}
PROCESS = {"Cyan", "Magenta", "Yellow", "Black", "All", "None"}
SUFFIXES = ["CV", "CVC", "CVU", "CVS", "CVP", "C", "U", "M", "EC", "PC", "CP", "UP", "HC"]

plates_only = sys.argv[1] == "--plates"
path = sys.argv[-1]


def plates_and_coverage():
    names = []
    tac = []
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-r72", "-sDEVICE=tiffsep",
                        "-o", os.path.join(folder, "p%d.tif"), path], check=True,
                       stdout=subprocess.DEVNULL)
        page = 1
        while os.path.exists(os.path.join(folder, "p%d.tif" % page)):
            total = None
            for plate in sorted(glob.glob(os.path.join(folder, "p%d(*).tif" % page))):
                name = re.search(r"\((.*)\)\.tif$", plate).group(1)
                ink = (255 - numpy.asarray(Image.open(plate).convert("L"), dtype=float)) / 255
                if ink.max() > 0 and name not in names:
                    names.append(name)
                total = ink if total is None else total + ink
            tac.append(0 if total is None else int(round(total.max() * 100)))
            page += 1
    return names, tac


def colorants(space):
    if isinstance(space, pikepdf.Array) and len(space) > 1:
        kind = str(space[0])
        if kind == "/Separation":
            return [str(space[1])[1:]]
        if kind == "/DeviceN":
            return [str(n)[1:] for n in space[1]]
    return []


def kind_of(space):
    if isinstance(space, pikepdf.Name):
        return str(space)[1:]
    if isinstance(space, pikepdf.Array):
        return str(space[0])[1:]
    return "?"


def is_white(space, values):
    kind = kind_of(space)
    if not values:
        return False
    if kind in ("DeviceGray", "DeviceRGB", "CalRGB", "CalGray", "ICCBased"):
        return all(v >= 0.97 for v in values)
    if kind in ("DeviceCMYK", "Separation", "DeviceN"):
        return all(v <= 0.03 for v in values)
    if kind == "Lab":
        return values[0] >= 97 and abs(values[1]) <= 3 and abs(values[2]) <= 3
    return False


def bad_suffix(name):
    for suffix in SUFFIXES:
        if len(name) > len(suffix) and name.endswith(suffix) and \
                (name[-len(suffix) - 1] in " -_" or name[-len(suffix) - 1].isdigit()):
            if suffix == "CV":
                return False
            return True
    return False


def overlaps(box, rect):
    return rect[0] <= box[2] and rect[2] >= box[0] and rect[1] <= box[3] and rect[3] >= box[1]


if plates_only:
    names, tac = plates_and_coverage()
    print("plates " + ",".join(names))
    print("tac " + " ".join(str(v) for v in tac))
    print("flagged %d" % sum(1 for n in names if n not in PROCESS and bad_suffix(n)))
    sys.exit(0)

facts = {"spot_trim": 0, "all_trim": 0, "suffix": 0}
uses = {}
white = {}
pdf = pikepdf.open(path)
for page in pdf.pages:
    resources = page.obj.get("/Resources", pikepdf.Dictionary())
    spaces = resources.get("/ColorSpace", pikepdf.Dictionary())
    states = resources.get("/ExtGState", pikepdf.Dictionary())
    box = [float(v) for v in page.obj.get("/TrimBox", page.obj.MediaBox)]
    def resolve(name):
        if str(name) in ("/DeviceGray", "/DeviceRGB", "/DeviceCMYK"):
            return name
        return spaces[str(name)]

    gray = pikepdf.Name.DeviceGray
    state = {"fill": (gray, [0]), "stroke": (gray, [0]), "op": False, "OP": False, "w": 1}
    stack = []
    path_rect = None
    text_mode = 0
    text_at = (0, 0)

    def paint(kind, fill, stroke, rect):
        painted = []
        if fill:
            painted.append(("fill", state["fill"], state["op"]))
        if stroke:
            painted.append(("stroke", state["stroke"], state["OP"]))
        names = set()
        for part, (space, values), overprint in painted:
            names.update(colorants(space))
            if overprint and is_white(space, values):
                family = "converted" if kind_of(space) in CONVERTED else "white"
                white[(family, kind, part)] = white.get((family, kind, part), 0) + 1
        for name in names:
            uses[name] = uses.get(name, 0) + 1
        inside = overlaps(box, rect)
        if inside and any(n not in PROCESS for n in names):
            facts["spot_trim"] += 1
        if inside and "All" in names and any(kind_of(s) == "Separation"
                                             for _, (s, _v), _o in painted):
            facts["all_trim"] += 1
        if any(bad_suffix(n) for n in names if n not in PROCESS):
            facts["suffix"] += 1

    for operands, operator in pikepdf.parse_content_stream(page):
        op = str(operator)
        numbers = [float(v) for v in operands if isinstance(v, (int, float, decimal.Decimal))]
        if op == "q":
            stack.append(dict(state))
        elif op == "Q":
            state = stack.pop()
        elif op == "gs":
            extgstate = states[str(operands[0])]
            if "/OP" in extgstate:
                state["OP"] = bool(extgstate.OP)
                state["op"] = bool(extgstate.OP)
            if "/op" in extgstate:
                state["op"] = bool(extgstate.op)
        elif op == "w":
            state["w"] = numbers[0]
        elif op in ("g", "G"):
            state["fill" if op == "g" else "stroke"] = (pikepdf.Name.DeviceGray, numbers)
        elif op in ("rg", "RG"):
            state["fill" if op == "rg" else "stroke"] = (pikepdf.Name.DeviceRGB, numbers)
        elif op in ("k", "K"):
            state["fill" if op == "k" else "stroke"] = (pikepdf.Name.DeviceCMYK, numbers)
        elif op in ("cs", "CS"):
            state["fill" if op == "cs" else "stroke"] = (resolve(operands[0]), [])
        elif op in ("scn", "SCN", "sc", "SC"):
            part = "fill" if op in ("scn", "sc") else "stroke"
            state[part] = (state[part][0], numbers)
        elif op == "re":
            x, y, w, h = numbers
            path_rect = [x, y, x + w, y + h]
        elif op in ("f", "F", "f*", "S", "s", "B", "B*", "b", "b*"):
            stroke = op in ("S", "s", "B", "B*", "b", "b*")
            fill = op not in ("S", "s")
            rect = path_rect
            if stroke:
                half = state["w"] / 2
                rect = [rect[0] - half, rect[1] - half, rect[2] + half, rect[3] + half]
            paint("path", fill, stroke, rect)
            path_rect = None
        elif op == "Tr":
            text_mode = int(numbers[0])
        elif op == "Td":
            text_at = (numbers[0], numbers[1])
        elif op == "Tj":
            rect = [text_at[0], text_at[1], text_at[0] + 50, text_at[1] + 18]
            paint("text", text_mode in (0, 2), text_mode in (1, 2), rect)

def qpdf_alternates():
    answer = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", path],
                                       capture_output=True, text=True).stdout)
    objects = answer["qpdf"][1]

    def value(item):
        if isinstance(item, str) and item.endswith(" R"):
            return objects.get("obj:" + item, {}).get("value")
        return item

    found = {}

    def visit(item, depth=0):
        if depth > 20:
            return
        if isinstance(item, list):
            if len(item) == 4 and item[0] == "/Separation" and isinstance(item[1], str):
                function = value(item[3])
                if isinstance(function, dict) and "stream" in function:
                    function = function["stream"].get("dict", {})
                c1 = "-"
                if isinstance(function, dict) and function.get("/FunctionType") == 2:
                    c1 = ",".join("%g" % v for v in value(function.get("/C1", [])))
                alternate = value(item[2])
                kind = alternate[1:] if isinstance(alternate, str) else "?"
                found[item[1][1:]] = (kind, c1)
            for part in item:
                visit(part, depth + 1)
        elif isinstance(item, dict):
            for part in item.values():
                visit(part, depth + 1)

    for entry in objects.values():
        if isinstance(entry, dict) and "value" in entry:
            visit(entry["value"])
    return found


alternates = qpdf_alternates()
names, tac = plates_and_coverage()
print("plates " + ",".join(names))
print("tac " + " ".join(str(v) for v in tac))
for key in ("spot_trim", "all_trim", "suffix"):
    print("%s %d" % (key, facts[key]))
for name in sorted(uses):
    print("uses %s\t%d" % (name, uses[name]))
for family in ("white", "converted"):
    for kind in ("path", "text"):
        for part in ("fill", "stroke"):
            print("%s %s %s %d" % (family, kind, part, white.get((family, kind, part), 0)))
for name in sorted(alternates):
    print("alternate %s\t%s %s" % (name, alternates[name][0], alternates[name][1]))
