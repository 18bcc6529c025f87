"""Writes the documents of the separation-count tests with pikepdf into the folder; every page is
100 x 100 and paints rectangles.

black.pdf     one DeviceCMYK fill 0 0 0 1
spots.pdf     page 0 fills in Separation Gold and Silver and DeviceCMYK 0 0 0 1; page 1 a fill
              in Separation Varnish
zero.pdf      a fill in DeviceN [Gold Cyan] of 0 0.5
dieline.pdf   fills in Separation Dieline, "Dieline 2" and "My Dieline"
empty.pdf     a page that paints nothing
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def separation(pdf, name, cmyk):
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                                C1=cmyk, N=1))
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/" + name), N.DeviceCMYK, tint]))


def devicen(pdf, names):
    function = pdf.make_stream(b"{ 0 exch 0 0 }", FunctionType=4, Domain=[0, 1] * len(names),
                               Range=[0, 1] * 4)
    return pdf.make_indirect(pikepdf.Array([N.DeviceN, [N("/" + n) for n in names],
                                            N.DeviceCMYK, pdf.make_indirect(function)]))


def page(pdf, spaces, content):
    res = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary({"/" + k: v
                                                            for k, v in spaces.items()}))
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100],
                                           Resources=res, Contents=pdf.make_stream(content)))


def spot_fills(names):
    return b"".join(b"/CS%d cs 1 scn %d 10 10 10 re f\n" % (i, 10 + 15 * i)
                    for i in range(len(names)))


def spot_page(pdf, names, extra=b""):
    spaces = {"CS%d" % i: separation(pdf, name, [0, 0.3 * (i + 1), 0.5, 0])
              for i, name in enumerate(names)}
    return page(pdf, spaces, spot_fills(names) + extra)


def save(folder, name, pages):
    pdf = pikepdf.new()
    for make in pages:
        pdf.pages.append(make(pdf))
    pdf.save(os.path.join(folder, name))


def main():
    folder = sys.argv[1]
    black = b"0 0 0 1 k 60 60 20 20 re f\n"
    save(folder, "black.pdf", [lambda pdf: page(pdf, {}, black)])
    save(folder, "spots.pdf", [lambda pdf: spot_page(pdf, ["Gold", "Silver"], black),
                               lambda pdf: spot_page(pdf, ["Varnish"])])
    save(folder, "zero.pdf",
         [lambda pdf: page(pdf, {"CS0": devicen(pdf, ["Gold", "Cyan"])},
                           b"/CS0 cs 0 0.5 scn 10 10 30 30 re f\n")])
    save(folder, "dieline.pdf",
         [lambda pdf: spot_page(pdf, ["Dieline", "Dieline 2", "My Dieline"])])
    save(folder, "empty.pdf", [lambda pdf: page(pdf, {}, b"")])


if __name__ == "__main__":
    main()
