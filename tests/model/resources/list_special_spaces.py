#!/usr/bin/env python3
"""Lists the Separation and DeviceN colour-space arrays of the PDF files below a folder, as
pikepdf reads them: one line per indirect array,

    <file>|<object>|<family>|<colorant names, hex of each, comma-separated>|<alternate family>

where the alternate family is element 2's name, or the name at element 0 of an array there
(- when it is neither). Arrays whose colorant names are not all names, and files pikepdf cannot
open, are left out. Usage: list_special_spaces.py <corpus folder>
"""
import os
import sys

import pikepdf


def name_bytes(name):
    """The bytes of a name, its #xx escapes decoded."""
    raw = bytes(name.unparse())[1:]
    out = bytearray()
    i = 0
    while i < len(raw):
        if raw[i:i + 1] == b"#" and i + 2 < len(raw) + 1:
            try:
                out.append(int(raw[i + 1:i + 3], 16))
                i += 3
                continue
            except ValueError:
                pass
        out.append(raw[i])
        i += 1
    return bytes(out)


def family_of(obj):
    if isinstance(obj, pikepdf.Name):
        return str(obj)[1:]
    if isinstance(obj, pikepdf.Array) and len(obj) and isinstance(obj[0], pikepdf.Name):
        return str(obj[0])[1:]
    return "-"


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
                        if not isinstance(obj, pikepdf.Array) or len(obj) < 4 or \
                                not obj.is_indirect or not isinstance(obj[0], pikepdf.Name):
                            continue
                        family = str(obj[0])
                        if family == "/Separation":
                            names = [obj[1]]
                        elif family == "/DeviceN" and isinstance(obj[1], pikepdf.Array):
                            names = list(obj[1])
                        else:
                            continue
                        if not all(isinstance(n, pikepdf.Name) for n in names):
                            continue
                        hexes = ",".join(name_bytes(n).hex() for n in names)
                        print("%s|%d|%s|%s|%s" % (path, obj.objgen[0], family[1:], hexes,
                                                  family_of(obj[2])))
                    except Exception:
                        continue


if __name__ == "__main__":
    main()
