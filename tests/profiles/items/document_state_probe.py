#!/usr/bin/env python3
"""Prints what qpdf and pdfinfo tell of a file, one "key=value" line each, for the document
items of the profile-run tests:

extract, accessibility: "allowed" or "not allowed" as qpdf --show-encryption gives the
  permissions ("allowed" for a file that is not encrypted);
damaged: 1 when qpdf --check has to reconstruct the cross-reference table;
objstm: 1 when qpdf --show-xref lists a compressed object or the trailer is a cross-reference
  stream (qpdf --show-object=trailer);
weak: how many streams reachable from the trailer in qpdf --json, but those under a /Metadata
  key, have no filter or an ASCIIHex, LZW or RunLength filter;
Title, Subject, Author, Keywords, Creator, Producer, CreationDate, ModDate: the field as pdfinfo
  prints it (empty when it prints none).

Usage: document_state_probe.py FILE
"""
import json
import re
import subprocess
import sys

FILE = sys.argv[1]


def run(*args, errors=True):
    done = subprocess.run(args, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT if errors else subprocess.DEVNULL)
    return done.returncode, done.stdout.decode("utf-8", "replace")


_, security = run("qpdf", "--show-encryption", FILE)
encrypted = "File is not encrypted" not in security
for key, label in (("extract", "extract for any purpose"),
                   ("accessibility", "extract for accessibility")):
    found = re.search(re.escape(label) + r": (allowed|not allowed)", security)
    print("%s=%s" % (key, found.group(1) if encrypted and found else "allowed"))

_, check = run("qpdf", "--check", FILE)
print("damaged=%d" % ("reconstruct cross-reference table" in check))

_, xref = run("qpdf", "--show-xref", FILE)
_, trailer = run("qpdf", "--show-object=trailer", FILE)
print("objstm=%d" % (re.search(r": compressed;", xref) is not None or "/XRef" in trailer))

_, text = run("qpdf", "--json", "--json-key=qpdf", FILE, errors=False)
objects = json.loads(text)["qpdf"][1]
WEAK = {"/ASCIIHexDecode", "/AHx", "/LZWDecode", "/LZW", "/RunLengthDecode", "/RL"}
REF = re.compile(r"^(\d+) (\d+) R$")
weak = 0
seen = set()
pending = [(objects.get("trailer", {}).get("value", {}), None)]
while pending:
    value, key = pending.pop()
    if isinstance(value, str):
        ref = REF.match(value)
        if ref and value not in seen:
            seen.add(value)
            target = objects.get("obj:" + value)
            if target is not None:
                pending.append((target, key))
        continue
    if isinstance(value, list):
        pending.extend((item, key) for item in value)
        continue
    if not isinstance(value, dict):
        continue
    if "stream" in value:
        dictionary = value["stream"].get("dict", {})
        filters = dictionary.get("/Filter")
        filters = [] if filters is None else filters if isinstance(filters, list) else [filters]
        if (not filters and key != "/Metadata") or any(f in WEAK for f in filters):
            weak += 1
        pending.extend((item, name) for name, item in dictionary.items())
        continue
    if "value" in value and len(value) == 1:
        pending.append((value["value"], key))
        continue
    pending.extend((item, name) for name, item in value.items())
print("weak=%d" % weak)

_, info = run("pdfinfo", FILE)
for field in ("Title", "Subject", "Author", "Keywords", "Creator", "Producer", "CreationDate",
              "ModDate"):
    found = re.search(r"^" + field + r":[ \t]*(.*)$", info, re.MULTILINE)
    print("%s=%s" % (field, found.group(1).strip() if found else ""))
