"""Writes the documents of the colour-remap tests with pikepdf into the folder.

remap.pdf  one case per page (100 x 100):
   0 DeviceCMYK fill 0 0 0 1
   1 DeviceCMYK fill 0.2 0.5 0 0
   2 DeviceRGB fill 0.8 0.3 0.1
   3 a 2 x 2 DeviceRGB image placed twice
   4 Indexed over DeviceRGB (red, blue) fill 1
   5 DeviceN [Cyan Magenta] over DeviceCMYK fill 0.5 0.3
   6 DeviceN [Spot1 Cyan] over DeviceCMYK fill 0.6 0.4
   7 a 2 x 2 DeviceRGB image of grays
   8 an axial DeviceRGB shading painted with sh
   9 DeviceRGB stroke 0.1 0.4 0.9 of a path that is not filled
  10 DeviceGray fill 0.25
  11 DeviceCMYK fill 0.1 0.1 0.1 0.1 with fill and stroke overprint on
replaced.pdf  remap.pdf with page 1 filled with Separation Spot1 (0 0.6 1 0) at 1
"""
import os
import sys
import zlib

import pikepdf

N = pikepdf.Name
SPOT1 = [0, 0.6, 1, 0]


def separation(pdf, name, cmyk):
    tint = pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                                C1=cmyk, N=1))
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/" + name), N.DeviceCMYK, tint]))


def image(pdf, samples):
    stream = pdf.make_stream(zlib.compress(bytes(samples)))
    stream.Type = N.XObject
    stream.Subtype = N.Image
    stream.Width = 2
    stream.Height = 2
    stream.ColorSpace = N.DeviceRGB
    stream.BitsPerComponent = 8
    stream.Filter = N.FlateDecode
    return stream


def add(pdf, content, **resources):
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=N.Page, MediaBox=[0, 0, 100, 100], Resources=pikepdf.Dictionary(**resources),
        Contents=pdf.make_stream(content))))


def write(folder, name, replaced):
    pdf = pikepdf.new()
    square = b" 10 10 80 80 re f\n"
    add(pdf, b"0 0 0 1 k" + square)
    if replaced:
        add(pdf, b"/S1 cs 1 scn" + square,
            ColorSpace=pikepdf.Dictionary(S1=separation(pdf, "Spot1", SPOT1)))
    else:
        add(pdf, b"0.2 0.5 0 0 k" + square)
    add(pdf, b"0.8 0.3 0.1 rg" + square)
    colours = image(pdf, [255, 0, 0, 0, 255, 0, 0, 0, 255, 200, 120, 40])
    add(pdf, b"q 40 0 0 40 5 5 cm /Im Do Q q 40 0 0 40 55 55 cm /Im Do Q\n",
        XObject=pikepdf.Dictionary(Im=colours))
    indexed = pikepdf.Array([N.Indexed, N.DeviceRGB, 1, pikepdf.String(bytes([255, 0, 0, 0, 0,
                                                                              255]))])
    add(pdf, b"/I cs 1 sc" + square, ColorSpace=pikepdf.Dictionary(I=indexed))
    identity = pdf.make_stream(b"{ 0 0 }", FunctionType=4, Domain=[0, 1, 0, 1],
                               Range=[0, 1] * 4)
    cm = pikepdf.Array([N.DeviceN, [N.Cyan, N.Magenta], N.DeviceCMYK,
                        pdf.make_indirect(identity)])
    add(pdf, b"/N cs 0.5 0.3 scn" + square, ColorSpace=pikepdf.Dictionary(N=cm))
    spot = pdf.make_stream(b"{ exch dup 0 mul exch 0.6 mul 3 -1 roll exch 0 }", FunctionType=4,
                           Domain=[0, 1, 0, 1], Range=[0, 1] * 4)
    sc = pikepdf.Array([N.DeviceN, [N("/Spot1"), N.Cyan], N.DeviceCMYK, pdf.make_indirect(spot)])
    add(pdf, b"/N cs 0.6 0.4 scn" + square, ColorSpace=pikepdf.Dictionary(N=sc))
    grays = image(pdf, [30, 30, 30, 90, 90, 90, 160, 160, 160, 250, 250, 250])
    add(pdf, b"q 80 0 0 80 10 10 cm /Im Do Q\n", XObject=pikepdf.Dictionary(Im=grays))
    shading = pikepdf.Dictionary(ShadingType=2, ColorSpace=N.DeviceRGB, Coords=[10, 0, 90, 0],
                                 Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1],
                                                             C0=[1, 0, 0], C1=[0, 0, 1], N=1))
    add(pdf, b"q 10 10 80 80 re W n /Sh sh Q\n", Shading=pikepdf.Dictionary(Sh=shading))
    add(pdf, b"0.1 0.4 0.9 RG 6 w 20 20 60 60 re S\n")
    add(pdf, b"0.25 g" + square)
    add(pdf, b"/GS0 gs 0.1 0.1 0.1 0.1 k" + square,
        ExtGState=pikepdf.Dictionary(GS0=pikepdf.Dictionary(Type=N.ExtGState, OP=True, op=True)))
    pdf.save(os.path.join(folder, name))


def main():
    folder = sys.argv[1]
    write(folder, "remap.pdf", False)
    write(folder, "replaced.pdf", True)


if __name__ == "__main__":
    main()
