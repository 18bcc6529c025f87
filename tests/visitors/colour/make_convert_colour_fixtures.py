"""Writes the documents of the convert-colour tests with pikepdf into the folder given.

mixed.pdf  one page: a DeviceRGB square filled 0.8 0.3 0.1 and stroked 0.1 0.4 0.9, Helvetica
           text filled 0.2 0.7 0.5, a DeviceGray square filled 0.6, and one 2 x 2 DeviceRGB image
           (255 0 0, 0 255 0, 0 0 255, 200 150 50) placed twice
shading.pdf one page painting an axial DeviceRGB shading from 0.8 0.3 0.1 to 0.1 0.4 0.9
softmask.pdf one page: under a luminosity soft mask (a DeviceRGB transparency group filling
           0.2 0.7 0.5 and stroking 0.1 0.4 0.9) a DeviceRGB square filled 0.8 0.3 0.1
spot-shadings.pdf one page painting two axial shadings: over Separation Spot (alternate
           DeviceRGB, tint t as 1 - 0.9 t, 1 - 0.7 t, 1 - 0.95 t) from tint 0 to 1, and over
           DeviceN A,B (alternate DeviceRGB, (a, b) as 1 - a, 1 - b, 1 - 0.5 (a + b)) from 0 0 to 1 0.8
glyph-image.pdf one page: a glyph of a Type 3 font that draws the 2 x 2 image of mixed.pdf, then
           the same image object placed on the page
samples-rgb.pdf, samples-cmyk.pdf, samples-icc-cmyk.pdf
           one page painting one 64 x 64 image of seeded random 8-bit samples, every third
           pixel dark (components up to 63): DeviceRGB, DeviceCMYK, and ICCBased CMYK with
           Ghostscript's default CMYK profile embedded
"""
import random
import sys

import pikepdf

GHOSTSCRIPT_CMYK = "/usr/share/color/icc/ghostscript/default_cmyk.icc"

CONTENT = (b"0.8 0.3 0.1 rg 0.1 0.4 0.9 RG 4 w 10 10 40 40 re B\n"
           b"BT /F1 12 Tf 0.2 0.7 0.5 rg 60 60 Td (Hi) Tj ET\n"
           b"q 20 0 0 20 60 10 cm /Im0 Do Q q 20 0 0 20 90 10 cm /Im0 Do Q\n"
           b"0.6 g 100 80 10 10 re f\n")
PIXELS = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 200, 150, 50])


def write_samples(path, space, components, seed):
    size = 64
    generator = random.Random(seed)
    samples = bytearray()
    for pixel in range(size * size):
        top = 63 if pixel % 3 == 0 else 255
        samples.extend(generator.randint(0, top) for _ in range(components))
    pdf = pikepdf.new()
    image = pdf.make_stream(bytes(samples))
    image.Type = pikepdf.Name.XObject
    image.Subtype = pikepdf.Name.Image
    image.Width = size
    image.Height = size
    image.ColorSpace = space(pdf)
    image.BitsPerComponent = 8
    resources = pikepdf.Dictionary(XObject=pikepdf.Dictionary(Im0=pdf.make_indirect(image)))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 64, 64], Resources=resources,
        Contents=pdf.make_stream(b"q 64 0 0 64 0 0 cm /Im0 Do Q\n"))))
    pdf.save(path)


def icc_based(profile):
    def make(pdf):
        with open(profile, "rb") as data:
            stream = pdf.make_stream(data.read())
        stream.N = 4
        return pikepdf.Array([pikepdf.Name.ICCBased, pdf.make_indirect(stream)])
    return make


def make_image(pdf):
    image = pdf.make_stream(PIXELS)
    image.Type = pikepdf.Name.XObject
    image.Subtype = pikepdf.Name.Image
    image.Width = 2
    image.Height = 2
    image.ColorSpace = pikepdf.Name.DeviceRGB
    image.BitsPerComponent = 8
    return image


