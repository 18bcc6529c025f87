#!/usr/bin/env python3
"""Lists the /ColorSpace resources of every page, form and pattern of the PDF files below a
folder, as pikepdf reads them: one line per entry,

    <file>|<holder object>|<resource name, hex>|<family>|<hival>|<lookup, hex>

where the holder is the indirect page, form or pattern whose own /Resources name the entry, the
family is derived from the entry's first element (a name, or element 0 of an array; [/Pattern]
is EmptyPattern and [/Pattern base] TilingBaseSpace) or "-" when there is none, and hival and
lookup (the decoded bytes) are given for Indexed arrays ("-" otherwise). Files pikepdf cannot
open are left out. Usage: list_colorspace_resources.py <corpus folder>
"""
import os
import sys

import pikepdf


def family_of(value):
    if isinstance(value, pikepdf.Name):
        name = str(value)[1:]
        return "EmptyPattern" if name == "Pattern" else name
    if isinstance(value, pikepdf.Array) and len(value) and isinstance(value[0], pikepdf.Name):
        name = str(value[0])[1:]
        if name == "Pattern":
            return {1: "EmptyPattern", 2: "TilingBaseSpace"}.get(len(value), "Pattern")
        return name
    return "-"


def indexed_parts(value):
    try:
        if not (isinstance(value, pikepdf.Array) and len(value) == 4 and
                str(value[0]) == "/Indexed" and isinstance(value[2], int)):
            return "-", "-"
        lookup = value[3]
        data = lookup.read_bytes() if isinstance(lookup, pikepdf.Stream) else bytes(lookup)
        return str(int(value[2])), data.hex()
    except Exception:
        return "-", "-"


def main():
    for root, _, files in os.walk(sys.argv[1]):
        for name in sorted(files):
            if not name.lower().endswith(".pdf"):
                continue
            path = os.path.join(root, name)
            try:
                pdf = pikepdf.open(path)
            except Exception:
                continue
            with pdf:
                try:
                    objects = list(pdf.objects)
                except Exception:
                    continue
                for obj in objects:
                    try:
                        if not isinstance(obj, (pikepdf.Dictionary, pikepdf.Stream)) or \
                                not obj.is_indirect or "/Resources" not in obj:
                            continue
                        kind = obj.get("/Type")
                        if not (kind == "/Page" or obj.get("/Subtype") == "/Form" or
                                "/PatternType" in obj):
                            continue
                        spaces = obj.Resources.get("/ColorSpace")
                        if not isinstance(spaces, pikepdf.Dictionary):
                            continue
                        for key in spaces.keys():
                            value = spaces[key]
                            hival, lookup = indexed_parts(value)
                            print("%s|%d|%s|%s|%s|%s" % (
                                path, obj.objgen[0], key[1:].encode("utf-8", "surrogateescape").hex(),
                                family_of(value), hival, lookup))
                    except Exception:
                        continue


if __name__ == "__main__":
    main()
