#!/usr/bin/env python3
"""Reads and patches the action-list dictionary of an action-list file through qpdf's JSON, so
that the tests judge our files with an independent reader.

  action_list_json.py show FILE
      prints one JSON object: the catalog path ("family", "database", "next_id", "list_count"),
      the list's keys, "data_count", and for each of Elm, Epw, Eal, Emd5 its value (number) or
      its stream data in hex, with "<key>_filters" for streams.
  action_list_json.py set-streams FILE OUT KEY=HEXFILE ...
      writes OUT with the named streams of the list replaced by the bytes of the files.
"""

import base64
import json
import subprocess
import sys


def load(path):
    out = subprocess.run(["qpdf", "--json=2", "--json-stream-data=inline", path],
                         check=False, capture_output=True)
    if out.returncode not in (0, 3):
        sys.exit("qpdf failed: " + out.stderr.decode())
    return json.loads(out.stdout)["qpdf"][1]


def resolve(objects, value):
    while isinstance(value, str) and value.endswith(" R"):
        entry = objects["obj:" + value]
        value = entry.get("value", entry)
    return value


def list_ref(objects):
    root = resolve(objects, objects["trailer"]["value"]["/Root"])
    family = resolve(objects, root["/TOLK:Ostrivo"])
    database = resolve(objects, family["/Varlune"])
    lists = resolve(objects, database["/ActionListDatabase"])
    return root, family, database, lists


def show(path):
    objects = load(path)
    root, family, database, lists = list_ref(objects)
    result = {
        "family_indirect": isinstance(root["/TOLK:Ostrivo"], str),
        "database_indirect": isinstance(family["/Varlune"], str),
        "database_keys": sorted(database.keys()),
        "next_id": database.get("/NextIDWithinDatabase"),
        "list_count": len(lists),
    }
    the_list = resolve(objects, lists[0])
    result["list_keys"] = sorted(the_list.keys())
    info = resolve(objects, the_list.get("/Info", {}))
    result["info_keys"] = sorted(info.keys()) if isinstance(info, dict) else []
    result["password"] = info.get("/Password") if isinstance(info, dict) else None
    result["data_count"] = len(resolve(objects, the_list.get("/Data", [])))
    for key in ("/Elm", "/Epw", "/Eal", "/Emd5", "/Erl"):
        if key not in the_list:
            continue
        value = resolve(objects, the_list[key])
        if isinstance(value, dict) and "stream" in value:
            stream = value["stream"]
            result[key[1:]] = base64.b64decode(stream["data"]).hex()
            result[key[1:] + "_filters"] = "/Filter" in stream["dict"]
        else:
            result[key[1:]] = value
    print(json.dumps(result))


def set_streams(path, out, pairs):
    objects = load(path)
    _, _, _, lists = list_ref(objects)
    the_list = resolve(objects, lists[0])
    update = {"qpdf": [{"jsonversion": 2, "pushedinheritedpageresources": False,
                        "calledgetallpages": False, "maxobjectid": 0}, {}]}
    for pair in pairs:
        key, hexfile = pair.split("=", 1)
        ref = the_list["/" + key]
        with open(hexfile, "rb") as data:
            raw = data.read()
        entry = objects["obj:" + ref]
        update["qpdf"][1]["obj:" + ref] = {
            "stream": {"dict": entry["stream"]["dict"], "data": base64.b64encode(raw).decode()}}
    with open(out + ".json", "w") as patch:
        json.dump(update, patch)
    subprocess.run(["qpdf", path, out, "--update-from-json=" + out + ".json"], check=True)


if __name__ == "__main__":
    if sys.argv[1] == "show":
        show(sys.argv[2])
    elif sys.argv[1] == "set-streams":
        set_streams(sys.argv[2], sys.argv[3], sys.argv[4:])
    else:
        sys.exit("unknown command")
