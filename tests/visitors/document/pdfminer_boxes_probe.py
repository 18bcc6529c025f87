#!/usr/bin/env python3
"""The boxes pdfminer.six finds for the filled, unstroked rectangles (its LTRect: a re operator or
four lines) and for the images of the first pages of each file named in a list (one a line), in the page's default user
space (pdfminer's shift by the media box's corner undone). Pages turned by /Rotate are left out.

Output per file: "# FILE", then per page "page N" and one line "path|image x0 y0 x1 y1" per box;
"error" for a file pdfminer cannot read.

Usage: pdfminer_boxes_probe.py LIST MAXPAGES
"""
import sys

from pdfminer.converter import PDFPageAggregator
from pdfminer.layout import LTFigure, LTImage, LTRect
from pdfminer.pdfinterp import PDFPageInterpreter, PDFResourceManager
from pdfminer.pdfpage import PDFPage


def walk(item, out):
    if isinstance(item, LTImage):
        out.append(("image", item.bbox))
    elif isinstance(item, LTRect):
        if item.fill and not item.stroke:
            out.append(("path", item.bbox))
    if isinstance(item, LTFigure) or hasattr(item, "__iter__") and not isinstance(item, LTImage):
        try:
            for child in item:
                walk(child, out)
        except TypeError:
            pass


def main():
    with open(sys.argv[1]) as listing:
        files = [line.rstrip("\n") for line in listing if line.strip()]
    max_pages = int(sys.argv[2])
    for path in files:
        print("# " + path)
        try:
            with open(path, "rb") as f:
                manager = PDFResourceManager()
                device = PDFPageAggregator(manager, laparams=None)
                interpreter = PDFPageInterpreter(manager, device)
                for number, page in enumerate(PDFPage.get_pages(f, maxpages=max_pages), 1):
                    if page.rotate % 360 != 0:
                        continue
                    interpreter.process_page(page)
                    layout = device.get_result()
                    x0, y0 = page.mediabox[0], page.mediabox[1]
                    print("page %d" % number)
                    found = []
                    walk(layout, found)
                    for kind, (a, b, c, d) in found:
                        print("%s %.6f %.6f %.6f %.6f" % (kind, a + x0, b + y0, c + x0, d + y0))
        except Exception:  # noqa: BLE001 - a file pdfminer cannot read is left out
            print("error")


main()
