"""Reads an upgraded profile file with pikepdf, a PDF library other than ours.

read FILE     prints lines of a name, a tab and a value (JSON unless a plain text):
              "container" (the catalog container's key holding the profile), "version" (the
              stored number), "keys" (the profile dictionary's keys), "info" (Info's entries as
              item_record.py tags values; null when Info is absent), "data" (the keys of
              "Data"), per category C "on.C" (its "On" text), "types.C" (the type ids, tag
              100000, of its item records in order) and "record.C.I.K" (entry K of record I as
              item_record.py tags it), and for category 113's list kind K "lists.K.count" and "lists.K" (the
              MD5 digests of the first 16 streams' decoded data, "other" for another kind)
read-with-settings FILE...
              per file a line "file", a tab and its path, the lines of read, a line "settings",
              a tab and the path, and the lines of legacy_profile.py lines FILE
model JSON    the categories a version-2 profile's switches turn on, in the upgrade's order,
              113 (by the action-list switch 1034) last: JSON maps switch ids to their texts
"""
import hashlib
import json
import os
import sys

import pikepdf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import item_record  # noqa: E402
import legacy_profile  # noqa: E402

ROWS = [
    (100, [1027, 1028, 1029, 1035]),
    (101, [1000, 1030, 1001, 1002]),
    (102, [1003, 1004, 1005, 1033]),
    (103, [1007, 1008, 1009, 1010, 1011, 1012, 1032]),
    (104, [1013]),
    (105, [1014]),
    (106, [1015, 1016, 1017, 1018]),
    (107, [1019]),
    (108, [1020]),
    (109, [1021, 1022, 1023, 1024]),
    (110, [1031]),
    (111, [1025]),
    (112, [1026]),
]


def to_int(text):
    """Leading blanks, an optional sign, then the leading digits; 0 without digits."""
    text = text.lstrip(" \t\r\n")
    sign = 1
    if text[:1] in ("+", "-"):
        sign = -1 if text[0] == "-" else 1
        text = text[1:]
    digits = ""
    for ch in text:
        if not ch.isdigit():
            break
        digits += ch
    return sign * int(digits) if digits else 0


def model(switches):
    on = [115, 114]
    for category, keys in ROWS:
        if any(to_int(switches.get(str(k), "")) != 0 for k in keys):
            on.append(category)
    if to_int(switches.get("1034", "")) != 0:
        on.append(113)
    return on


def dumps(value):
    return json.dumps(value, sort_keys=True, ensure_ascii=False)


def read(path):
    """Lines of a key, a tab and a value as JSON."""
    out = []
    with pikepdf.open(path) as pdf:
        container = pdf.Root["/TOLK:Ostrivo"]
        key = [k for k in container.keys() if str(k).startswith("/JobProfile")][0]
        prof = container[key]
        info = prof.get("/Info")
        out.append(("container", str(key)[1:]))
        out.append(("version", float(prof.Version)))
        out.append(("keys", sorted(str(k)[1:] for k in prof.keys())))
        out.append(("info", None if info is None else item_record.record(info)))
        out.append(("data", sorted((str(k)[1:] for k in prof.Data.keys()), key=lambda k: (len(k), k))))
        for k, category in prof.Data.items():
            name = str(k)[1:]
            if not isinstance(category, pikepdf.Dictionary):
                continue
            if "/On" in category:
                out.append(("on." + name, str(category.On)))
            records = [item_record.record(r) for r in category.get("/Items", [])]
            out.append(("types." + name, [r.get("100000", ["", None])[1] for r in records]))
            for i, r in enumerate(records):
                for entry in sorted(r, key=lambda k: (len(k), k)):
                    out.append(("record.%s.%d.%s" % (name, i, entry), r[entry]))
            if name == "113":
                for kind in ("0", "1", "2"):
                    if "/" + kind in category:
                        entries = category["/" + kind]
                        out.append(("lists.%s.count" % kind, len(entries)))
                        out.append(("lists." + kind, [
                            hashlib.md5(s.read_bytes()).hexdigest()
                            if isinstance(s, pikepdf.Stream) else "other"
                            for s in entries][:16]))
    for name, value in out:
        print("%s\t%s" % (name, value if isinstance(value, str) else dumps(value)))


def read_with_settings(paths):
    """Per file: a line "file", a tab and its path, the lines of read, a line "settings", a tab
    and the path, and the lines of legacy_profile.py lines."""
    for path in paths:
        print("file\t%s" % path)
        read(path)
        print("settings\t%s" % path)
        legacy_profile.lines(path)


def main(args):
    if len(args) == 2 and args[0] == "read":
        read(args[1])
    elif len(args) >= 2 and args[0] == "read-with-settings":
        read_with_settings(args[1:])
    elif len(args) == 2 and args[0] == "model":
        print(json.dumps(model(json.loads(args[1]))))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
