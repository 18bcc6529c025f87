#!/usr/bin/python3
"""What qpdf --json says about the page boxes, output intents or layers of PDF files, resolved
the way the inventories read them, one line per item, for the inventory tests to compare with;
and which pages the ink test can hold against Ghostscript.

  boxes FILE...    per page: "ArtBox BleedBox CropBox MediaBox TrimBox Rotate UserUnit", each box
                   "x0,y0,x1,y1" (lower corner first) or "-"; MediaBox, CropBox and Rotate are
                   looked up through /Parent
  intents FILE...  per output intent (the catalog's first, then each page's): "PAGE SERIAL S
                   FOUND MISSING DESCRIPTION", PAGE -1 for the catalog, S the subtype or "-",
                   FOUND and MISSING the entry labels as comma lists or "-", DESCRIPTION the
                   profile description exiftool reads from /DestOutputProfile or "-"
  layers FILE...   per layer of /OCGs: its /Name (UTF-8, "?" when it is no text string), then one
                   line "labels N" with the number of label strings in the default /Order
  plain FILE...    the indexes (from 0) of the pages without annotations, text or forms, read
                   with pikepdf: pages whose ink amounts do not hang on fonts or on how
                   annotations are drawn

Every file starts with "# FILE"; a file that cannot be read gives "error" alone. MODE may name
several modes joined by "+" ("intents+layers"): each file's answer then holds, per mode in that
order, a line "## MODE" and what the mode alone prints for the file; qpdf runs once per file for
them all.

Usage: qpdf_inventory_probe.py MODE FILE...
       qpdf_inventory_probe.py MODE --list LISTING   (the files named in LISTING, one a line)
"""
import json
import os
import subprocess
import sys
import tempfile

MAX_DEPTH = 64


def read(path):
    run = subprocess.run(["qpdf", "--json=2", path], capture_output=True, timeout=120)
    if run.returncode not in (0, 3):
        raise ValueError("qpdf failed")
    data = json.loads(run.stdout.decode("latin-1"))
    objects = data["qpdf"][1]
    pages = [entry["object"] for entry in data["pages"]]
    return objects, pages


# The last file read, with what reading it gave (its objects and pages, or the exception), for
# the modes that ask about the same file one after the other.
last_read = {}


def load(path):
    if path not in last_read:
        last_read.clear()
        try:
            last_read[path] = (read(path), None)
        except Exception as error:
            last_read[path] = (None, error)
    loaded, error = last_read[path]
    if error is not None:
        raise error
    return loaded


class Reader:
    def __init__(self, objects):
        self.objects = objects

    def resolve(self, value, depth=0):
        while isinstance(value, str) and value.endswith(" R") and depth < MAX_DEPTH:
            entry = self.objects.get("obj:" + value, {})
            value = entry.get("value", entry.get("stream", {}).get("dict"))
            depth += 1
        return value

    def dict_of(self, ref):
        value = self.resolve(ref)
        return value if isinstance(value, dict) else {}

    def inherited(self, page_ref, key):
        node, depth = self.dict_of(page_ref), 0
        while node and depth < MAX_DEPTH:
            if key in node:
                return self.resolve(node[key])
            node, depth = self.dict_of(node.get("/Parent")), depth + 1
        return None


def text(value):
    if isinstance(value, str) and value.startswith("u:"):
        return value[2:]
    if isinstance(value, str) and value.startswith("b:"):
        data = bytes.fromhex(value[2:])
        return data.decode("latin-1")
    return None


def number(value):
    return float(value) if isinstance(value, (int, float)) else None


def box_text(reader, value):
    value = reader.resolve(value)
    if not isinstance(value, list) or len(value) != 4:
        return "-"
    coords = [number(reader.resolve(v)) for v in value]
    if None in coords:
        return "-"
    x0, y0, x1, y1 = coords
    return "%g,%g,%g,%g" % (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))


def boxes(path):
    objects, pages = load(path)
    reader = Reader(objects)
    lines = []
    for page in pages:
        page_dict = reader.dict_of(page)
        entries = []
        for key in ("/ArtBox", "/BleedBox", "/CropBox", "/MediaBox", "/TrimBox"):
            if key in ("/CropBox", "/MediaBox"):
                entries.append(box_text(reader, reader.inherited(page, key)))
            else:
                entries.append(box_text(reader, page_dict.get(key)))
        rotate = number(reader.inherited(page, "/Rotate"))
        unit = number(reader.resolve(page_dict.get("/UserUnit")))
        entries.append("%d" % (rotate if rotate is not None else 0))
        entries.append("%g" % (unit if unit is not None else 1))
        lines.append(" ".join(entries))
    return lines


