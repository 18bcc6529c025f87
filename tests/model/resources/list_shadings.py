#!/usr/bin/env python3
"""Lists the shadings of types 1 to 3 in the PDF files below a folder, as pikepdf reads them:
one line per indirect dictionary or stream whose /ShadingType is 1, 2 or 3,

    <file> <object> <generation> <type>

Files pikepdf cannot open are left out. Usage: list_shadings.py <corpus folder>
"""
import os
import sys

import pikepdf


def main():
    corpus = sys.argv[1]
    for root, _, files in os.walk(corpus):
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
                        if isinstance(obj, pikepdf.Stream):
                            d = obj.stream_dict
                        elif isinstance(obj, pikepdf.Dictionary):
                            d = obj
                        else:
                            continue
                        if not obj.is_indirect or "/ShadingType" not in d:
                            continue
                        kind = d.ShadingType
                        if not isinstance(kind, int) or int(kind) not in (1, 2, 3):
                            continue
                        print(path, obj.objgen[0], obj.objgen[1], int(kind))
                    except Exception:
                        continue


if __name__ == "__main__":
    main()
