"""Writes and reads legacy (version 2) profile files with pikepdf, a PDF library other than ours.

A legacy profile keeps its content as numbered settings: the catalog's "TOLK:Ostrivo" holds
"JobProfile2" (Type /JobProfile, Creator /Varlune, "Version" a real such as 2.015 for 2.15,
"Info" with "Name", "LastChanged" and "LastChanged2", and "Data"), whose "Data" maps the decimal
text of each setting id to a string. An ICC profile named by setting N has its description as
the string under N and its data as a stream under N + 20; a list setting (36101, the embedded
action lists) is an array of streams.

make OUT JSON       writes a profile file; JSON (its text, or @PATH of a file holding it) is an
                    object with
                      "version"   the stored version as decimal text ("2.015"); default "2.015"
                      "name"      Info "Name"; default OUT's stem
                      "changed"   Info "LastChanged" and "LastChanged2"; default
                                  "D:20240102030405Z"
                      "settings"  id -> string value, or a tagged value [kind, content] to
                                  store another kind: int, real, name, bytes (hexadecimal),
                                  array or dict of tagged values, null (inside arrays), stream (hexadecimal
                                  data, or [data, filter name] to store data as encoded by
                                  that filter, unchecked)
                      "icc"       id -> [description, path of an ICC file]: the description
                                  under id and the file's bytes as a stream under id + 20
                      "lists"     id -> list of paths: an array of streams holding the files'
                                  bytes (an entry [kind, content] is stored as that tagged
                                  value instead)
                      "info"      further Info entries: key -> string or tagged value
                      "infoobject" a tagged value stored as "Info" instead of the dictionary
                                  (["null", null] leaves "Info" out)
                      "damaged"   ids of indirect settings whose object, once written, has its
                                  first dictionary key turned into a string of the same length
                                  (the cross-reference table stays right, so the damage shows
                                  only when that object is loaded)
settings FILE       prints one JSON object: "version" (the stored number), "changed" and
                    "changed2" (the Info dates, null when absent) and "data": id -> the string's
                    text, or [kind, content] for any other kind (stream: the MD5 digest of the
                    decoded data; array: its entries so tagged)
lines FILE          the settings of "data" one a line in id order: id, a tab and the value as
                    settings gives it (a string's text as it is, any other value as JSON)
pair OUT JSON...    writes one profile file per JSON argument, named OUT-0.vpp, OUT-1.vpp ...
"""
import decimal
import hashlib
import json
import os
import sys

import pikepdf


def load(text):
    if text.startswith("@"):
        with open(text[1:], encoding="utf-8") as handle:
            return json.load(handle)
    return json.loads(text)


def build(pdf, spec):
    if isinstance(spec, str):
        return pikepdf.String(spec)
    kind, content = spec
    if kind == "string":
        return pikepdf.String(content)
    if kind == "int":
        return int(content)
    if kind == "real":
        return decimal.Decimal(str(content))
    if kind == "name":
        return pikepdf.Name("/" + content)
    if kind == "bytes":
        return pikepdf.String(bytes.fromhex(content))
    if kind == "array":
        return pikepdf.Array([build(pdf, v) for v in content])
    if kind == "dict":
        return pikepdf.Dictionary({"/" + k: build(pdf, v) for k, v in content.items()})
    if kind == "null":
        return None
    if kind == "stream":
        if isinstance(content, list):
            stream = pikepdf.Stream(pdf, bytes.fromhex(content[0]))
            stream.Filter = pikepdf.Name("/" + content[1])
            return pdf.make_indirect(stream)
        return pdf.make_indirect(pikepdf.Stream(pdf, bytes.fromhex(content)))
    raise SystemExit("unknown kind " + kind)


def file_stream(pdf, path):
    with open(path, "rb") as handle:
        return pikepdf.Stream(pdf, handle.read())


