#!/usr/bin/env python3
"""Prints the output intents of a document as pikepdf reads them, one line each:

    subtype identifier registry profile-md5 urls

subtype is /S without its slash, identifier /OutputConditionIdentifier, registry /RegistryName
("-" when absent), profile-md5 the MD5 of the decoded /DestOutputProfile ("-" without one) and
urls the /DestOutputProfileRef /URLs joined by commas ("-" without them).

Usage: output_intent_probe.py FILE
"""
import hashlib
import sys

import pikepdf

with pikepdf.open(sys.argv[1]) as pdf:
    for intent in pdf.Root.get("/OutputIntents", []):
        subtype = str(intent.get("/S", "-")).lstrip("/")
        identifier = str(intent.get("/OutputConditionIdentifier", "-"))
        registry = str(intent.get("/RegistryName", "-"))
        profile = intent.get("/DestOutputProfile")
        digest = hashlib.md5(profile.read_bytes()).hexdigest() if profile is not None else "-"
        reference = intent.get("/DestOutputProfileRef")
        urls = "-"
        if reference is not None and "/URLs" in reference:
            urls = ",".join(str(u.get("/FS", "")) + ":" + str(u.get("/F", ""))
                            for u in reference.URLs)
        print(subtype, identifier.replace(" ", "_"), registry, digest, urls)
