#!/usr/bin/env python3
"""Prints the PDF/X output intents of a document as qpdf --json shows them, one line each:

    identifier registry profile-md5 class space

identifier is /OutputConditionIdentifier with blanks as underscores, registry /RegistryName,
profile-md5 the MD5 of the decoded /DestOutputProfile stream, class and space the profile's
device class and colour space signatures (bytes 12-15 and 16-19 of its header), blanks dropped;
"-" for what is absent. Intents of other subtypes (/GTS_PDFA1, ...) are left out.

Usage: intent_registration_probe.py FILE
"""
import base64
import hashlib
import json
import re
import subprocess
import sys

data = json.loads(subprocess.run(
    ["qpdf", "--json", "--json-key=qpdf", "--json-stream-data=inline",
     "--decode-level=generalized", sys.argv[1]], check=True, capture_output=True).stdout)
objects = data["qpdf"][1]


def resolve(value):
    while isinstance(value, str) and re.fullmatch(r"\d+ \d+ R", value):
        entry = objects.get("obj:" + value, {})
        value = entry.get("value", entry.get("stream"))
    return value


def text(value):
    value = resolve(value)
    if not isinstance(value, str):
        return "-"
    if value.startswith("u:"):
        value = value[2:]
    elif value.startswith("b:"):
        value = bytes.fromhex(value[2:]).decode("latin-1")
    return value.replace(" ", "_") or "-"


trailer = objects.get("trailer", {}).get("value", {})
root = resolve(trailer.get("/Root")) or next(
    (v.get("value") for v in objects.values()
     if isinstance(v.get("value"), dict) and v["value"].get("/Type") == "/Catalog"), {})
for intent in resolve(root.get("/OutputIntents")) or []:
    intent = resolve(intent) or {}
    if resolve(intent.get("/S")) != "/GTS_PDFX":
        continue
    profile = resolve(intent.get("/DestOutputProfile"))
    digest, device, space = "-", "-", "-"
    if isinstance(profile, dict) and "data" in profile:
        content = base64.b64decode(profile["data"])
        digest = hashlib.md5(content).hexdigest()
        device = content[12:16].decode("latin-1").strip() or "-"
        space = content[16:20].decode("latin-1").strip() or "-"
    print(text(intent.get("/OutputConditionIdentifier")), text(intent.get("/RegistryName")),
          digest, device, space)
