"""Writes the documents of the colour-curve tests with pikepdf into the folder given.

paint.pdf   one page: a square filled in DeviceCMYK 0.6 0.3 0.1 0.2 and stroked in DeviceRGB
            0.2 0.4 0.6, Helvetica text filled gray 0.3, a DeviceRGB square filled 0.5 0.25 0.75
images.pdf  one page placing image XObjects: RGB (8-bit, 4 x 2, placed twice), CMYK (8-bit),
            CMYK with Decode 1 0 1 0 1 0 1 0, Indexed over DeviceRGB (4 entries), a 1-bit gray
            image, a 16-bit RGB image, a gray image under Flate with a predictor, and a stencil
            mask painted in 0.2 0.4 0.6 rg; one inline 8-bit RGB image
spot.pdf    one page filling squares in a Separation Gold 0.4 and a Separation Cyan 0.3 (both
            with DeviceCMYK alternates)
shading.pdf one page painting an axial DeviceRGB shading from 0.1 0.2 0.3 to 0.9 0.8 0.7
"""
import struct
import sys
import zlib

import pikepdf

RGB = bytes([0, 0, 0, 255, 255, 255, 10, 128, 200, 64, 32, 16,
             250, 5, 100, 33, 66, 99, 128, 128, 128, 1, 2, 254])
CMYK = bytes([0, 64, 128, 255, 200, 100, 50, 25, 17, 34, 51, 68, 255, 0, 255, 0])
PALETTE = bytes([255, 0, 0, 0, 128, 255, 30, 60, 90, 250, 250, 250])
INDICES = bytes([0, 1, 2, 3, 3, 2])
RGB16 = struct.pack(">12H", 0, 65535, 1000, 30000, 45000, 65000, 12345, 54321, 777, 32768,
                    20000, 60000)
GRAY = bytes(range(0, 256, 16))


def image(pdf, data, width, height, space, bits, **extra):
    stream = pdf.make_stream(data)
    stream.Type = pikepdf.Name.XObject
    stream.Subtype = pikepdf.Name.Image
    stream.Width = width
    stream.Height = height
    if space is not None:
        stream.ColorSpace = space
    stream.BitsPerComponent = bits
    for key, value in extra.items():
        stream[pikepdf.Name("/" + key)] = value
    return pdf.make_indirect(stream)


def main(folder):
    pdf = pikepdf.new()
    font = pikepdf.Dictionary(Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1,
                              BaseFont=pikepdf.Name.Helvetica)
    content = (b"0.6 0.3 0.1 0.2 k 0.2 0.4 0.6 RG 4 w 10 10 40 40 re B\n"
               b"BT /F1 12 Tf 0.3 g 60 60 Td (Hi) Tj ET\n"
               b"0.5 0.25 0.75 rg 100 80 10 10 re f\n")
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 120, 100],
        Resources=pikepdf.Dictionary(Font=pikepdf.Dictionary(F1=pdf.make_indirect(font))),
        Contents=pdf.make_stream(content))))
    pdf.save(folder + "/paint.pdf")

    pdf = pikepdf.new()
    flate = zlib.compress(bytes([2]) + GRAY[:4] + bytes([2]) + GRAY[4:8] + bytes([2]) +
                          GRAY[8:12] + bytes([2]) + GRAY[12:])
    xobjects = pikepdf.Dictionary(
        Rgb=image(pdf, RGB, 4, 2, pikepdf.Name.DeviceRGB, 8),
        Cmyk=image(pdf, CMYK, 2, 2, pikepdf.Name.DeviceCMYK, 8),
        CmykDecode=image(pdf, CMYK, 2, 2, pikepdf.Name.DeviceCMYK, 8,
                         Decode=pikepdf.Array([1, 0, 1, 0, 1, 0, 1, 0])),
        Indexed=image(pdf, INDICES, 3, 2, pikepdf.Array(
            [pikepdf.Name.Indexed, pikepdf.Name.DeviceRGB, 3, pikepdf.String(PALETTE)]), 8),
        Bits1=image(pdf, bytes([0xA5, 0x5A]), 8, 2, pikepdf.Name.DeviceGray, 1),
        Rgb16=image(pdf, RGB16, 2, 2, pikepdf.Name.DeviceRGB, 16),
        Gray=image(pdf, flate, 4, 4, pikepdf.Name.DeviceGray, 8, Filter=pikepdf.Name.FlateDecode,
                   DecodeParms=pikepdf.Dictionary(Predictor=12, Columns=4)),
        Mask=image(pdf, bytes([0xF0, 0x0F]), 8, 2, None, 1, ImageMask=True))
    content = (b"q 20 0 0 20 0 0 cm /Rgb Do Q q 20 0 0 20 30 0 cm /Rgb Do Q\n"
               b"q 20 0 0 20 0 30 cm /Cmyk Do Q q 20 0 0 20 30 30 cm /CmykDecode Do Q\n"
               b"q 20 0 0 20 60 30 cm /Indexed Do Q q 20 0 0 20 60 0 cm /Bits1 Do Q\n"
               b"q 20 0 0 20 90 0 cm /Rgb16 Do Q q 20 0 0 20 90 30 cm /Gray Do Q\n"
               b"q 0.2 0.4 0.6 rg 20 0 0 20 0 60 cm /Mask Do Q\n"
               b"q 20 0 0 20 30 60 cm BI /W 2 /H 1 /CS /RGB /BPC 8 ID "
               b"\x10\x80\xf0\x40\x20\x00 EI Q\n")
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 120, 100],
        Resources=pikepdf.Dictionary(XObject=xobjects), Contents=pdf.make_stream(content))))
    pdf.save(folder + "/images.pdf")

    pdf = pikepdf.new()
    tint = pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0], C1=[0, 0.2, 0.9, 0],
                              N=1)
    spaces = pikepdf.Dictionary(
        CS0=pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/Gold"),
                           pikepdf.Name.DeviceCMYK, tint]),
        CS1=pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name.Cyan, pikepdf.Name.DeviceCMYK,
                           tint]))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 120, 100],
        Resources=pikepdf.Dictionary(ColorSpace=spaces),
        Contents=pdf.make_stream(b"/CS0 cs 0.4 scn 0 0 10 10 re f "
                                 b"/CS1 cs 0.3 scn 20 0 10 10 re f\n"))))
    pdf.save(folder + "/spot.pdf")

    pdf = pikepdf.new()
    shading = pikepdf.Dictionary(
        ShadingType=2, ColorSpace=pikepdf.Name.DeviceRGB, Coords=[0, 0, 120, 0],
        Extend=[True, True],
        Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0.1, 0.2, 0.3],
                                    C1=[0.9, 0.8, 0.7], N=1))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 120, 100],
        Resources=pikepdf.Dictionary(Shading=pikepdf.Dictionary(Sh0=pdf.make_indirect(shading))),
        Contents=pdf.make_stream(b"/Sh0 sh\n"))))
    pdf.save(folder + "/shading.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
