#!/usr/bin/env python3
"""Lists the tiling patterns (streams with /PatternType 1) of each PDF file given, as pikepdf
reads them (run it with /usr/bin/python3): one line per file that has any, the file's path, a
bar and the object numbers. Files pikepdf cannot open are left out.
"""
import sys

import pikepdf


def main(paths):
    for path in paths:
        try:
            with pikepdf.open(path) as pdf:
                numbers = []
                for obj in pdf.objects:
                    try:
                        if isinstance(obj, pikepdf.Stream) and obj.get("/PatternType") == 1:
                            numbers.append(obj.objgen[0])
                    except Exception:  # an object qpdf cannot load
                        continue
        except Exception:  # unreadable, encrypted or damaged beyond what qpdf repairs
            continue
        if numbers:
            print("%s|%s" % (path, " ".join(str(n) for n in sorted(set(numbers)))))


if __name__ == "__main__":
    main(sys.argv[1:])
