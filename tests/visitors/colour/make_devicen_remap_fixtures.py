"""Writes the documents of the DeviceN remap tests with pikepdf into the folder.

remap.pdf  one case per page (100 x 100):
   0 DeviceN [Cyan Orange] over DeviceCMYK (Orange = 0 0.5 1 0): fill 0.5 0.7, stroke 0.3 0.9
   1 DeviceCMYK fill 0.2 0.4 0.6 0.1 and DeviceGray fill 0.25
   2 a 4 x 4 DeviceGray image placed twice
   3 a 4 x 1 Indexed image over the DeviceN [Cyan Orange] space
   4 a 2 x 2 DeviceN [Cyan Orange] image
   5 DeviceRGB fill 0.8 0.3 0.1 and Separation Orange fill 0.6
   6 uncoloured tiling pattern over the DeviceN [Cyan Orange] space, 0.4 0.8
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def devicen(pdf):
    tint = pdf.make_stream(b"{ dup 0.5 mul exch 0 }", FunctionType=4, Domain=[0, 1, 0, 1],
                           Range=[0, 1] * 4)
    return pdf.make_indirect(pikepdf.Array([N.DeviceN, [N.Cyan, N("/Orange")], N.DeviceCMYK,
                                            pdf.make_indirect(tint)]))


def orange(pdf):
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                                C1=[0, 0.5, 1, 0], N=1))
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/Orange"), N.DeviceCMYK, tint]))


def image(pdf, space, bits, width, height, data):
    stream = pdf.make_stream(data)
    stream.Type = N.XObject
    stream.Subtype = N.Image
    stream.Width = width
    stream.Height = height
    stream.BitsPerComponent = bits
    stream.ColorSpace = space
    return pdf.make_indirect(stream)


def page(pdf, content, **resources):
    res = pikepdf.Dictionary()
    for key, value in resources.items():
        res[N("/" + key)] = value
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100],
                                           Resources=res, Contents=pdf.make_stream(content)))


def tiling(pdf):
    cell = pdf.make_stream(b"0 0 5 5 re f\n")
    cell.Type = N.Pattern
    cell.PatternType = 1
    cell.PaintType = 2
    cell.TilingType = 1
    cell.BBox = [0, 0, 10, 10]
    cell.XStep = 10
    cell.YStep = 10
    cell.Resources = pikepdf.Dictionary()
    return pdf.make_indirect(cell)


def remap(pdf):
    dn = devicen(pdf)
    gray = image(pdf, N.DeviceGray, 8, 4, 4, bytes(range(0, 256, 16)))
    indexed = pikepdf.Array([N.Indexed, dn, 3,
                             pikepdf.String(bytes([0, 0, 255, 0, 0, 255, 128, 200]))])
    index_image = image(pdf, indexed, 8, 4, 1, bytes([0, 1, 2, 3]))
    dn_image = image(pdf, dn, 8, 2, 2, bytes([255, 0, 0, 255, 128, 64, 32, 200]))
    draw = b"q 60 0 0 60 20 20 cm /Im0 Do Q\n"
    pages = [
        page(pdf, b"/CS0 cs 0.5 0.7 scn 20 20 60 60 re f\n"
                  b"/CS0 CS 0.3 0.9 SCN 6 w 8 8 84 84 re S\n",
             ColorSpace=pikepdf.Dictionary(CS0=dn)),
        page(pdf, b"0.2 0.4 0.6 0.1 k 10 10 40 80 re f 0.25 g 50 10 40 80 re f\n"),
        page(pdf, b"q 40 0 0 40 5 30 cm /Im0 Do Q q 40 0 0 40 55 30 cm /Im0 Do Q\n",
             XObject=pikepdf.Dictionary(Im0=gray)),
        page(pdf, draw, XObject=pikepdf.Dictionary(Im0=index_image)),
        page(pdf, draw, XObject=pikepdf.Dictionary(Im0=dn_image)),
        page(pdf, b"0.8 0.3 0.1 rg 10 10 40 80 re f /CS0 cs 0.6 scn 50 10 40 80 re f\n",
             ColorSpace=pikepdf.Dictionary(CS0=orange(pdf))),
        page(pdf, b"/PS0 cs 0.4 0.8 /P0 scn 10 10 80 80 re f\n",
             ColorSpace=pikepdf.Dictionary(PS0=pikepdf.Array([N.Pattern, dn])),
             Pattern=pikepdf.Dictionary(P0=tiling(pdf))),
    ]
    for p in pages:
        pdf.pages.append(p)


def main(folder):
    pdf = pikepdf.new()
    remap(pdf)
    pdf.save(os.path.join(folder, "remap.pdf"))


if __name__ == "__main__":
    main(sys.argv[1])