def description(path, reader, ref):
    if not (isinstance(ref, str) and ref.endswith(" R")):
        return "-"
    if "stream" not in reader.objects.get("obj:" + ref, {}):
        return "-"
    number_of = ref.split()[0]
    with tempfile.NamedTemporaryFile(suffix=".icc") as scratch:
        run = subprocess.run(["qpdf", "--show-object=" + number_of, "--filtered-stream-data",
                              path], capture_output=True, timeout=60)
        scratch.write(run.stdout)
        scratch.flush()
        run = subprocess.run(["exiftool", "-s3", "-ProfileDescription", scratch.name],
                             capture_output=True, timeout=60)
    found = run.stdout.decode("utf-8", "replace").strip()
    return found.replace(" ", "_") if found else "-"


def intent_lines(path, reader, array, page_index):
    lines = []
    array = reader.resolve(array)
    if not isinstance(array, list):
        return lines
    for serial, element in enumerate(array):
        intent = reader.resolve(element)
        if not isinstance(intent, dict):
            continue
        subtype = intent.get("/S")
        found, missing = [], []
        if not (isinstance(subtype, str) and subtype.startswith("/")):
            subtype = "-"
            missing.append("4309702")
        for key, label in (("/OutputCondition", "4309703"),
                           ("/OutputConditionIdentifier", "4309704"),
                           ("/RegistryName", "4309705"), ("/Info", "4309706")):
            value = reader.resolve(intent.get(key))
            if text(value) is not None or (key == "/OutputCondition" and
                                           isinstance(value, str) and value.startswith("/")):
                found.append(label)
            elif key == "/OutputConditionIdentifier":
                missing.append(label)
        profile = description(path, reader, intent.get("/DestOutputProfile"))
        if profile != "-":
            found.append("4309707")
        lines.append("%d %d %s %s %s %s" % (page_index, serial, subtype.lstrip("/") or "-",
                                             ",".join(found) or "-", ",".join(missing) or "-",
                                             profile))
    return lines


def intents(path):
    objects, pages = load(path)
    reader = Reader(objects)
    trailer = objects.get("trailer", {}).get("value", {})
    root = reader.dict_of(trailer.get("/Root"))
    lines = intent_lines(path, reader, root.get("/OutputIntents"), -1)
    for index, page in enumerate(pages):
        lines += intent_lines(path, reader, reader.dict_of(page).get("/OutputIntents"), index)
    return lines


def count_labels(reader, order, depth=0):
    order = reader.resolve(order)
    if not isinstance(order, list) or depth > MAX_DEPTH:
        return 0
    count = 0
    for index, element in enumerate(order):
        element = reader.resolve(element)
        if index == 0 and text(element) is not None:
            count += 1
        elif isinstance(element, list):
            count += count_labels(reader, element, depth + 1)
    return count


def layers(path):
    objects, _ = load(path)
    reader = Reader(objects)
    trailer = objects.get("trailer", {}).get("value", {})
    properties = reader.dict_of(reader.dict_of(trailer.get("/Root")).get("/OCProperties"))
    groups = reader.resolve(properties.get("/OCGs"))
    lines = []
    if isinstance(groups, list):
        for group in groups:
            name = text(reader.resolve(reader.dict_of(group).get("/Name")))
            lines.append(name if name is not None else "?")
    default = reader.dict_of(properties.get("/D"))
    top = reader.resolve(default.get("/Order"))
    # The top level of /Order carries no label of its own.
    labels = 0
    if isinstance(top, list):
        for element in top:
            labels += count_labels(reader, element)
    lines.append("labels %d" % labels)
    return lines


def plain(path):
    import pikepdf
    lines = []
    with pikepdf.open(path) as pdf:
        for index, page in enumerate(pdf.pages):
            if "/Annots" in page.obj:
                continue
            operators = set(str(op) for _, op in pikepdf.parse_content_stream(page))
            if not operators or "BT" in operators:
                continue
            resources = page.obj.get("/Resources", {})
            xobjects = resources.get("/XObject", {}) if resources is not None else {}
            if any(xobjects[key].get("/Subtype") != "/Image" for key in xobjects.keys()):
                continue
            lines.append(str(index))
    return lines


MODES = {"boxes": boxes, "intents": intents, "layers": layers, "plain": plain}

files = sys.argv[2:]
if files[:1] == ["--list"]:
    with open(files[1]) as listing:
        files = [line.rstrip("\n") for line in listing if line.rstrip("\n")]
modes = sys.argv[1].split("+")
ran_out = False
for file in files:
    print("# " + file)
    for mode in modes:
        if len(modes) > 1:
            print("## " + mode)
        try:
            for line in MODES[mode](file):
                print(line)
        except subprocess.TimeoutExpired:
            ran_out = True
            print("error")
        except Exception:
            print("error")
# A tool that ran out of time gives status 124, as timeout(1) does: an answer the reference cache
# does not keep, since on a busy machine the tool may finish on the next run.
sys.exit(124 if ran_out else 0)
