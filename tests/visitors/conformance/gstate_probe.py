#!/usr/bin/env python3
"""Prints, for every page of a PDF (argument 1), how many painting operators run while the
graphics state sets the key (argument 2: HT, HTP, HTO, TR, ...), read with pikepdf, a reader
other than ours. A key counts as set when the last graphics-state dictionary that named it gave
it a value: for HT, TR and TR2 a value other than a name (/Default), for HTP one other than
[0 0], for any other key any value. Form XObjects
are followed with the state in force at their Do; soft-mask groups are not.

Usage: gstate_probe.py FILE KEY  -> one count per line, in page order
"""
import sys

import pikepdf

PAINTING = {"f", "F", "f*", "B", "B*", "b", "b*", "S", "s", "sh", "Tj", "TJ", "'", '"',
            "INLINE IMAGE"}


def is_set(key, value):
    if value is None:
        return False
    if key in ("HT", "TR", "TR2") and isinstance(value, pikepdf.Name):
        return key != "HT" and value == "/Identity"
    if key == "HTP" and [float(v) for v in value] == [0.0, 0.0]:
        return False
    return True


def count(stream_owner, resources, key, state, depth=0):
    if depth > 8:
        raise RuntimeError("forms nest too deep")
    states = resources.get("/ExtGState", pikepdf.Dictionary()) if resources else {}
    xobjects = resources.get("/XObject", pikepdf.Dictionary()) if resources else {}
    stack = []
    total = 0
    for operands, operator in pikepdf.parse_content_stream(stream_owner):
        op = str(operator)
        if op == "q":
            stack.append(state)
        elif op == "Q":
            state = stack.pop() if stack else state
        elif op == "gs":
            gs = states.get(operands[0])
            if gs is not None and ("/" + key) in gs:
                state = is_set(key, gs["/" + key])
        elif op in PAINTING:
            total += 1 if state else 0
        elif op == "Do":
            xobject = xobjects.get(operands[0])
            if xobject is None:
                continue
            if xobject.get("/Subtype") == "/Form":
                total += count(xobject, xobject.get("/Resources"), key, state, depth + 1)
            else:
                total += 1 if state else 0
    return total


pdf = pikepdf.open(sys.argv[1])
for page in pdf.pages:
    print(count(page, page.obj.get("/Resources"), sys.argv[2], False))
