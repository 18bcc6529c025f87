#!/usr/bin/env python3
"""Lists the shadings of the given types (1, 2 and 3 unless a comma-separated list follows the
folder) in the PDF files below a folder, as pikepdf reads them: one line per indirect dictionary
or stream whose /ShadingType is one of them,

    <file> <object> <generation> <type>

Files pikepdf cannot open are left out. Usage: list_shadings.py <corpus folder> [types]
"""
import os
import sys

import pikepdf


def main():
    corpus = sys.argv[1]
    types = {int(t) for t in sys.argv[2].split(",")} if len(sys.argv) > 2 else {1, 2, 3}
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
                        if not isinstance(kind, int) or int(kind) not in types:
                            continue
                        print(path, obj.objgen[0], obj.objgen[1], int(kind))
                    except Exception:
                        continue


if __name__ == "__main__":
    main()
