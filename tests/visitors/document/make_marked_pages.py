#!/usr/bin/env python3
"""Writes a PDF of N pages that each draw a different figure and carry /PieceMark (pN), with
page labels: pages 1-2 lower roman, the rest decimal from 1 with the prefix "A-". A third
argument replaces the "p" of the marks; a fourth, "rotated", gives the first page /Rotate 90
and a trim box.

Usage: make_marked_pages.py N OUT.pdf [MARK [rotated]]
"""
import sys

from classic_pdf import raw_pdf


def main():
    count = int(sys.argv[1])
    out = sys.argv[2]
    mark = sys.argv[3] if len(sys.argv) > 3 else "p"
    rotated = len(sys.argv) > 4 and sys.argv[4] == "rotated"
    labels = True
    first_page = 4
    kids = " ".join("%d 0 R" % (first_page + 2 * i) for i in range(count))
    catalog = "<< /Type /Catalog /Pages 2 0 R"
    if labels:
        catalog += " /PageLabels 3 0 R"
    objects = [catalog + " >>",
               "<< /Type /Pages /Kids [%s] /Count %d >>" % (kids, count),
               "<< /Nums [0 << /S /r >> 2 << /S /D /P (A-) >>] >>"]
    for i in range(count):
        # Bars whose number and grey tell the pages apart in a render.
        bars = "".join("%d 10 8 80 re " % (10 + 12 * b) for b in range(i + 1))
        content = "%.3f g %sf" % ((i % 5) / 5.0, bars)
        extra = " /Rotate 90 /TrimBox [10 10 190 90]" if rotated and i == 0 else ""
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100]%s "
                       "/PieceMark (%s%d) /Contents %d 0 R >>"
                       % (extra, mark, i + 1, first_page + 2 * i + 1))
        objects.append("<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content))
    with open(out, "wb") as f:
        f.write(raw_pdf([body.encode("ascii") for body in objects]))


if __name__ == "__main__":
    main()
