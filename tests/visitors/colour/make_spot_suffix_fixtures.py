"""Writes the document of the spot-suffix tests with pikepdf into the folder.

suffix.pdf  three pages (100 x 100), each with a path and a text:
   0 both filled in DeviceN [PANTONE 185 C, PANTONE 300 CVU]
   1 the path filled in Separation PANTONE 185 CVC and stroked in Separation PANTONE 300 U,
     the text filled in PANTONE 185 CVC
   2 the path filled in Separation PANTONE 185 C, the text in Separation Gold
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
    function = pdf.make_stream(b"{ pop 0 exch 0.5 mul exch 0 }", FunctionType=4,
                               Domain=[0, 1] * len(names), Range=[0, 1] * 4)
    return pdf.make_indirect(pikepdf.Array([N.DeviceN, [N("/" + n) for n in names],
                                            N.DeviceCMYK, pdf.make_indirect(function)]))


def page(pdf, spaces, content):
    font = pdf.make_indirect(pikepdf.Dictionary(Type=N.Font, Subtype=N.Type1,
                                                BaseFont=N.Helvetica))
    res = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary({"/" + k: v
                                                            for k, v in spaces.items()}),
                             Font=pikepdf.Dictionary(F1=font))
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100],
                                           Resources=res, Contents=pdf.make_stream(content)))


def main():
    folder = sys.argv[1]
    pdf = pikepdf.new()
    pdf.pages.append(page(pdf, {"CS0": devicen(pdf, ["PANTONE 185 C", "PANTONE 300 CVU"])},
                          b"/CS0 cs 0.5 0.5 scn 10 10 30 30 re f\n"
                          b"BT /F1 12 Tf 10 60 Td (Ab) Tj ET\n"))
    pdf.pages.append(page(pdf, {"CS0": separation(pdf, "PANTONE 185 CVC", [0, 0.9, 0.8, 0]),
                                "CS1": separation(pdf, "PANTONE 300 U", [1, 0.4, 0, 0])},
                          b"/CS0 cs 1 scn /CS1 CS 1 SCN 4 w 10 10 30 30 re B\n"
                          b"BT /F1 12 Tf 10 60 Td (Ab) Tj ET\n"))
    pdf.pages.append(page(pdf, {"CS0": separation(pdf, "PANTONE 185 C", [0, 0.9, 0.8, 0]),
                                "CS1": separation(pdf, "Gold", [0, 0.2, 0.8, 0.1])},
                          b"/CS0 cs 1 scn 10 10 30 30 re f\n"
                          b"/CS1 cs 1 scn BT /F1 12 Tf 10 60 Td (Ab) Tj ET\n"))
    pdf.save(os.path.join(folder, "suffix.pdf"))


if __name__ == "__main__":
    main()
