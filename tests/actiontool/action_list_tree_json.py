#!/usr/bin/env python3
"""Prints the action records and the groups of an action-list file as qpdf reads them, so that
the tests judge the tree an editor wrote with an independent reader.

  action_list_tree_json.py FILE
      "data" and the visitor id of each record of the list's "Data" array, in order; then
      "groups" and, for each record of its "Cosmetics" array, "position:member count".
  action_list_tree_json.py set-last-changed3 FILE OUT DATE
      writes OUT with the list's "LastChanged3" date replaced, as a program that knows no groups
      leaves it when it saves.
"""

import json
import subprocess
import sys


def load(path):
    out = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", path],
                         check=False, capture_output=True)
    if out.returncode not in (0, 3):
        sys.exit("qpdf failed: " + out.stderr.decode())
    return json.loads(out.stdout)["qpdf"][1]


def set_last_changed3(path, out, date):
    objects = load(path)
    update = {"qpdf": [{"jsonversion": 2, "pushedinheritedpageresources": False,
                        "calledgetallpages": False, "maxobjectid": 0}, {}]}
    for key, entry in objects.items():
        value = entry.get("value") if isinstance(entry, dict) else None
        if isinstance(value, dict) and "/LastChanged3" in value:
            value = dict(value)
            value["/LastChanged3"] = "u:D:" + date
            update["qpdf"][1][key] = {"value": value}
    with open(out + ".json", "w") as patch:
        json.dump(update, patch)
    subprocess.run(["qpdf", path, out, "--update-from-json=" + out + ".json"], check=True)


def main(path):
    objects = load(path)

    def resolve(value):
        while isinstance(value, str) and value.endswith(" R"):
            entry = objects["obj:" + value]
            value = entry.get("value", entry)
        return value

    lists = [resolve(v.get("value")) for v in objects.values()
             if isinstance(v, dict) and isinstance(v.get("value"), dict)
             and "/Data" in v["value"]]
    for the_list in lists:
        data = [resolve(r) for r in resolve(the_list["/Data"])]
        print("data", *[r.get("/100000") for r in data])
        groups = [resolve(r) for r in resolve(the_list.get("/Cosmetics", []))]
        print("groups", *["%s:%s" % (g.get("/0"), g.get("/3")) for g in groups])


if __name__ == "__main__":
    if sys.argv[1] == "set-last-changed3":
        set_last_changed3(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        main(sys.argv[1])