def main(folder):
    pdf = pikepdf.new()
    image = make_image(pdf)
    font = pikepdf.Dictionary(Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1,
                              BaseFont=pikepdf.Name.Helvetica)
    resources = pikepdf.Dictionary(XObject=pikepdf.Dictionary(Im0=pdf.make_indirect(image)),
                                   Font=pikepdf.Dictionary(F1=pdf.make_indirect(font)))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 120, 100], Resources=resources,
        Contents=pdf.make_stream(CONTENT))))
    pdf.save(folder + "/mixed.pdf")

    pdf = pikepdf.new()
    image = pdf.make_indirect(make_image(pdf))
    glyph = pdf.make_stream(b"10 0 d0 q 10 0 0 10 0 0 cm /Im0 Do Q\n")
    font = pikepdf.Dictionary(
        Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type3, FontBBox=[0, 0, 10, 10],
        FontMatrix=[0.1, 0, 0, 0.1, 0, 0], FirstChar=97, LastChar=97, Widths=[10],
        Encoding=pikepdf.Dictionary(Type=pikepdf.Name.Encoding, Differences=[97, pikepdf.Name("/a")]),
        CharProcs=pikepdf.Dictionary(a=pdf.make_indirect(glyph)),
        Resources=pikepdf.Dictionary(XObject=pikepdf.Dictionary(Im0=image)))
    resources = pikepdf.Dictionary(XObject=pikepdf.Dictionary(Im0=image),
                                   Font=pikepdf.Dictionary(F1=pdf.make_indirect(font)))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 120, 100], Resources=resources,
        Contents=pdf.make_stream(b"BT /F1 20 Tf 10 10 Td (a) Tj ET\n"
                                 b"q 20 0 0 20 60 10 cm /Im0 Do Q\n"))))
    pdf.save(folder + "/glyph-image.pdf")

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

    pdf = pikepdf.new()
    spot = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/Spot"), pikepdf.Name.DeviceRGB,
                          pdf.make_indirect(pikepdf.Dictionary(
                              FunctionType=2, Domain=[0, 1], C0=[1, 1, 1],
                              C1=[0.1, 0.3, 0.05], N=1))])
    program = pdf.make_stream(b"{2 copy add 0.5 mul 1 exch sub 3 1 roll 1 exch sub 3 1 roll "
                              b"1 exch sub 3 1 roll}")
    program.FunctionType = 4
    program.Domain = [0, 1, 0, 1]
    program.Range = [0, 1, 0, 1, 0, 1]
    devicen = pikepdf.Array([pikepdf.Name.DeviceN, [pikepdf.Name("/A"), pikepdf.Name("/B")],
                             pikepdf.Name.DeviceRGB, pdf.make_indirect(program)])
    shadings = pikepdf.Dictionary()
    for name, space, c0, c1, x in (("/Sh0", spot, [0], [1], 0),
                                   ("/Sh1", devicen, [0, 0], [1, 0.8], 60)):
        shadings[name] = pdf.make_indirect(pikepdf.Dictionary(
            ShadingType=2, ColorSpace=space, Coords=[x, 0, x + 60, 0], Extend=[False, False],
            Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=1)))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 120, 100],
        Resources=pikepdf.Dictionary(Shading=shadings),
        Contents=pdf.make_stream(b"q 0 0 60 100 re W n /Sh0 sh Q q 60 0 60 100 re W n /Sh1 sh Q\n"))))
    pdf.save(folder + "/spot-shadings.pdf")

    write_samples(folder + "/samples-rgb.pdf", lambda pdf: pikepdf.Name.DeviceRGB, 3, 2471)
    write_samples(folder + "/samples-cmyk.pdf", lambda pdf: pikepdf.Name.DeviceCMYK, 4, 2472)
    write_samples(folder + "/samples-icc-cmyk.pdf", icc_based(GHOSTSCRIPT_CMYK), 4, 2473)


if __name__ == "__main__":
    main(sys.argv[1])
