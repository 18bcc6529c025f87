#!/usr/bin/env python3
"""Prints, one line a page, the /Rotate entry of the page dictionary as qpdf --json (version 2)
shows it: the number, or "None" for a page without one.

Usage: qpdf_page_rotate.py FILE
"""
import json
import subprocess
import sys

data = json.loads(subprocess.run(["qpdf", "--json", "--json-key=pages", "--json-key=qpdf",
                                  sys.argv[1]], capture_output=True, check=True).stdout)
objects = data["qpdf"][1]
for page in data["pages"]:
    print(objects["obj:" + page["object"]]["value"].get("/Rotate"))
