"""Writes the documents of the colour-management level tests with pikepdf into the folder given.

two-pages.pdf  two pages, each a DeviceRGB square (0.8 0.3 0.1 rg) and a DeviceCMYK square
"""
import sys

import pikepdf


def page(pdf):
    content = b"0.8 0.3 0.1 rg 10 10 40 40 re f 0.1 0.2 0.3 0.4 k 60 10 40 40 re f\n"
    return pikepdf.Dictionary(
        Type=pikepdf.Name.Page,
        MediaBox=[0, 0, 110, 60],
        Resources=pikepdf.Dictionary(),
        Contents=pdf.make_stream(content),
    )


def main(folder):
    pdf = pikepdf.new()
    for _ in range(2):
        pdf.pages.append(pikepdf.Page(page(pdf)))
    pdf.save(folder + "/two-pages.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
