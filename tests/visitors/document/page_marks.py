#!/usr/bin/env python3
"""Prints the /PieceMark of every page in the order qpdf --json gives the pages, one a line,
then the page labels qpdf reads ("label:" lines).

With --boxes the label lines give way to "box:" lines: each page's /Rotate, /TrimBox and
/BleedBox as qpdf's JSON writes them (null when absent).

Usage: page_marks.py FILE.pdf [--boxes]
"""
import json
import subprocess
import sys


def main():
    data = json.loads(subprocess.check_output(["qpdf", "--json=2", sys.argv[1]]))
    objects = data["qpdf"][1]
    for page in data["pages"]:
        value = objects["obj:" + page["object"]]["value"]
        print(value.get("/PieceMark", "none"))
    if len(sys.argv) > 2 and sys.argv[2] == "--boxes":
        for page in data["pages"]:
            value = objects["obj:" + page["object"]]["value"]
            print("box:" + "|".join(json.dumps(value.get(key))
                                    for key in ("/Rotate", "/TrimBox", "/BleedBox")))
        return
    for page in data["pages"]:
        print("label:" + json.dumps(page.get("label")))


if __name__ == "__main__":
    main()
