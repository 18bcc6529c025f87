#!/usr/bin/env python3
"""Prints the /PieceMark of every page in the order qpdf --json gives the pages, one a line,
then the page labels qpdf reads ("label:" lines).

Usage: page_marks.py FILE.pdf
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
    for page in data["pages"]:
        print("label:" + json.dumps(page.get("label")))


if __name__ == "__main__":
    main()
