#!/usr/bin/env python3
"""Prints what qpdf, pdfinfo and pikepdf say of a document's security and version, on one line:

    encrypted V R bits streammethod P userpassword version rootversion perms

encrypted and userpassword are 0 or 1 (qpdf --json: the empty user password opens the file);
V, R, bits, streammethod and P are qpdf's encryption parameters ("-" when not encrypted);
version is the "PDF version" of pdfinfo; rootversion and perms are 1 when the catalogue holds a
/Version or a /Perms entry (pikepdf).

Usage: security_version_probe.py FILE
"""
import json
import subprocess
import sys

import pikepdf

path = sys.argv[1]
out = subprocess.run(["qpdf", "--json=2", "--json-key=encrypt", path], capture_output=True,
                     text=True).stdout
if not out.strip():
    # qpdf opens it only with a password.
    print(1, "-", "-", "-", "-", "-", 0, "-", 0, 0)
    sys.exit(0)
answer = json.loads(out)
encrypt = answer["encrypt"]
encrypted = 1 if encrypt["encrypted"] else 0
user = 1 if (not encrypt["encrypted"] or encrypt["userpasswordmatched"]) else 0
parameters = encrypt["parameters"]
fields = ["-"] * 5
if encrypted:
    fields = [str(parameters["V"]), str(parameters["R"]), str(parameters["bits"]),
              str(parameters["streammethod"]), str(parameters["P"])]

version = "-"
info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
for line in info.splitlines():
    if line.startswith("PDF version:"):
        version = line.split(":", 1)[1].strip()

root_version = 0
perms = 0
if user:
    with pikepdf.open(path) as pdf:
        root_version = 1 if "/Version" in pdf.Root else 0
        perms = 1 if "/Perms" in pdf.Root else 0

print(encrypted, *fields, user, version, root_version, perms)
