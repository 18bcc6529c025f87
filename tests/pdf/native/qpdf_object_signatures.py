#!/usr/bin/env python3
"""Prints, for every uncompressed object of the PDF files named, its offset and a signature of
its value as qpdf reads it: one line "offset number generation signature", after a line
"FILE path" and a line "KNOWN n g n g ..." listing every object the file's table has.

The signature is the form that tests/pdf/native/GAParseContextCorpusTest.cpp builds from our
parser's objects: null, true, false, numbers as %.6g, (s) for any string, /Name for names of
printable ASCII without '#' (else /?), "N G R", [a b], << /K v ... >> with keys sorted and null
entries left out, and "stream" after a stream's dictionary. qpdf reads a reference to an object
the table does not have, or to a null object, as null, so such dictionary entries are left out on
both sides.
"""
import json
import re
import subprocess
import sys


def name(text):
    if text.startswith("n:"):
        return "/?"
    body = text[1:]
    if "#" in body or any(ord(c) < 0x21 or ord(c) > 0x7E for c in body):
        return "/?"
    return text


def signature(value):
    if value is None:
        return "null"
    if value is True:
        return "true"
    if value is False:
        return "false"
    if isinstance(value, (int, float)):
        return "%.6g" % value
    if isinstance(value, list):
        return "[" + " ".join(signature(v) for v in value) + "]"
    if isinstance(value, dict):
        entries = sorted(name(k) + " " + signature(v) for k, v in value.items() if v is not None)
        return "<<" + "".join(" " + e for e in entries) + " >>"
    if isinstance(value, str):
        if re.fullmatch(r"\d+ \d+ R", value):
            return value
        if value.startswith("/") or value.startswith("n:"):
            return name(value)
        if value.startswith("u:") or value.startswith("b:"):
            return "(s)"
        # Reals qpdf could not hold as JSON numbers.
        try:
            return "%.6g" % float(value)
        except ValueError:
            return "?"
    return "?"


def describe_file(path):
    xref = subprocess.run(["qpdf", "--show-xref", path], capture_output=True, text=True,
                          errors="replace")
    if xref.returncode != 0:
        return
    offsets = {}
    known = []
    for line in xref.stdout.splitlines():
        m = re.match(r"(\d+)/(\d+): uncompressed; offset = (\d+)", line)
        if m:
            offsets[(int(m.group(1)), int(m.group(2)))] = int(m.group(3))
        m = re.match(r"(\d+)/(\d+): compressed", line)
        if m:
            known.append("%s %s" % (m.group(1), m.group(2)))
    result = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", "--json-key=encrypt", path],
                            capture_output=True, text=True, errors="replace")
    # Damaged files (qpdf warns) are read by repair, not from their offsets; strings of
    # encrypted files differ once qpdf has deciphered them.
    if result.returncode != 0:
        return
    data = json.loads(result.stdout)
    if data.get("encrypt", {}).get("encrypted"):
        return
    # An object whose value is null reads as null through a reference too.
    nulls = set()
    for key, entry in data["qpdf"][1].items():
        m = re.match(r"obj:(\d+) (\d+) R", key)
        if m and "stream" not in entry and entry.get("value") is None:
            nulls.add((int(m.group(1)), int(m.group(2))))
    print("FILE", path)
    print("KNOWN", " ".join(["%d %d" % k for k in offsets if k not in nulls] + known))
    for key, entry in data["qpdf"][1].items():
        m = re.match(r"obj:(\d+) (\d+) R", key)
        if not m:
            continue
        ident = (int(m.group(1)), int(m.group(2)))
        if ident not in offsets:
            continue
        if "stream" in entry:
            sig = signature(entry["stream"]["dict"]) + " stream"
        else:
            sig = signature(entry.get("value"))
        print(offsets[ident], ident[0], ident[1], sig)


if __name__ == "__main__":
    for path in sys.argv[1:]:
        describe_file(path)
