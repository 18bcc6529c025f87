#!/usr/bin/env python3
"""Prints the action records and the groups of an action-list file as qpdf reads them, so that
the tests judge the tree an editor wrote with an independent reader.

  action_list_tree_json.py FILE
      "data" and the visitor id of each record of the list's "Data" array, in order; then
      "groups" and, for each record of its "Cosmetics" array, "position:member count".
"""

import json
import subprocess
import sys


def main(path):
    out = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", path],
                         check=False, capture_output=True)
    if out.returncode not in (0, 3):
        sys.exit("qpdf failed: " + out.stderr.decode())
    objects = json.loads(out.stdout)["qpdf"][1]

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
    main(sys.argv[1])
