#!/usr/bin/python3
"""Prints, for every Type 3 font dictionary that pikepdf reaches in the PDF files named on
standard input, one line:
    path|object|FirstChar|LastChar|w0,w1,...
with the Widths entries as pikepdf reads them ("x" for an entry that is no number; FirstChar,
LastChar and the list empty when they are no integers or Widths is no array). Files pikepdf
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
            if not isinstance(obj, pikepdf.Dictionary) or obj.get("/Subtype") != "/Type3":
                continue
            widths = obj.get("/Widths")
            first = obj.get("/FirstChar")
            last = obj.get("/LastChar")
            if not isinstance(widths, pikepdf.Array) or not isinstance(first, int) \
                    or not isinstance(last, int):
                print("%s|%d|||" % (path, obj.objgen[0]))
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
