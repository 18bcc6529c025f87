"""Writes the document of the spot-colour select and name-check tests with pikepdf into the
folder.

spotsel.pdf  one case per page (100 x 100):
   0 a fill in DeviceN [Cyan Magenta]
   1 a fill in DeviceN [Cyan All]
   2 a fill in Separation "PANTONE 185 C"
   3 a fill in DeviceN [Silver Black]
   4 a path filled in Separation Gold and stroked in Separation Silver
   5 a fill in Separation "Gold " (with a trailing space)
   6 a stencil mask painted in Separation Gold
   7 a fill in DeviceRGB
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
    function = pdf.make_stream(b"{ pop pop 0 0 0 1 }", FunctionType=4,
                               Domain=[0, 1] * len(names), Range=[0, 1] * 4)
    return pdf.make_indirect(pikepdf.Array([N.DeviceN, [N("/" + n) for n in names],
                                            N.DeviceCMYK, pdf.make_indirect(function)]))


def page(pdf, content, spaces=None, xobjects=None):
    res = pikepdf.Dictionary()
    if spaces:
        res.ColorSpace = pikepdf.Dictionary({"/" + k: v for k, v in spaces.items()})
    if xobjects:
        res.XObject = pikepdf.Dictionary({"/" + k: v for k, v in xobjects.items()})
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100],
                                           Resources=res, Contents=pdf.make_stream(content)))


def main():
    folder = sys.argv[1]
    pdf = pikepdf.new()
    fill = b"/CS0 cs %s scn 10 10 30 30 re f\n"
    gold = lambda: separation(pdf, "Gold", [0, 0.2, 0.8, 0.1])
    pdf.pages.append(page(pdf, fill % b"1 1", {"CS0": devicen(pdf, ["Cyan", "Magenta"])}))
    pdf.pages.append(page(pdf, fill % b"1 1", {"CS0": devicen(pdf, ["Cyan", "All"])}))
    pdf.pages.append(page(pdf, fill % b"1",
                          {"CS0": separation(pdf, "PANTONE 185 C", [0, 0.9, 0.8, 0])}))
    pdf.pages.append(page(pdf, fill % b"1 1", {"CS0": devicen(pdf, ["Silver", "Black"])}))
    pdf.pages.append(page(pdf, b"/CS0 cs 1 scn /CS1 CS 1 SCN 4 w 10 10 30 30 re B\n",
                          {"CS0": gold(), "CS1": separation(pdf, "Silver", [0, 0, 0, 0.3])}))
    pdf.pages.append(page(pdf, fill % b"1",
                          {"CS0": separation(pdf, "Gold ", [0, 0.2, 0.8, 0.1])}))
    mask = pdf.make_stream(b"\xaa\x55\xaa\x55", Type=N.XObject, Subtype=N.Image, Width=8,
                           Height=4, ImageMask=True, BitsPerComponent=1)
    pdf.pages.append(page(pdf, b"/CS0 cs 1 scn q 50 0 0 50 10 10 cm /Im0 Do Q\n",
                          {"CS0": gold()}, {"Im0": mask}))
    pdf.pages.append(page(pdf, b"1 0 0 rg 10 10 30 30 re f\n"))
    pdf.save(os.path.join(folder, "spotsel.pdf"))


if __name__ == "__main__":
    main()
