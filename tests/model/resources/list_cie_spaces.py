#!/usr/bin/env python3
"""Lists the CalGray, CalRGB, Lab and ICCBased colour-space arrays of the PDF files below a
folder, as pikepdf reads them: one line per indirect array,

    <file> <object> <generation> <family> <N or -> <Range count or -> <alternate or -> <profile>

where the profile is the path of the decoded profile bytes written into the output folder
(- for the CIE families or when the data cannot be decoded). Files pikepdf cannot open are
left out. Usage: list_cie_spaces.py <corpus folder> <output folder>
"""
import os
import sys

import pikepdf

FAMILIES = {"/CalGray", "/CalRGB", "/Lab", "/ICCBased"}


def main():
    corpus, out = sys.argv[1], sys.argv[2]
    count = 0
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
                        if not isinstance(obj, pikepdf.Array) or len(obj) < 1:
                            continue
                        family = str(obj[0]) if isinstance(obj[0], pikepdf.Name) else None
                        if family not in FAMILIES or not obj.is_indirect:
                            continue
                        n = rng = alt = profile = "-"
                        if family == "/ICCBased" and len(obj) > 1 and isinstance(
                                obj[1], pikepdf.Stream):
                            stream = obj[1]
                            if "/N" in stream and isinstance(stream.N, int):
                                n = str(int(stream.N))
                            if "/Range" in stream and isinstance(stream.Range, pikepdf.Array):
                                rng = str(len(stream.Range))
                            if "/Alternate" in stream:
                                a = stream.Alternate
                                alt = str(a) if isinstance(a, pikepdf.Name) else (
                                    str(a[0]) if isinstance(a, pikepdf.Array) and len(a) else "?")
                            try:
                                data = stream.read_bytes()
                                count += 1
                                profile = os.path.join(out, "profile-%d.icc" % count)
                                with open(profile, "wb") as f:
                                    f.write(data)
                            except Exception:
                                profile = "-"
                        print(path, obj.objgen[0], obj.objgen[1], family[1:], n, rng, alt,
                              profile)
                    except Exception:
                        continue


if __name__ == "__main__":
    main()
