"""Writes the documents of the colour-set tests with pikepdf into the folder.

cases.pdf  one object per page (120 x 60):
   0 DeviceCMYK fill 0.5 0 0 0          9 DeviceCMYK image
   1 DeviceCMYK fill 0 0 0 0.3         10 Indexed image over DeviceCMYK
   2 DeviceCMYK fill 0.5 0.2 0 0       11 uncoloured tiling pattern over DeviceCMYK, 0.5 0.2 0 0
   3 DeviceRGB fill 0.8 0.3 0.1        12 DeviceRGB stroke only, 1 0 0
   4 DeviceGray fill 0.4               13 Helvetica text filled DeviceRGB 0.8 0.3 0.1
   5 Separation Orange (alternate      14 image mask painted DeviceRGB 1 0 0
     DeviceCMYK 0 0.5 1 0 at full tint) 15 axial shading in DeviceRGB (sh)
   6 Separation Orange (0 0.6 1 0)     16 Indexed over DeviceCMYK fill, entry 0 = 0x80 0 0 0
   7 Lab fill 50 20 -30                17 DeviceN [Cyan Orange] fill 0.5 0.5
   8 DeviceGray image
gray.pdf  one object per page: 0 DeviceRGB 0.500 0.504 0.508, 1 DeviceRGB 0.50 0.52 0.51,
   2 DeviceCMYK 0.3 0.3 0.3 0.9, 3 DeviceCMYK 0 0 0 1, 4 DeviceCMYK 0.3 0 0 0, 5 Lab 50 0 0,
   6 DeviceGray 0.3, 7 DeviceGray image, 8 DeviceRGB image of gray samples, 9 Separation Orange,
   10 DeviceRGB 0.4 0.4 0.4 stroke only, 11 image mask painted DeviceGray 0.2,
   12 uncoloured tiling pattern over DeviceRGB 0.6 0.6 0.6
select.pdf  one object per page: 0 DeviceCMYK fill 0 1 1 0.00001, 1 fill 0 1 1 0.001,
   2 stroke only 0 1 1 0, 3 fill 0 1 1 0, 4 fill 0 1 1 0 stroked DeviceRGB 0 0 1,
   5 Separation Orange fill 0.3, 6 image mask painted 0 1 1 0, 7 Separation Orange fill 1
snap.pdf  one page: fills DeviceRGB 0.9 0.3 0.2, DeviceCMYK 0.5 0.2 0 0, DeviceCMYK 0 0 0 0.3,
   DeviceRGB 0.5 0.5 0.5, DeviceCMYK 0.4 0 0 0 (stroke), uncoloured tiling pattern over
   DeviceCMYK 0.5 0.2 0 0; a 2 x 2 DeviceRGB image placed twice, a DeviceGray image
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def fn2(pdf, c0, c1):
    return pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=1))


def orange(pdf, alternate):
    return pikepdf.Array([N.Separation, N("/Orange"), N.DeviceCMYK,
                          fn2(pdf, [0, 0, 0, 0], alternate)])


def image(pdf, space, bits, width, height, data, mask=False):
    stream = pdf.make_stream(data)
    stream.Type = N.XObject
    stream.Subtype = N.Image
    stream.Width = width
    stream.Height = height
    stream.BitsPerComponent = bits
    if mask:
        stream.ImageMask = True
    else:
        stream.ColorSpace = space
    return stream


def page(pdf, content, **resources):
    res = pikepdf.Dictionary()
    for key, value in resources.items():
        res[N("/" + key)] = value
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 120, 60],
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


def helvetica(pdf):
    return pdf.make_indirect(pikepdf.Dictionary(Type=N.Font, Subtype=N.Type1,
                                                BaseFont=N.Helvetica))


RECT = b" 10 10 40 40 re f\n"
DRAW = b"q 40 0 0 40 10 10 cm /Im0 Do Q\n"


def cases(pdf):
    lab = pikepdf.Array([N.Lab, pikepdf.Dictionary(WhitePoint=[0.9505, 1, 1.089])])
    indexed = pikepdf.Array([N.Indexed, N.DeviceCMYK, 1,
                             pikepdf.String(b"\x80\x00\x00\x00\x80\x33\x00\x00")])
    devicen = pikepdf.Array([N.DeviceN, [N.Cyan, N("/Orange")], N.DeviceCMYK,
                             pdf.make_indirect(pdf.make_stream(b"{ dup 0.5 mul exch 0 }",
                                                               FunctionType=4,
                                                               Domain=[0, 1, 0, 1],
                                                               Range=[0, 1] * 4))])
    pattern_space = pikepdf.Array([N.Pattern, N.DeviceCMYK])
    shading = pdf.make_indirect(pikepdf.Dictionary(
        ShadingType=2, ColorSpace=N.DeviceRGB, Coords=[0, 0, 100, 0],
        Function=fn2(pdf, [1, 0, 0], [0, 0, 1]), Extend=[True, True]))
    gray_image = image(pdf, N.DeviceGray, 8, 2, 2, bytes([0, 80, 160, 255]))
    cmyk_image = image(pdf, N.DeviceCMYK, 8, 2, 1, bytes([255, 0, 0, 0, 0, 128, 0, 0]))
    index_image = image(pdf, indexed, 8, 2, 1, bytes([0, 1]))
    mask = image(pdf, None, 1, 8, 8, bytes([0xAA, 0x55] * 4), mask=True)
    pages = [
        page(pdf, b"0.5 0 0 0 k" + RECT),
        page(pdf, b"0 0 0 0.3 k" + RECT),
        page(pdf, b"0.5 0.2 0 0 k" + RECT),
        page(pdf, b"0.8 0.3 0.1 rg" + RECT),
        page(pdf, b"0.4 g" + RECT),
        page(pdf, b"/CS0 cs 0.7 scn" + RECT,
             ColorSpace=pikepdf.Dictionary(CS0=orange(pdf, [0, 0.5, 1, 0]))),
        page(pdf, b"/CS0 cs 0.7 scn" + RECT,
             ColorSpace=pikepdf.Dictionary(CS0=orange(pdf, [0, 0.6, 1, 0]))),
        page(pdf, b"/CS0 cs 50 20 -30 sc" + RECT, ColorSpace=pikepdf.Dictionary(CS0=lab)),
        page(pdf, DRAW, XObject=pikepdf.Dictionary(Im0=gray_image)),
        page(pdf, DRAW, XObject=pikepdf.Dictionary(Im0=cmyk_image)),
        page(pdf, DRAW, XObject=pikepdf.Dictionary(Im0=index_image)),
        page(pdf, b"/PS0 cs 0.5 0.2 0 0 /P0 scn" + RECT,
             ColorSpace=pikepdf.Dictionary(PS0=pattern_space),
             Pattern=pikepdf.Dictionary(P0=tiling(pdf))),
        page(pdf, b"1 0 0 RG 2 w 10 10 m 50 50 l S\n"),
        page(pdf, b"BT /F1 24 Tf 10 10 Td 0.8 0.3 0.1 rg (Hi) Tj ET\n",
             Font=pikepdf.Dictionary(F1=helvetica(pdf))),
        page(pdf, b"1 0 0 rg " + DRAW, XObject=pikepdf.Dictionary(Im0=mask)),
        page(pdf, b"q 10 10 40 40 re W n /Sh0 sh Q\n",
             Shading=pikepdf.Dictionary(Sh0=shading)),
        page(pdf, b"/CS0 cs 0 sc" + RECT, ColorSpace=pikepdf.Dictionary(CS0=indexed)),
        page(pdf, b"/CS0 cs 0.5 0.5 scn" + RECT, ColorSpace=pikepdf.Dictionary(CS0=devicen)),
    ]
    for p in pages:
        pdf.pages.append(p)


def gray(pdf):
    lab = pikepdf.Array([N.Lab, pikepdf.Dictionary(WhitePoint=[0.9505, 1, 1.089])])
    gray_image = image(pdf, N.DeviceGray, 8, 2, 1, bytes([10, 200]))
    rgb_image = image(pdf, N.DeviceRGB, 8, 2, 1, bytes([90, 90, 90, 200, 200, 200]))
    mask = image(pdf, None, 1, 8, 8, bytes([0xAA, 0x55] * 4), mask=True)
    pattern_space = pikepdf.Array([N.Pattern, N.DeviceRGB])
    pages = [
        page(pdf, b"0.500 0.504 0.508 rg" + RECT),
        page(pdf, b"0.50 0.52 0.51 rg" + RECT),
        page(pdf, b"0.3 0.3 0.3 0.9 k" + RECT),
        page(pdf, b"0 0 0 1 k" + RECT),
        page(pdf, b"0.3 0 0 0 k" + RECT),
        page(pdf, b"/CS0 cs 50 0 0 sc" + RECT, ColorSpace=pikepdf.Dictionary(CS0=lab)),
        page(pdf, b"0.3 g" + RECT),
        page(pdf, DRAW, XObject=pikepdf.Dictionary(Im0=gray_image)),
        page(pdf, DRAW, XObject=pikepdf.Dictionary(Im0=rgb_image)),
        page(pdf, b"/CS0 cs 0.7 scn" + RECT,
             ColorSpace=pikepdf.Dictionary(CS0=orange(pdf, [0, 0, 0, 1]))),
        page(pdf, b"0.4 0.4 0.4 RG 2 w 10 10 m 50 50 l S\n"),
        page(pdf, b"0.2 g " + DRAW, XObject=pikepdf.Dictionary(Im0=mask)),
        page(pdf, b"/PS0 cs 0.6 0.6 0.6 /P0 scn" + RECT,
             ColorSpace=pikepdf.Dictionary(PS0=pattern_space),
             Pattern=pikepdf.Dictionary(P0=tiling(pdf))),
    ]
    for p in pages:
        pdf.pages.append(p)


def snap(pdf):
    rgb_image = image(pdf, N.DeviceRGB, 8, 2, 2,
                      bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 200, 150, 50]))
    gray_image = image(pdf, N.DeviceGray, 8, 2, 1, bytes([60, 200]))
    content = (b"0.9 0.3 0.2 rg 0 0 10 10 re f\n"
               b"0.5 0.2 0 0 k 10 0 10 10 re f\n"
               b"0 0 0 0.3 k 20 0 10 10 re f\n"
               b"0.5 0.5 0.5 rg 30 0 10 10 re f\n"
               b"0.4 0 0 0 K 40 0 m 50 10 l S\n"
               b"/PS0 cs 0.5 0.2 0 0 /P0 scn 60 0 10 10 re f\n"
               b"q 10 0 0 10 0 20 cm /Im0 Do Q q 10 0 0 10 20 20 cm /Im0 Do Q\n"
               b"q 10 0 0 10 40 20 cm /Im1 Do Q\n")
    pdf.pages.append(page(pdf, content,
                          ColorSpace=pikepdf.Dictionary(PS0=pikepdf.Array([N.Pattern,
                                                                           N.DeviceCMYK])),
                          Pattern=pikepdf.Dictionary(P0=tiling(pdf)),
                          XObject=pikepdf.Dictionary(Im0=rgb_image, Im1=gray_image)))


def select(pdf):
    mask = image(pdf, None, 1, 8, 8, bytes([0xAA, 0x55] * 4), mask=True)
    spaces = pikepdf.Dictionary(CS0=orange(pdf, [0, 0.5, 1, 0]))
    pages = [
        page(pdf, b"0 1 1 0.00001 k" + RECT),
        page(pdf, b"0 1 1 0.001 k" + RECT),
        page(pdf, b"0 1 1 0 K 2 w 10 10 m 50 50 l S\n"),
        page(pdf, b"0 1 1 0 k" + RECT),
        page(pdf, b"0 1 1 0 k 0 0 1 RG 10 10 40 40 re B\n"),
        page(pdf, b"/CS0 cs 0.3 scn" + RECT, ColorSpace=spaces),
        page(pdf, b"0 1 1 0 k " + DRAW, XObject=pikepdf.Dictionary(Im0=mask)),
        page(pdf, b"/CS0 cs 1 scn" + RECT, ColorSpace=spaces),
    ]
    for p in pages:
        pdf.pages.append(p)


def main(folder):
    for name, build in (("cases.pdf", cases), ("gray.pdf", gray), ("snap.pdf", snap),
                        ("select.pdf", select)):
        pdf = pikepdf.new()
        build(pdf)
        pdf.save(os.path.join(folder, name))


if __name__ == "__main__":
    main(sys.argv[1])
