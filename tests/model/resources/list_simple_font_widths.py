#!/usr/bin/python3
"""Prints, for every simple font dictionary (Subtype Type1, TrueType or MMType1) that pikepdf
reaches in the PDF files named on standard input, one line:
    path|object|FirstChar|LastChar|w0,w1,...
with the Widths entries as pikepdf reads them ("x" for an entry that is no number). Fonts whose
FirstChar or LastChar is no integer, or whose Widths is no array, are left out; files pikepdf
cannot open are skipped.
"""
import sys

import pikepdf



for path in sys.stdin.read().split("\n"):
    if not path:
        continue
    try:
        pdf = pikepdf.open(path)
        for obj in pdf.objects:
            if not isinstance(obj, pikepdf.Dictionary) or obj.get("/Type") != "/Font":
                continue
            if str(obj.get("/Subtype")) not in ("/Type1", "/TrueType", "/MMType1"):
                continue
            widths = obj.get("/Widths")
            first = obj.get("/FirstChar")
            last = obj.get("/LastChar")
            if not isinstance(widths, pikepdf.Array) or not isinstance(first, int) \
                    or not isinstance(last, int):
                continue
            entries = []
            for w in widths:
                try:
                    entries.append("%r" % float(w))
                except (TypeError, ValueError):
                    entries.append("x")
            print("%s|%d|%d|%d|%s" % (path, obj.objgen[0], int(first), int(last),
                                      ",".join(entries)))
    except Exception:
        continue
