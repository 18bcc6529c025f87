"""Writes the documents of the solids-and-tints tests with pikepdf into the folder; pages are
100 x 100 unless said otherwise and fill rectangles and triangles that do not overlap.

basic.pdf       100 % Cyan (a rectangle and a triangle with slanted edges off the pixel grid)
                and 40 % Magenta
mixed.pdf       Cyan at 100 % in one place and at 50 % in another
threshold.pdf   Black at 85 % and 100 %, Yellow at 79 % and 100 %
spots.pdf       page 1: Separation Gold at 100 %, Separation Silver at 5 %, DeviceCMYK Magenta at
                5 % and Black at 100 %; page 2 paints nothing
selection.pdf   page 1: Gold at 100 % and Cyan at 40 %; page 2: Cyan at 100 %
big.pdf         a 10,000 x 10,000 page: Cyan, Magenta, Yellow and Black at 5 % along its top edge
                and Black at 100 % near its bottom
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def separation(pdf, name, cmyk):
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                                C1=cmyk, N=1))
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/" + name), N.DeviceCMYK, tint]))


def page(pdf, content, spaces=None, size=100):
    res = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(
        {"/" + k: v for k, v in (spaces or {}).items()}))
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, size, size],
                                           Resources=res, Contents=pdf.make_stream(content)))


def save(folder, name, pages):
    pdf = pikepdf.new()
    for make in pages:
        pdf.pages.append(make(pdf))
    pdf.save(os.path.join(folder, name))


def spots(pdf):
    return {"Gold": separation(pdf, "Gold", [0, 0.2, 0.8, 0.1]),
            "Silver": separation(pdf, "Silver", [0.1, 0, 0, 0.3])}


def main():
    folder = sys.argv[1]
    save(folder, "basic.pdf", [lambda pdf: page(
        pdf, b"1 0 0 0 k 10 10 30 30 re f\n10.3 50.7 m 45.2 55.1 l 25.5 94.9 l f\n"
             b"0 0.4 0 0 k 60 60 30 30 re f\n")])
    save(folder, "mixed.pdf", [lambda pdf: page(
        pdf, b"1 0 0 0 k 10 10 30 30 re f\n0.5 0 0 0 k 60 60 30 30 re f\n")])
    save(folder, "threshold.pdf", [lambda pdf: page(
        pdf, b"0 0 0 0.85 k 5 5 20 20 re f\n0 0 0 1 k 30 5 20 20 re f\n"
             b"0 0 0.79 0 k 5 50 20 20 re f\n0 0 1 0 k 30 50 20 20 re f\n")])
    save(folder, "spots.pdf", [
        lambda pdf: page(pdf, b"/Gold cs 1 scn 5 5 20 20 re f\n/Silver cs 0.05 scn 30 5 20 20 re f\n"
                              b"0 0.05 0 0 k 5 50 20 20 re f\n0 0 0 1 k 30 50 20 20 re f\n",
                         spots(pdf)),
        lambda pdf: page(pdf, b""),
    ])
    save(folder, "selection.pdf", [
        lambda pdf: page(pdf, b"/Gold cs 1 scn 5 5 20 20 re f\n0.4 0 0 0 k 50 50 20 20 re f\n",
                         spots(pdf)),
        lambda pdf: page(pdf, b"1 0 0 0 k 5 5 20 20 re f\n"),
    ])
    save(folder, "big.pdf", [lambda pdf: page(
        pdf, b"0.05 0 0 0 k 0 9900 100 100 re f\n0 0.05 0 0 k 200 9900 100 100 re f\n"
             b"0 0 0.05 0 k 400 9900 100 100 re f\n0 0 0 0.05 k 600 9900 100 100 re f\n"
             b"0 0 0 1 k 5000 100 100 100 re f\n", size=10000)])


if __name__ == "__main__":
    main()
