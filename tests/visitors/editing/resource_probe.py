#!/usr/bin/env python3
"""Prints, as pikepdf reads them, the resource entries of a PDF's first page and of the forms it
names that their content never names: one line "owner category/name" each, nothing when every
entry is used.

Usage: resource_probe.py FILE
"""
import sys

import pikepdf


def names_used(owner):
    used = set()
    for operands, _ in pikepdf.parse_content_stream(owner):
        for operand in operands:
            if isinstance(operand, pikepdf.Name):
                used.add(str(operand))
    return used


def report(owner, label):
    resources = owner.get("/Resources", {})
    used = names_used(owner)
    for category in sorted(resources.keys()):
        entries = resources[category]
        if category == "/ProcSet" or not isinstance(entries, pikepdf.Dictionary):
            continue
        for name in sorted(entries.keys()):
            if name not in used:
                print("%s %s%s" % (label, category, name))
        if category == "/XObject":
            for name in sorted(entries.keys()):
                if entries[name].get("/Subtype") == "/Form":
                    report(entries[name], "%s%s" % (label, name))


pdf = pikepdf.open(sys.argv[1])
report(pdf.pages[0].obj, "page")
