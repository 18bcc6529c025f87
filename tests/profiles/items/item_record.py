"""Reads and writes profile item records with pikepdf, a PDF library other than ours.

dump FILE           prints the catalog's "Rec" dictionary, one entry a line in key order:
                    key, kind and the value as JSON, separated by tabs
dumps FILE...       dump of each file after a line "== FILE" (one interpreter for many files)
make OUT JSON       writes a one-page-less PDF whose catalog's "Rec" is the record JSON gives
shape FILE          prints every object reached from the catalog's "Rec", one a line: its path
                    (keys and array indexes joined by "/"), its kind, 1 when it is an
                    indirect object and else 0, and its object number (0 for a direct one)
makeprofile OUT JSON
                    writes a version-3 profile file named after OUT's stem: JSON maps each category
                    to the list of its item records (entries as make takes them); every such
                    category is switched on
profile FILE        prints every item record of every category of the file's profile as JSON:
                    category -> list of records as dump shows them
profiles FILE...    a JSON list holding what profile prints for each file, in order (one
                    interpreter for many files)
actions FILE        prints the item records of the action list in the file's action-list
                    database, one a line, as JSON: key -> [kind, value] as dump shows them
iccstreams FILE     prints the object number of every ICC profile stream in the item records of
                    the file's profile as JSON: path (category, item index, then the keys and
                    array indexes down to the "ICCProfile" entry, joined by "/") -> number

Kinds: bool, int, real, string (decoded text), name (without the slash), null, array, dict
(entries as for the record) and stream (the MD5 digest of the decoded data). make and
makeprofile also take bytes (hexadecimal) and indirect (a dictionary stored as an indirect object).
"""
import decimal
import hashlib
import json
import os
import sys

import pikepdf


def value(obj):
    if isinstance(obj, bool):
        return ["bool", obj]
    if isinstance(obj, int):
        return ["int", obj]
    if isinstance(obj, pikepdf.Stream):
        return ["stream", hashlib.md5(obj.read_bytes()).hexdigest()]
    if isinstance(obj, pikepdf.Dictionary):
        return ["dict", record(obj)]
    if isinstance(obj, pikepdf.Array):
        return ["array", [value(v) for v in obj]]
    if isinstance(obj, pikepdf.Name):
        return ["name", str(obj)[1:]]
    if isinstance(obj, pikepdf.String):
        return ["string", str(obj)]
    if obj is None:
        return ["null", None]
    try:
        return ["real", float(obj)]
    except (TypeError, ValueError):
        return ["other", repr(obj)]


def record(dictionary):
    return {str(k)[1:]: value(v) for k, v in dictionary.items()}


def build(pdf, spec):
    kind, content = spec
    if kind == "bool":
        return bool(content)
    if kind == "int":
        return int(content)
    if kind == "real":
        return float(content)
    if kind == "string":
        return pikepdf.String(content)
    if kind == "bytes":
        return pikepdf.String(bytes.fromhex(content))
    if kind == "name":
        return pikepdf.Name("/" + content)
    if kind == "dict":
        return pikepdf.Dictionary({"/" + k: build(pdf, v) for k, v in content.items()})
    if kind == "array":
        return pikepdf.Array([build(pdf, v) for v in content])
    if kind == "indirect":
        return pdf.make_indirect(build(pdf, ["dict", content]))
    raise SystemExit("unknown kind " + kind)


def dump(path):
    with pikepdf.open(path) as pdf:
        entries = record(pdf.Root.Rec)
        for key in sorted(entries, key=lambda k: (len(k), k)):
            kind, content = entries[key]
            print("%s\t%s\t%s" % (key, kind, json.dumps(content, sort_keys=True, ensure_ascii=False)))


def shape(path):
    def walk(prefix, obj):
        indirect = 1 if getattr(obj, "is_indirect", False) else 0
        number = obj.objgen[0] if indirect else 0
        kind = value(obj)[0]
        print("%s\t%s\t%d\t%d" % (prefix, kind, indirect, number))
        if isinstance(obj, pikepdf.Stream):
            return
        if isinstance(obj, pikepdf.Dictionary):
            for k, v in obj.items():
                walk(prefix + "/" + str(k)[1:], v)
        elif isinstance(obj, pikepdf.Array):
            for i, v in enumerate(obj):
                walk(prefix + "/" + str(i), v)

    with pikepdf.open(path) as pdf:
        for k, v in pdf.Root.Rec.items():
            walk(str(k)[1:], v)


