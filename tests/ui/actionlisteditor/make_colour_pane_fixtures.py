"""Writes the documents of the colour panes' runs through the editor with pikepdf into the
folder given.

fills.pdf   one page of filled rectangles, one object each, in this order: DeviceCMYK fills
            with cyan 0.2, 0.4, 0.45, 0.5, 0.58, 0.6, 0.7 (magenta, yellow and black apart
            from cyan), DeviceRGB 0.5 0.5 0.5, 0.5 0.5 0.505, 0.5 0.5 0.53, DeviceGray 0.3,
            DeviceCMYK 0.2 0.2 0.2 0.1 and 0.2 0.25 0.2 0.
tint.pdf    one rectangle in DeviceCMYK 0 0.25 0.5 0, half the tint of an orange 0 0.5 1 0.
"""
import os
import sys

import pikepdf

FILLS = [
    "0.2 0.7 0.1 0 k", "0.4 0.1 0.8 0 k", "0.45 0.9 0.2 0.1 k", "0.5 0 0 0 k",
    "0.58 0.3 1 0 k", "0.6 0.2 0.4 0.3 k", "0.7 0.1 0.1 0 k",
    "0.5 0.5 0.5 rg", "0.5 0.5 0.505 rg", "0.5 0.5 0.53 rg", "0.3 g",
    "0.2 0.2 0.2 0.1 k", "0.2 0.25 0.2 0 k",
]


def page_of(pdf, content):
    pdf.add_blank_page(page_size=(400, 400))
    pdf.pages[-1].Contents = pdf.make_stream(content.encode("ascii"))


def main(folder):
    pdf = pikepdf.new()
    parts = []
    for i, fill in enumerate(FILLS):
        parts.append("%s %d 10 20 20 re f" % (fill, 10 + 25 * i))
    page_of(pdf, "\n".join(parts) + "\n")
    pdf.save(os.path.join(folder, "fills.pdf"))

    pdf = pikepdf.new()
    page_of(pdf, "0 0.25 0.5 0 k 10 10 80 80 re f\n")
    pdf.save(os.path.join(folder, "tint.pdf"))


if __name__ == "__main__":
    main(sys.argv[1])
