"""Reads and writes profile item records with pikepdf, a PDF library other than ours.

dump FILE           prints the catalog's "Rec" dictionary, one entry a line in key order:
                    key, kind and the value as JSON, separated by tabs
make OUT JSON       writes a one-page-less PDF whose catalog's "Rec" is the record JSON gives
profile FILE        prints every item record of every category of the file's profile as JSON:
                    category -> list of records as dump shows them

Kinds: bool, int, real, string (decoded text), name (without the slash), null, array, dict
(entries as for the record) and stream (the MD5 digest of the decoded data).
"""
import hashlib
import json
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
    raise SystemExit("unknown kind " + kind)


def dump(path):
    with pikepdf.open(path) as pdf:
        entries = record(pdf.Root.Rec)
        for key in sorted(entries, key=lambda k: (len(k), k)):
            kind, content = entries[key]
            print("%s\t%s\t%s" % (key, kind, json.dumps(content, sort_keys=True, ensure_ascii=False)))


def make(out, text):
    pdf = pikepdf.new()
    entries = json.loads(text)
    rec = pikepdf.Dictionary({"/" + k: build(pdf, v) for k, v in entries.items()})
    pdf.Root.Rec = pdf.make_indirect(rec)
    pdf.save(out)


def profile(path):
    with pikepdf.open(path) as pdf:
        container = pdf.Root["/TOLK:Ostrivo"]
        prof = None
        for key in ("/JobProfile4", "/JobProfile3", "/JobProfile2", "/JobProfile"):
            if key in container:
                prof = container[key]
                break
        result = {}
        for category, content in prof.Data.items():
            items = content.get("/Items") if isinstance(content, pikepdf.Dictionary) else None
            if isinstance(items, pikepdf.Array):
                result[str(category)[1:]] = [
                    record(item) for item in items if isinstance(item, pikepdf.Dictionary)
                ]
        print(json.dumps(result, sort_keys=True))


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "dump":
        dump(sys.argv[2])
    elif command == "make":
        make(sys.argv[2], sys.argv[3])
    elif command == "profile":
        profile(sys.argv[2])
    else:
        raise SystemExit(__doc__)
