"""Writes the document of the spot-rename tests with pikepdf into the folder.

rename.pdf  one case per page (100 x 100), each painted by a path and a text:
   0 Separation "Spot A"
   1 DeviceN [Spot A, Spot B]
   2 NChannel [Spot A, Cyan] (Process DeviceCMYK with the component Cyan)
   3 DeviceN [Spot A, Cyan]
   4 the path in Separation "PMS 185 C", the text in Separation "PMS"
   5 Separation "Spot A" under a type 5 halftone with the entries Cyan, Spot A and Default
   6 Separation "Spot A" under a type 1 halftone
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def separation(pdf, name, cmyk):
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                                C1=cmyk, N=1))
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/" + name), N.DeviceCMYK, tint]))


def devicen(pdf, names, attributes=None):
    function = pdf.make_stream(b"{ pop 0 exch 0.5 mul exch 0 }", FunctionType=4,
                               Domain=[0, 1] * len(names), Range=[0, 1] * 4)
    items = [N.DeviceN, [N("/" + n) for n in names], N.DeviceCMYK, pdf.make_indirect(function)]
    if attributes is not None:
        items.append(attributes)
    return pdf.make_indirect(pikepdf.Array(items))


def screen(pdf):
    return pdf.make_indirect(pikepdf.Dictionary(Type=N.Halftone, HalftoneType=1, Frequency=60,
                                                Angle=45, SpotFunction=N.Round))


def page(pdf, space, count, halftone=None, text_space=None):
    font = pdf.make_indirect(pikepdf.Dictionary(Type=N.Font, Subtype=N.Type1,
                                                BaseFont=N.Helvetica))
    spaces = {"/CS0": space}
    tints = b" ".join([b"0.5"] * count)
    content = b""
    res = pikepdf.Dictionary(Font=pikepdf.Dictionary(F1=font))
    if halftone is not None:
        res.ExtGState = pikepdf.Dictionary(GS0=pikepdf.Dictionary(Type=N.ExtGState, HT=halftone))
        content += b"/GS0 gs\n"
    content += b"/CS0 cs %s scn 10 10 30 30 re f\n" % tints
    if text_space is not None:
        spaces["/CS1"] = text_space
        content += b"/CS1 cs 0.5 scn\n"
    content += b"BT /F1 12 Tf 10 60 Td (Ab) Tj ET\n"
    res.ColorSpace = pikepdf.Dictionary(spaces)
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100],
                                           Resources=res, Contents=pdf.make_stream(content)))


def main():
    folder = sys.argv[1]
    pdf = pikepdf.new()
    spot_a = separation(pdf, "Spot A", [0, 0.5, 1, 0])
    nchannel = pikepdf.Dictionary(
        Subtype=N.NChannel,
        Process=pikepdf.Dictionary(ColorSpace=N.DeviceCMYK, Components=[N.Cyan]),
        Colorants=pikepdf.Dictionary({"/Spot A": spot_a}))
    type5 = pdf.make_indirect(pikepdf.Dictionary(
        {"/Type": N.Halftone, "/HalftoneType": 5, "/Cyan": screen(pdf),
         "/Spot A": screen(pdf), "/Default": screen(pdf)}))
    pdf.pages.append(page(pdf, spot_a, 1))
    pdf.pages.append(page(pdf, devicen(pdf, ["Spot A", "Spot B"]), 2))
    pdf.pages.append(page(pdf, devicen(pdf, ["Spot A", "Cyan"], nchannel), 2))
    pdf.pages.append(page(pdf, devicen(pdf, ["Spot A", "Cyan"]), 2))
    pdf.pages.append(page(pdf, separation(pdf, "PMS 185 C", [0, 0.9, 0.8, 0]), 1,
                          text_space=separation(pdf, "PMS", [0, 0.2, 0.2, 0])))
    pdf.pages.append(page(pdf, separation(pdf, "Spot A", [0, 0.5, 1, 0]), 1, halftone=type5))
    pdf.pages.append(page(pdf, separation(pdf, "Spot A", [0, 0.5, 1, 0]), 1,
                          halftone=screen(pdf)))
    pdf.save(os.path.join(folder, "rename.pdf"))


if __name__ == "__main__":
    main()
