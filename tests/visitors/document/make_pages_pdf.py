#!/usr/bin/env python3
"""Writes a PDF of N empty pages (200 x 100 points, one flat page tree) to the given path.

Usage: make_pages_pdf.py N OUT.pdf
"""
import sys


def main():
    count = int(sys.argv[1])
    out = sys.argv[2]
    kids = " ".join("%d 0 R" % (3 + i) for i in range(count))
    objects = [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [%s] /Count %d >>" % (kids, count),
    ]
    objects += ["<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>"] * count
    data = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(data))
        data += ("%d 0 obj\n%s\nendobj\n" % (number, body)).encode("ascii")
    xref = len(data)
    data += ("xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)).encode("ascii")
    for offset in offsets:
        data += ("%010d 00000 n \n" % offset).encode("ascii")
    data += ("trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n"
             % (len(objects) + 1, xref)).encode("ascii")
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
