#!/usr/bin/env python3
"""Prints the document reachable from the trailer's Root of a PDF file as qpdf reads it, in a
form that does not depend on object numbers: references are followed, and an object met again is
written as "@k" (k = the order in which it was first met). Streams print their dictionary without
Length and the MD5 of their data as qpdf decodes it (or of the raw data when qpdf cannot).
Two files whose outputs are equal hold equivalent objects. With --password=P the file is opened
with that password.

Usage: qpdf_document_tree.py file.pdf [--password=P]
"""
import base64
import hashlib
import json
import re
import subprocess
import sys

REF = re.compile(r"^(\d+) (\d+) R$")


def load(path, password):
    command = ["qpdf", path, "--json", "--json-stream-data=inline", "--decode-level=generalized"]
    if password is not None:
        command.append("--password=" + password)
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if done.returncode not in (0, 3):
        sys.exit("qpdf failed on " + path)
    return json.loads(done.stdout)["qpdf"][1]


def main():
    path = sys.argv[1]
    password = None
    for arg in sys.argv[2:]:
        if arg.startswith("--password="):
            password = arg[len("--password="):]
    objects = load(path, password)
    seen = {}
    out = []

    def emit(value, depth):
        if depth > 200:
            raise SystemExit("too deep")
        if isinstance(value, str):
            m = REF.match(value)
            if m:
                key = "obj:" + value
                if key in seen:
                    return "@%d" % seen[key]
                entry = objects.get(key)
                if entry is None:
                    return "null"
                seen[key] = len(seen)
                if "stream" in entry:
                    stream = entry["stream"]
                    d = {k: v for k, v in stream["dict"].items() if k != "/Length"}
                    data = base64.b64decode(stream.get("data", ""))
                    return "stream(" + emit(d, depth + 1) + " md5=" + hashlib.md5(data).hexdigest() + ")"
                return emit(entry["value"], depth + 1)
            return json.dumps(value)
        if isinstance(value, list):
            return "[" + " ".join(emit(v, depth + 1) for v in value) + "]"
        if isinstance(value, dict):
            return "<<" + " ".join(k + " " + emit(value[k], depth + 1) for k in sorted(value)) + ">>"
        return json.dumps(value)

    root = objects["trailer"]["value"].get("/Root")
    out.append(emit(root, 0))
    print("\n".join(out))


if __name__ == "__main__":
    main()
