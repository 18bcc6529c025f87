"""Writes the documents of the convert-colour tests with pikepdf into the folder given.

mixed.pdf  one page: a DeviceRGB square filled 0.8 0.3 0.1 and stroked 0.1 0.4 0.9, Helvetica
           text filled 0.2 0.7 0.5, a DeviceGray square filled 0.6, and one 2 x 2 DeviceRGB image
           (255 0 0, 0 255 0, 0 0 255, 200 150 50) placed twice
shading.pdf one page painting an axial DeviceRGB shading from 0.8 0.3 0.1 to 0.1 0.4 0.9
softmask.pdf one page: under a luminosity soft mask (a DeviceRGB transparency group filling
           0.2 0.7 0.5 and stroking 0.1 0.4 0.9) a DeviceRGB square filled 0.8 0.3 0.1
"""
import sys

import pikepdf

CONTENT = (b"0.8 0.3 0.1 rg 0.1 0.4 0.9 RG 4 w 10 10 40 40 re B\n"
           b"BT /F1 12 Tf 0.2 0.7 0.5 rg 60 60 Td (Hi) Tj ET\n"
           b"q 20 0 0 20 60 10 cm /Im0 Do Q q 20 0 0 20 90 10 cm /Im0 Do Q\n"
           b"0.6 g 100 80 10 10 re f\n")
PIXELS = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 200, 150, 50])


def main(folder):
    pdf = pikepdf.new()
    image = pdf.make_stream(PIXELS)
    image.Type = pikepdf.Name.XObject
    image.Subtype = pikepdf.Name.Image
    image.Width = 2
    image.Height = 2
    image.ColorSpace = pikepdf.Name.DeviceRGB
    image.BitsPerComponent = 8
    font = pikepdf.Dictionary(Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1,
                              BaseFont=pikepdf.Name.Helvetica)
    resources = pikepdf.Dictionary(XObject=pikepdf.Dictionary(Im0=pdf.make_indirect(image)),
                                   Font=pikepdf.Dictionary(F1=pdf.make_indirect(font)))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 120, 100], Resources=resources,
        Contents=pdf.make_stream(CONTENT))))
    pdf.save(folder + "/mixed.pdf")

    pdf = pikepdf.new()
    shading = pikepdf.Dictionary(
        ShadingType=2, ColorSpace=pikepdf.Name.DeviceRGB, Coords=[0, 0, 120, 0],
        Extend=[True, True],
        Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0.8, 0.3, 0.1],
                                    C1=[0.1, 0.4, 0.9], N=1))
    resources = pikepdf.Dictionary(Shading=pikepdf.Dictionary(Sh0=pdf.make_indirect(shading)))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 120, 100], Resources=resources,
        Contents=pdf.make_stream(b"/Sh0 sh\n"))))
    pdf.save(folder + "/shading.pdf")

    pdf = pikepdf.new()
    group = pdf.make_stream(b"0.2 0.7 0.5 rg 0.1 0.4 0.9 RG 8 w 0 0 120 100 re B\n")
    group.Type = pikepdf.Name.XObject
    group.Subtype = pikepdf.Name.Form
    group.BBox = [0, 0, 120, 100]
    group.Group = pikepdf.Dictionary(S=pikepdf.Name.Transparency, CS=pikepdf.Name.DeviceRGB)
    mask = pikepdf.Dictionary(Type=pikepdf.Name.Mask, S=pikepdf.Name.Luminosity,
                              G=pdf.make_indirect(group))
    state = pikepdf.Dictionary(Type=pikepdf.Name.ExtGState, SMask=mask)
    resources = pikepdf.Dictionary(ExtGState=pikepdf.Dictionary(GS0=pdf.make_indirect(state)))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 120, 100], Resources=resources,
        Contents=pdf.make_stream(b"q /GS0 gs 0.8 0.3 0.1 rg 10 10 40 40 re f Q\n"))))
    pdf.save(folder + "/softmask.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
