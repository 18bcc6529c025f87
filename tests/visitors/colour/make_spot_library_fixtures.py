"""Writes the document of the spot-colour select's library tests with pikepdf into the folder.

spotlib.pdf  one fill per page (100 x 100), each in a Separation space:
   0 Gold, DeviceCMYK alternate giving (0, 0.2, 0.8, 0.1) at tint 1
   1 Silver, DeviceCMYK alternate giving (0, 0, 0, 0.31) at tint 1
   2 Rose, Lab alternate giving (60.25, 45.5, -12.34) at tint 1
   3 Cyan, DeviceCMYK alternate giving (1, 0, 0, 0)
   4 Plum, DeviceCMYK alternate giving (0.5, 0.5, 0, 0)
   5 Gold, DeviceRGB alternate giving (1, 0.8, 0)
   6 a DeviceN [Gold Black] whose Colorants give Gold as on page 0
   7 Gold, DeviceCMYK alternate giving (0, 0.20001, 0.8, 0.1)
   8 Gold, DeviceCMYK alternate giving (0, 0.2001, 0.8, 0.1)
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def separation(pdf, name, alternate, c0, c1):
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1,
                                                N=1))
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/" + name), alternate, tint]))


def page(pdf, content, space):
    res = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(CS0=space))
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100],
                                           Resources=res, Contents=pdf.make_stream(content)))


def main():
    folder = sys.argv[1]
    pdf = pikepdf.new()
    lab = pikepdf.Array([N.Lab, pikepdf.Dictionary(WhitePoint=[0.9505, 1, 1.089],
                                                   Range=[-128, 127, -128, 127])])
    gold = separation(pdf, "Gold", N.DeviceCMYK, [0, 0, 0, 0], [0, 0.2, 0.8, 0.1])
    spaces = [
        gold,
        separation(pdf, "Silver", N.DeviceCMYK, [0, 0, 0, 0], [0, 0, 0, 0.31]),
        separation(pdf, "Rose", lab, [100, 0, 0], [60.25, 45.5, -12.34]),
        separation(pdf, "Cyan", N.DeviceCMYK, [0, 0, 0, 0], [1, 0, 0, 0]),
        separation(pdf, "Plum", N.DeviceCMYK, [0, 0, 0, 0], [0.5, 0.5, 0, 0]),
        separation(pdf, "Gold", N.DeviceRGB, [1, 1, 1], [1, 0.8, 0]),
    ]
    fill = b"/CS0 cs %s scn 10 10 60 60 re f\n"
    for space in spaces:
        pdf.pages.append(page(pdf, fill % b"1", space))
    function = pdf.make_stream(b"{ pop 0 exch 0 exch 0 }", FunctionType=4,
                               Domain=[0, 1, 0, 1], Range=[0, 1] * 4)
    devicen = pdf.make_indirect(pikepdf.Array([
        N.DeviceN, [N.Gold, N.Black], N.DeviceCMYK, pdf.make_indirect(function),
        pikepdf.Dictionary(Colorants=pikepdf.Dictionary(Gold=gold))]))
    pdf.pages.append(page(pdf, fill % b"1 0", devicen))
    for magenta in (0.20001, 0.2001):
        pdf.pages.append(page(pdf, fill % b"1", separation(pdf, "Gold", N.DeviceCMYK, [0, 0, 0, 0],
                                                           [0, magenta, 0.8, 0.1])))
    pdf.save(os.path.join(folder, "spotlib.pdf"))


if __name__ == "__main__":
    main()
