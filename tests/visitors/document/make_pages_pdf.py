#!/usr/bin/env python3
"""Writes a PDF of N empty pages (200 x 100 points, one flat page tree) to the given path.

Usage: make_pages_pdf.py N OUT.pdf
"""
import sys

from classic_pdf import raw_pdf


def main():
    count = int(sys.argv[1])
    out = sys.argv[2]
    kids = " ".join("%d 0 R" % (3 + i) for i in range(count))
    objects = [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [%s] /Count %d >>" % (kids, count),
    ]
    objects += ["<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>"] * count
    with open(out, "wb") as f:
        f.write(raw_pdf([body.encode("ascii") for body in objects]))


if __name__ == "__main__":
    main()