def make(out, text):
    pdf = pikepdf.new()
    entries = json.loads(text)
    rec = pikepdf.Dictionary({"/" + k: build(pdf, v) for k, v in entries.items()})
    pdf.Root.Rec = pdf.make_indirect(rec)
    pdf.save(out)


def make_profile(out, text):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(500, 500))
    name = os.path.splitext(os.path.basename(out))[0]
    info = pdf.make_indirect(pikepdf.Dictionary(
        Name=pikepdf.String(name), LastChanged=pikepdf.String("D:20240102030405Z")))
    data = pdf.make_indirect(pikepdf.Dictionary())
    for category, records in json.loads(text).items():
        items = pikepdf.Array([build(pdf, ["dict", r]) for r in records])
        data[pikepdf.Name("/" + category)] = pikepdf.Dictionary(
            On=pikepdf.String("1"), Items=items)
    prof = pikepdf.Dictionary(
        Type=pikepdf.Name.JobProfile, Creator=pikepdf.Name.Varlune,
        Version=decimal.Decimal("3.00004"), Info=info, Data=data)
    pdf.Root[pikepdf.Name("/TOLK:Ostrivo")] = pdf.make_indirect(
        pikepdf.Dictionary(JobProfile3=pdf.make_indirect(prof)))
    pdf.save(out, static_id=True)


def job_profile(pdf):
    container = pdf.Root["/TOLK:Ostrivo"]
    for key in ("/JobProfile4", "/JobProfile3", "/JobProfile2", "/JobProfile"):
        if key in container:
            return container[key]
    return None


def icc_streams(path):
    found = {}

    def walk(prefix, obj):
        if isinstance(obj, pikepdf.Dictionary):
            for k, v in obj.items():
                name = str(k)[1:]
                if name == "ICCProfile" and isinstance(v, pikepdf.Stream):
                    found[prefix + "/" + name] = v.objgen[0]
                else:
                    walk(prefix + "/" + name, v)
        elif isinstance(obj, pikepdf.Array):
            for i, v in enumerate(obj):
                walk(prefix + "/" + str(i), v)

    with pikepdf.open(path) as pdf:
        for category, content in job_profile(pdf).Data.items():
            items = content.get("/Items") if isinstance(content, pikepdf.Dictionary) else None
            if isinstance(items, pikepdf.Array):
                for i, item in enumerate(items):
                    walk(str(category)[1:] + "/" + str(i), item)
    print(json.dumps(found, sort_keys=True))


def profile(path):
    print(json.dumps(profile_records(path), sort_keys=True))


def profile_records(path):
    with pikepdf.open(path) as pdf:
        prof = job_profile(pdf)
        result = {}
        for category, content in prof.Data.items():
            items = content.get("/Items") if isinstance(content, pikepdf.Dictionary) else None
            if isinstance(items, pikepdf.Array):
                result[str(category)[1:]] = [
                    record(item) for item in items if isinstance(item, pikepdf.Dictionary)
                ]
        return result


def actions(path):
    with pikepdf.open(path) as pdf:
        lists = pdf.Root["/TOLK:Ostrivo"].Varlune.ActionListDatabase
        for item in lists[0].Data:
            print(json.dumps(record(item), sort_keys=True, ensure_ascii=False))


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "dump":
        dump(sys.argv[2])
    elif command == "dumps":
        for path in sys.argv[2:]:
            print("== " + path)
            dump(path)
    elif command == "make":
        make(sys.argv[2], sys.argv[3])
    elif command == "shape":
        shape(sys.argv[2])
    elif command == "makeprofile":
        make_profile(sys.argv[2], sys.argv[3])
    elif command == "profile":
        profile(sys.argv[2])
    elif command == "profiles":
        print(json.dumps([profile_records(path) for path in sys.argv[2:]], sort_keys=True))
    elif command == "actions":
        actions(sys.argv[2])
    elif command == "iccstreams":
        icc_streams(sys.argv[2])
    else:
        raise SystemExit(__doc__)
