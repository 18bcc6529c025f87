#!/usr/bin/env python3
"""Prints how many dictionaries of FILE, as qpdf --json reads them, hold a /ca (fill alpha) that
is a number below 1.

Usage: fill_alphas.py FILE
"""
import json
import subprocess
import sys


def main(path):
    out = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", path], check=True,
                         capture_output=True, text=True).stdout
    count = 0
    for value in json.loads(out)["qpdf"][1].values():
        if not isinstance(value, dict):
            continue
        found = value.get("value", value.get("stream", {}).get("dict"))
        stack = [found]
        while stack:
            item = stack.pop()
            if isinstance(item, dict):
                alpha = item.get("/ca")
                if isinstance(alpha, (int, float)) and alpha < 1:
                    count += 1
                stack.extend(item.values())
            elif isinstance(item, list):
                stack.extend(item)
    print(count)


if __name__ == "__main__":
    main(sys.argv[1])
