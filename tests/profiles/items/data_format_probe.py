#!/usr/bin/env python3
"""Prints "ASCII" when every stream reachable from the trailer of a file, but the metadata
streams, is ASCII, read with pikepdf: a stream with filters must have ASCIIHexDecode or
ASCII85Decode first, an unfiltered one may hold no byte above 127; "binary" otherwise.
Cross-reference streams, object streams and linearization hint streams are no part of the
document's objects.

Usage: data_format_probe.py FILE
"""
import sys

import pikepdf

ASCII_FILTERS = {"/ASCIIHexDecode", "/AHx", "/ASCII85Decode", "/A85"}

pdf = pikepdf.open(sys.argv[1])
seen = set()
ascii = True
pending = [pdf.trailer]
while pending:
    obj = pending.pop()
    if not isinstance(obj, pikepdf.Object):
        continue
    if obj.is_indirect:
        if obj.objgen in seen:
            continue
        seen.add(obj.objgen)
    if isinstance(obj, pikepdf.Stream):
        filters = obj.get("/Filter")
        if filters is None:
            filters = []
        elif isinstance(filters, pikepdf.Name):
            filters = [filters]
        filters = [str(f) for f in filters]
        if obj.get("/Type") == "/Metadata":
            pass
        elif filters:
            if filters[0] not in ASCII_FILTERS:
                ascii = False
        elif any(b > 127 for b in obj.read_raw_bytes()):
            ascii = False
    if isinstance(obj, pikepdf.Stream):
        pending.extend(value for _, value in obj.stream_dict.items())
    elif isinstance(obj, pikepdf.Dictionary):
        pending.extend(value for _, value in obj.items())
    elif isinstance(obj, pikepdf.Array):
        pending.extend(obj)
print("ASCII" if ascii else "binary")
