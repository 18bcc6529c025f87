#!/usr/bin/python3
"""The facts of ICC profile streams of PDF files, read independently of the engine: the decoded
stream from qpdf --show-object=N --filtered-stream-data, its MD5 by hashlib and its description
by exiftool -ICC_Profile:all.

Arguments: a file of lines "path<TAB>object number" and a folder. For every line whose object
qpdf finds as a stream in the file it writes the stream's bytes to folder/<line>.icc and prints
"path<TAB>number<TAB>bytes file<TAB>md5<TAB>description" (the description empty when exiftool
reads none); for any other object "path<TAB>number<TAB>SKIP".
"""
import hashlib
import json
import subprocess
import sys

entries = [line.rstrip("\n").split("\t") for line in open(sys.argv[1]) if line.strip()]
folder = sys.argv[2]


def is_stream(path, number):
    result = subprocess.run(
        ["qpdf", "--json=2", "--json-key=qpdf", f"--json-object={number}", path],
        capture_output=True,
    )
    try:
        objects = json.loads(result.stdout)["qpdf"][1]
    except (ValueError, KeyError, IndexError):
        return False
    return "stream" in objects.get(f"obj:{number} 0 R", {})


files = []
kept = []
for index, (path, number) in enumerate(entries):
    if not is_stream(path, number):
        print(f"{path}\t{number}\tSKIP")
        continue
    kept.append((path, number))
    name = f"{folder}/{index}.icc"
    with open(name, "wb") as out:
        subprocess.run(
            ["qpdf", f"--show-object={number}", "--filtered-stream-data", path],
            stdout=out,
            stderr=subprocess.DEVNULL,
        )
    files.append(name)
descriptions = {}
if files:
    result = subprocess.run(
        ["exiftool", "-j", "-ICC_Profile:all"] + files, capture_output=True, text=True
    )
    try:
        for record in json.loads(result.stdout or "[]"):
            descriptions[record["SourceFile"]] = str(record.get("ProfileDescription", ""))
    except json.JSONDecodeError:
        pass
for (path, number), name in zip(kept, files):
    digest = hashlib.md5(open(name, "rb").read()).hexdigest()
    print(f"{path}\t{number}\t{name}\t{digest}\t{descriptions.get(name, '')}")