def make(out, spec):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(500, 500))
    name = spec.get("name", os.path.splitext(os.path.basename(out))[0])
    changed = spec.get("changed", "D:20240102030405Z")
    info = pdf.make_indirect(pikepdf.Dictionary(
        Name=pikepdf.String(name), LastChanged=pikepdf.String(changed),
        LastChanged2=pikepdf.String(changed)))
    for key, content in spec.get("info", {}).items():
        info[pikepdf.Name("/" + key)] = build(pdf, content)
    data = pdf.make_indirect(pikepdf.Dictionary())
    for key, content in spec.get("settings", {}).items():
        data[pikepdf.Name("/" + key)] = build(pdf, content)
    for key, (description, path) in spec.get("icc", {}).items():
        data[pikepdf.Name("/" + key)] = pikepdf.String(description)
        data[pikepdf.Name("/%d" % (int(key) + 20))] = pdf.make_indirect(file_stream(pdf, path))
    for key, entries in spec.get("lists", {}).items():
        array = pikepdf.Array()
        for entry in entries:
            if isinstance(entry, str):
                array.append(pdf.make_indirect(file_stream(pdf, entry)))
            else:
                array.append(build(pdf, entry))
        data[pikepdf.Name("/" + key)] = pdf.make_indirect(array)
    prof = pikepdf.Dictionary(
        Type=pikepdf.Name.JobProfile, Creator=pikepdf.Name.Varlune,
        Version=decimal.Decimal(spec.get("version", "2.015")), IDWithinDatabase=0,
        Info=info, Data=data)
    if "infoobject" in spec:
        replaced = build(pdf, spec["infoobject"])
        if replaced is None:
            del prof["/Info"]
        else:
            prof.Info = replaced
    pdf.Root[pikepdf.Name("/TOLK:Ostrivo")] = pdf.make_indirect(
        pikepdf.Dictionary(JobProfile2=pdf.make_indirect(prof)))
    pdf.save(out, static_id=True)
    if spec.get("damaged"):
        damage(out, spec["damaged"])


def damage(path, keys):
    with pikepdf.open(path) as pdf:
        data = pdf.Root["/TOLK:Ostrivo"].JobProfile2.Data
        numbers = [data[pikepdf.Name("/" + key)].objgen[0] for key in keys]
    with open(path, "rb") as handle:
        data = bytearray(handle.read())
    for number in numbers:
        start = data.find(b"\n%d 0 obj\n<<" % number)
        if start < 0:
            raise SystemExit("object %d not found" % number)
        key = data.index(b"/", start + 1)
        end = key + 1
        while chr(data[end]).isalnum():
            end += 1
        if end - key < 3:
            raise SystemExit("key of object %d too short" % number)
        data[key:end] = b"(" + bytes(data[key + 1:end - 1]) + b")"
    with open(path, "wb") as handle:
        handle.write(bytes(data))


def tagged(obj):
    if isinstance(obj, pikepdf.String):
        return str(obj)
    if isinstance(obj, bool):
        return ["bool", obj]
    if isinstance(obj, int):
        return ["int", obj]
    if isinstance(obj, pikepdf.Stream):
        return ["stream", hashlib.md5(obj.read_bytes()).hexdigest()]
    if isinstance(obj, pikepdf.Dictionary):
        return ["dict", {str(k)[1:]: tagged(v) for k, v in obj.items()}]
    if isinstance(obj, pikepdf.Array):
        return ["array", [tagged(v) for v in obj]]
    if isinstance(obj, pikepdf.Name):
        return ["name", str(obj)[1:]]
    if obj is None:
        return ["null", None]
    return ["real", float(obj)]


def read(path):
    with pikepdf.open(path) as pdf:
        container = pdf.Root["/TOLK:Ostrivo"]
        prof = None
        for key in ("/JobProfile2", "/JobProfile", "/JobProfile3", "/JobProfile4"):
            if key in container:
                prof = container[key]
                break
        if prof is None:
            raise SystemExit("no profile")
        info = prof.get("/Info", pikepdf.Dictionary())
        result = {
            "version": float(prof.Version),
            "changed": str(info["/LastChanged"]) if "/LastChanged" in info else None,
            "changed2": str(info["/LastChanged2"]) if "/LastChanged2" in info else None,
            "data": {str(k)[1:]: tagged(v) for k, v in prof.Data.items()},
        }
    return result


def settings(path):
    print(json.dumps(read(path), sort_keys=True, ensure_ascii=False))


def lines(path):
    data = read(path)["data"]
    for key in sorted(data, key=lambda k: (len(k), k)):
        content = data[key]
        text = content if isinstance(content, str) else json.dumps(content, sort_keys=True)
        print("%s\t%s" % (key, text))


def main(args):
    if len(args) == 3 and args[0] == "make":
        make(args[1], load(args[2]))
    elif len(args) == 2 and args[0] == "settings":
        settings(args[1])
    elif len(args) == 2 and args[0] == "lines":
        lines(args[1])
    elif len(args) >= 3 and args[0] == "pair":
        for i, text in enumerate(args[2:]):
            make("%s-%d.vpp" % (args[1], i), load(text))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
