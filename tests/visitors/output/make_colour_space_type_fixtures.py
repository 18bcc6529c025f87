"""Writes the documents of the colour-space type and spot alternate-space tests with pikepdf into
the folder given. ICC profiles are Ghostscript's (gray, RGB, CMYK, Lab).

spaces.pdf  page 1: one filled square per colour space, in the order of SPACES below
            page 2: one filled square per spot case, in the order of SPOTS below
            page 3: a text filled with Separation Copper (DeviceRGB alternate) and stroked with
                    Separation Bronze (Lab alternate)
            page 4: a shading in Separation Gold over DeviceRGB, an image in Separation Gold over
                    DeviceCMYK
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

ICC = "/usr/share/color/icc/ghostscript/"


def icc(pdf, file, n, alternate):
    with open(ICC + file, "rb") as f:
        data = f.read()
    stream = pdf.make_stream(data)
    stream.N = n
    stream.Alternate = alternate
    return Array([Name.ICCBased, stream])


def tint(pdf, n):
    return pdf.make_indirect(Dictionary(FunctionType=2, Domain=[0, 1], C0=[0] * n, C1=[1] * n,
                                        N=1))


def spaces(pdf):
    white = [0.9505, 1.0, 1.089]
    broken = pdf.make_stream(b"not a profile")
    broken.N = 4
    broken.Alternate = Name.DeviceCMYK
    # (name, space, number of components)
    return [
        ("DeviceCMYK", Name.DeviceCMYK, 4),
        ("DeviceGray", Name.DeviceGray, 1),
        ("DeviceRGB", Name.DeviceRGB, 3),
        ("ICC gray", icc(pdf, "default_gray.icc", 1, Name.DeviceGray), 1),
        ("ICC RGB", icc(pdf, "default_rgb.icc", 3, Name.DeviceRGB), 3),
        ("ICC CMYK", icc(pdf, "default_cmyk.icc", 4, Name.DeviceCMYK), 4),
        ("ICC Lab", icc(pdf, "lab.icc", 3, Name.DeviceRGB), 3),
        ("CalGray", Array([Name.CalGray, Dictionary(WhitePoint=white)]), 1),
        ("CalRGB", Array([Name.CalRGB, Dictionary(WhitePoint=white)]), 3),
        ("Lab", Array([Name.Lab, Dictionary(WhitePoint=white)]), 3),
        ("ICC unreadable", Array([Name.ICCBased, broken]), 4),
        ("DeviceN", Array([Name.DeviceN, Array([Name.Gold, Name.Silver]), Name.DeviceCMYK,
                           tint(pdf, 4)]), 2),
        ("Separation", Array([Name.Separation, Name.Gold, Name.DeviceCMYK, tint(pdf, 4)]), 1),
    ]


def separation(pdf, name, alternate, n):
    return Array([Name.Separation, Name(name), alternate, tint(pdf, n)])


def spots(pdf, lab):
    white = [0.9505, 1.0, 1.089]
    lab_space = Array([Name.Lab, Dictionary(WhitePoint=white)])
    silver_lab = separation(pdf, "/Silver", lab_space, 3)
    devicen_colorants = Array([Name.DeviceN, Array([Name.Gold, Name.Silver]), Name.DeviceCMYK,
                               tint(pdf, 4), Dictionary(Colorants=Dictionary(Silver=silver_lab))])
    rgb_gold = separation(pdf, "/Gold", Name.DeviceRGB, 3)
    # (name, space, number of components)
    return [
        ("Gold over DeviceCMYK", separation(pdf, "/Gold", Name.DeviceCMYK, 4), 1),
        ("Gold over ICC Lab", separation(pdf, "/Gold", lab, 3), 1),
        ("Gold over DeviceRGB", rgb_gold, 1),
        ("DeviceN over DeviceRGB", Array([Name.DeviceN, Array([Name.Gold, Name.Silver]),
                                          Name.DeviceRGB, tint(pdf, 3)]), 2),
        ("DeviceN over DeviceCMYK, Silver over Lab", devicen_colorants, 2),
        ("Indexed over Gold over DeviceRGB",
         Array([Name.Indexed, rgb_gold, 1, pikepdf.String(b"\x00\xff")]), 1),
        ("DeviceRGB", Name.DeviceRGB, 3),
        ("Gold over DeviceGray", separation(pdf, "/Gold", Name.DeviceGray, 1), 1),
        ("DeviceN over DeviceCMYK", Array([Name.DeviceN, Array([Name.Gold, Name.Silver]),
                                           Name.DeviceCMYK, tint(pdf, 4)]), 2),
    ]


def squares(pdf, rows):
    resources = Dictionary()
    content = b""
    for i, (_, space, n) in enumerate(rows):
        key = f"CS{i}"
        resources[Name("/" + key)] = space
        values = b" ".join([b"0.5"] * n)
        x = 10 + 12 * i
        content += f"/{key} cs ".encode() + values + f" sc {x} 10 10 10 re f\n".encode()
    page = pdf.add_blank_page(page_size=(200, 100))
    page.Resources = Dictionary(ColorSpace=resources)
    page.Contents = pdf.make_stream(content)


def main(folder):
    pdf = pikepdf.new()
    type_rows = spaces(pdf)
    squares(pdf, type_rows)
    squares(pdf, spots(pdf, type_rows[6][1]))

    white = [0.9505, 1.0, 1.089]
    page = pdf.add_blank_page(page_size=(200, 100))
    page.Resources = Dictionary(
        ColorSpace=Dictionary(
            Copper=separation(pdf, "/Copper", Name.DeviceRGB, 3),
            Bronze=separation(pdf, "/Bronze", Array([Name.Lab, Dictionary(WhitePoint=white)]), 3)),
        Font=Dictionary(F1=Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                      BaseFont=Name.Helvetica)))
    page.Contents = pdf.make_stream(
        b"/Copper cs 1 sc /Bronze CS 1 SC BT /F1 24 Tf 2 Tr 10 40 Td (Spot) Tj ET")

    rgb_gold = separation(pdf, "/Gold", Name.DeviceRGB, 3)
    shading = Dictionary(ShadingType=2, ColorSpace=rgb_gold, Coords=[0, 0, 100, 0],
                         Function=tint(pdf, 1), Extend=[True, True])
    image = pdf.make_stream(b"\x00\x80\xff\x40", Type=Name.XObject, Subtype=Name.Image, Width=2,
                            Height=2, BitsPerComponent=8,
                            ColorSpace=separation(pdf, "/Gold", Name.DeviceCMYK, 4))
    page = pdf.add_blank_page(page_size=(200, 100))
    page.Resources = Dictionary(Shading=Dictionary(Sh1=shading), XObject=Dictionary(Im1=image))
    page.Contents = pdf.make_stream(
        b"q 0 0 50 50 re W n /Sh1 sh Q q 40 0 0 40 100 10 cm /Im1 Do Q")
    pdf.save(f"{folder}/spaces.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
