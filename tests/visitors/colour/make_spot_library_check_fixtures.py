"""Writes the document of the spot-library check tests with pikepdf into the folder.

check.pdf  one path per page (100 x 100), filled in the space (the name between single quotes):
   0 filled 'PANTONE 185 C', stroked 'PANTONE 186 C'
   1 'PANTONE 185 C'                    6 'PANTONE 300 C', CMYK alternate (1 0.44 0 0)
   2 'Spot Red'                         7 'PANTONE 300 C', CMYK alternate (1 0.45 0 0)
   3 'PANTONE 999 X'                    8 'PANTONE 300 C', Lab alternate (45 -9 -55)
   4 'My PANTONE 185'                   9 DeviceN ['PANTONE 300 C', 'PANTONE 301 C'], no attributes
   5 DeviceN ['Cyan', 'Magenta', 'None']
  10 DeviceN ['PANTONE 300 C', 'PANTONE 301 C'] with Colorants (1 0.44 0 0) and (1 0.45 0 0.18)
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def cmyk_separation(pdf, name, cmyk):
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                                C1=cmyk, N=1))
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/" + name), N.DeviceCMYK, tint]))


def lab_separation(pdf, name, lab):
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[100, 0, 0],
                                                C1=lab, N=1))
    space = [N.Lab, pikepdf.Dictionary(WhitePoint=[0.9642, 1, 0.8249],
                                       Range=[-128, 127, -128, 127])]
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/" + name), space, tint]))


def devicen(pdf, names, colorants=None):
    count = len(names)
    program = "{ " + " ".join(["pop"] * count) + " 0 0 0 0 }"
    function = pdf.make_stream(program.encode(), FunctionType=4, Domain=[0, 1] * count,
                               Range=[0, 1] * 4)
    items = [N.DeviceN, [N("/" + n) for n in names], N.DeviceCMYK, pdf.make_indirect(function)]
    if colorants is not None:
        items.append(pikepdf.Dictionary(Colorants=pikepdf.Dictionary(colorants)))
    return pdf.make_indirect(pikepdf.Array(items))


def page(pdf, fill, count, stroke=None):
    spaces = {"/CS0": fill}
    content = b"/CS0 cs %s scn\n" % b" ".join([b"1"] * count)
    paint = b"f"
    if stroke is not None:
        spaces["/CS1"] = stroke
        content += b"/CS1 CS 1 SCN 4 w\n"
        paint = b"B"
    content += b"10 10 30 30 re %s\n" % paint
    res = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(spaces))
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100],
                                           Resources=res, Contents=pdf.make_stream(content)))


def main():
    folder = sys.argv[1]
    pdf = pikepdf.new()
    pdf.pages.append(page(pdf, cmyk_separation(pdf, "PANTONE 185 C", [0, 0.9, 0.8, 0]), 1,
                          stroke=cmyk_separation(pdf, "PANTONE 186 C", [0, 1, 0.8, 0])))
    for name in ["PANTONE 185 C", "Spot Red", "PANTONE 999 X", "My PANTONE 185"]:
        pdf.pages.append(page(pdf, cmyk_separation(pdf, name, [0, 0.5, 0.5, 0]), 1))
    pdf.pages.append(page(pdf, devicen(pdf, ["Cyan", "Magenta", "None"]), 3))
    pdf.pages.append(page(pdf, cmyk_separation(pdf, "PANTONE 300 C", [1, 0.44, 0, 0]), 1))
    pdf.pages.append(page(pdf, cmyk_separation(pdf, "PANTONE 300 C", [1, 0.45, 0, 0]), 1))
    pdf.pages.append(page(pdf, lab_separation(pdf, "PANTONE 300 C", [45, -9, -55]), 1))
    pdf.pages.append(page(pdf, devicen(pdf, ["PANTONE 300 C", "PANTONE 301 C"]), 2))
    colorants = {"/PANTONE 300 C": cmyk_separation(pdf, "PANTONE 300 C", [1, 0.44, 0, 0]),
                 "/PANTONE 301 C": cmyk_separation(pdf, "PANTONE 301 C", [1, 0.45, 0, 0.18])}
    pdf.pages.append(page(pdf, devicen(pdf, ["PANTONE 300 C", "PANTONE 301 C"], colorants), 2))
    pdf.save(os.path.join(folder, "check.pdf"))


if __name__ == "__main__":
    main()
