"""Writes the documents of the default-colour probe tests with pikepdf into the folder given.

defaults.pdf, every page with DefaultRGB an ICCBased RGB space (also named Ci):
  page 1: a square filled in Ci
  page 2: a square filled in a Separation whose alternate is Ci
  page 3: a square filled in DeviceCMYK (the page has no DefaultCMYK)
  page 4: a square filled with an uncoloured tiling pattern over DeviceCMYK whose cell fills
          in Ci
  page 5: a square filled with a coloured tiling pattern whose cell (with the same DefaultRGB)
          fills in Ci
  page 6: a square filled in DeviceGray whose stroke colour is in Ci, never stroked
  page 7: an image in Ci
  page 8: a square filled in a three-component DeviceN over DeviceCMYK
"""
import os
import sys

import pikepdf

ICC_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                        "Resources", "ICC", "AdobeRGB1998.icc")


def main(folder):
    pdf = pikepdf.new()
    with open(ICC_PATH, "rb") as f:
        profile = pdf.make_stream(f.read())
    profile.N = 3
    icc = pdf.make_indirect(pikepdf.Array([pikepdf.Name.ICCBased, pdf.make_indirect(profile)]))
    tint = pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[1, 1, 1], C1=[1, 0, 0], N=1)
    spot = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/Spot"), icc,
                          pdf.make_indirect(tint)])
    devicen_tint = pdf.make_stream(b"{ 0 }")
    devicen_tint.FunctionType = 4
    devicen_tint.Domain = [0, 1, 0, 1, 0, 1]
    devicen_tint.Range = [0, 1, 0, 1, 0, 1, 0, 1]
    devicen = pikepdf.Array([pikepdf.Name.DeviceN,
                             [pikepdf.Name("/A"), pikepdf.Name("/B"), pikepdf.Name("/C")],
                             pikepdf.Name.DeviceCMYK, devicen_tint])

    def pattern(paint_type, content):
        stream = pdf.make_stream(content.encode())
        stream.Type = pikepdf.Name.Pattern
        stream.PatternType = 1
        stream.PaintType = paint_type
        stream.TilingType = 1
        stream.BBox = [0, 0, 10, 10]
        stream.XStep = 10
        stream.YStep = 10
        stream.Resources = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(
            Ci=icc, DefaultRGB=icc))
        return pdf.make_indirect(stream)

    image = pdf.make_stream(bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9]))
    image.Type = pikepdf.Name.XObject
    image.Subtype = pikepdf.Name.Image
    image.Width = 2
    image.Height = 2
    image.ColorSpace = icc
    image.BitsPerComponent = 8
    uncoloured = pattern(2, "/Ci cs 1 0 0 sc 0 0 5 5 re f")
    coloured = pattern(1, "/Ci cs 1 0 0 sc 0 0 5 5 re f")
    contents = [
        "/Ci cs 1 0 0 sc 0 0 10 10 re f",
        "/Sp cs 1 sc 0 0 10 10 re f",
        "0 0 0 1 k 0 0 10 10 re f",
        "/Pu cs 0 0 0 1 /Tu scn 0 0 10 10 re f",
        "/Pattern cs /Tc scn 0 0 10 10 re f",
        "/Ci CS 1 0 0 SC 0.5 g 0 0 10 10 re f",
        "q 10 0 0 10 0 0 cm /Im Do Q",
        "/Dn cs 1 1 1 sc 0 0 10 10 re f",
    ]
    for content in contents:
        pdf.add_blank_page(page_size=(100, 100))
        p = pdf.pages[-1]
        p.Contents = pdf.make_stream(content.encode())
        p.Resources = pikepdf.Dictionary(
            ColorSpace=pikepdf.Dictionary(
                DefaultRGB=icc, Ci=icc, Sp=spot, Dn=devicen,
                Pu=pikepdf.Array([pikepdf.Name.Pattern, pikepdf.Name.DeviceCMYK])),
            Pattern=pikepdf.Dictionary(Tu=uncoloured, Tc=coloured),
            XObject=pikepdf.Dictionary(Im=image))
    pdf.save(folder + "/defaults.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
