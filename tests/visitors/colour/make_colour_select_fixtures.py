"""Writes the document of the colour-type, colour-space, colour-range and ICC-subtype select
tests with pikepdf into the folder given.

Profiles: S = sRGB.icc, P = the resource CMYK profile.

selects.pdf  page 1, painted in this order (one object each):
   0 DeviceRGB fill 0.5 0.5 0.505          1 DeviceRGB fill 0.5 0.5 0.52
   2 DeviceCMYK fill 0.01 0.01 0.01 1      3 DeviceCMYK fill 0.003 0.003 0.003 1
   4 DeviceCMYK fill 0.3 0.3 0.2 1         5 DeviceCMYK fill 1 1 1 0
   6 DeviceCMYK fill 0 0 0 1               7 DeviceCMYK fill 0.2 0.2 0.2 0
   8 Separation Orange fill 0.5, stroked in Separation Cyan 1
   9 DeviceN (Cyan, Orange) fill 0.4 0    10 DeviceN (Cyan, Orange) fill 0.4 0.1
  11 Indexed over DeviceCMYK fill (127/255 0.2 0 0)
  12 ICCBased P fill                      13 ICCBased S fill
  14 CalGray fill 0.5                     15 Lab fill 50 0 0
  16 DeviceCMYK stroke 0.5 0.2 0 0 (not filled)
  17 Separation None fill 0.5             18 Indexed over ICCBased S fill
  19 shading-pattern fill (axial, DeviceRGB)
  20 CalRGB fill 0.2 0.2 0.2              21 DeviceGray fill 0.4
  22 Indexed over DeviceGray fill (0.4)   23 NChannel DeviceN (Cyan, Orange) fill 0.2 0.7
  24 DeviceRGB image 2 x 1 of neutral pixels (0x80 0x80 0x81, 0x20 0x20 0x20)
  25 sh of an axial DeviceCMYK shading
  26 DeviceCMYK image 2 x 1 with C = M = Y = 0 (K only)
  27 ICCBased S fill, ICCBased S stroke   28 ICCBased S fill, DeviceRGB stroke
  29 image mask painted in DeviceCMYK 0.4 0 0 0
page 2, a transparency group in DeviceCMYK with one DeviceGray fill.
"""
import os
import sys

import pikepdf

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
S_PATH = "/usr/share/color/icc/sRGB.icc"
P_PATH = os.path.join(ROOT, "Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc")


def icc(pdf, path, n):
    with open(path, "rb") as f:
        stream = pdf.make_stream(f.read())
    stream.N = n
    return pikepdf.Array([pikepdf.Name.ICCBased, pdf.make_indirect(stream)])


def function(pdf, code, domain, rng):
    f = pdf.make_stream(code)
    f.FunctionType = 4
    f.Domain = domain
    f.Range = rng
    return pdf.make_indirect(f)


def main(folder):
    pdf = pikepdf.new()
    s = icc(pdf, S_PATH, 3)
    p = icc(pdf, P_PATH, 4)
    cmyk4 = [0, 1, 0, 1, 0, 1, 0, 1]
    orange = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/Orange"),
                            pikepdf.Name.DeviceCMYK,
                            function(pdf, b"{dup 0 mul exch dup 0.5 mul exch dup 1 mul exch 0 mul}",
                                     [0, 1], cmyk4)])
    cyan = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/Cyan"), pikepdf.Name.DeviceCMYK,
                          function(pdf, b"{0 0 0}", [0, 1], cmyk4)])
    none = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/None"), pikepdf.Name.DeviceCMYK,
                          function(pdf, b"{pop 0 0 0 0}", [0, 1], cmyk4)])
    two = function(pdf, b"{dup 0.5 mul exch 0}", [0, 1, 0, 1], cmyk4)
    devn = pikepdf.Array([pikepdf.Name.DeviceN, [pikepdf.Name.Cyan, pikepdf.Name("/Orange")],
                          pikepdf.Name.DeviceCMYK, two])
    nchannel = pikepdf.Array([pikepdf.Name.DeviceN, [pikepdf.Name.Cyan, pikepdf.Name("/Orange")],
                              pikepdf.Name.DeviceCMYK, two,
                              pikepdf.Dictionary(Subtype=pikepdf.Name.NChannel,
                                                 Colorants=pikepdf.Dictionary(Orange=orange))])
    spaces = pikepdf.Dictionary(
        CSO=orange, CSC=cyan, CSX=none, CSD=devn, CSN=nchannel, CSS=s, CSP=p,
        CSI=pikepdf.Array([pikepdf.Name.Indexed, pikepdf.Name.DeviceCMYK, 0,
                           pikepdf.String(b"\x7f\x33\x00\x00")]),
        CSJ=pikepdf.Array([pikepdf.Name.Indexed, s, 0, pikepdf.String(b"\xff\x00\x00")]),
        CSG=pikepdf.Array([pikepdf.Name.Indexed, pikepdf.Name.DeviceGray, 0,
                           pikepdf.String(b"\x66")]),
        CSK=pikepdf.Array([pikepdf.Name.CalGray, pikepdf.Dictionary(WhitePoint=[0.9505, 1, 1.089],
                                                                    Gamma=2.2)]),
        CSR=pikepdf.Array([pikepdf.Name.CalRGB, pikepdf.Dictionary(WhitePoint=[0.9505, 1, 1.089])]),
        CSL=pikepdf.Array([pikepdf.Name.Lab, pikepdf.Dictionary(WhitePoint=[0.9505, 1, 1.089],
                                                                Range=[-100, 100, -100, 100])]))
    rgb_shading = pikepdf.Dictionary(ShadingType=2, ColorSpace=pikepdf.Name.DeviceRGB,
                                     Coords=[0, 0, 20, 0],
                                     Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1],
                                                                 C0=[1, 0, 0], C1=[0, 0, 1], N=1))
    cmyk_shading = pikepdf.Dictionary(ShadingType=2, ColorSpace=pikepdf.Name.DeviceCMYK,
                                      Coords=[0, 0, 20, 0],
                                      Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1],
                                                                  C0=[1, 0, 0, 0], C1=[0, 0, 1, 0],
                                                                  N=1))
    pattern = pikepdf.Dictionary(Type=pikepdf.Name.Pattern, PatternType=2,
                                 Shading=pdf.make_indirect(rgb_shading))
    gray_image = pdf.make_stream(b"\x80\x80\x81\x20\x20\x20")
    gray_image.Type = pikepdf.Name.XObject
    gray_image.Subtype = pikepdf.Name.Image
    gray_image.Width = 2
    gray_image.Height = 1
    gray_image.ColorSpace = pikepdf.Name.DeviceRGB
    gray_image.BitsPerComponent = 8
    black_image = pdf.make_stream(b"\x00\x00\x00\xff\x00\x00\x00\x40")
    black_image.Type = pikepdf.Name.XObject
    black_image.Subtype = pikepdf.Name.Image
    black_image.Width = 2
    black_image.Height = 1
    black_image.ColorSpace = pikepdf.Name.DeviceCMYK
    black_image.BitsPerComponent = 8
    mask = pdf.make_stream(b"\x80")
    mask.Type = pikepdf.Name.XObject
    mask.Subtype = pikepdf.Name.Image
    mask.Width = 1
    mask.Height = 1
    mask.ImageMask = True
    content = (b"0.5 0.5 0.505 rg 0 0 5 5 re f "
               b"0.5 0.5 0.52 rg 0 10 5 5 re f "
               b"0.01 0.01 0.01 1 k 0 20 5 5 re f "
               b"0.003 0.003 0.003 1 k 0 30 5 5 re f "
               b"0.3 0.3 0.2 1 k 0 40 5 5 re f "
               b"1 1 1 0 k 0 50 5 5 re f "
               b"0 0 0 1 k 0 60 5 5 re f "
               b"0.2 0.2 0.2 0 k 0 70 5 5 re f "
               b"/CSO cs 0.5 scn /CSC CS 1 SCN 10 0 5 5 re B "
               b"/CSD cs 0.4 0 scn 10 10 5 5 re f "
               b"/CSD cs 0.4 0.1 scn 10 20 5 5 re f "
               b"/CSI cs 0 sc 10 30 5 5 re f "
               b"/CSP cs 0.1 0.2 0.3 0.4 sc 10 40 5 5 re f "
               b"/CSS cs 0.8 0.3 0.1 sc 10 50 5 5 re f "
               b"/CSK cs 0.5 sc 10 60 5 5 re f "
               b"/CSL cs 50 0 0 sc 10 70 5 5 re f "
               b"0.5 0.2 0 0 K 20 0 5 5 re S "
               b"/CSX cs 0.5 scn 20 10 5 5 re f "
               b"/CSJ cs 0 sc 20 20 5 5 re f "
               b"/Pattern cs /P0 scn 20 30 5 5 re f "
               b"/CSR cs 0.2 0.2 0.2 sc 20 40 5 5 re f "
               b"0.4 g 20 50 5 5 re f "
               b"/CSG cs 0 sc 20 60 5 5 re f "
               b"/CSN cs 0.2 0.7 scn 20 70 5 5 re f "
               b"q 10 0 0 5 30 0 cm /Im1 Do Q "
               b"q /Sh1 sh Q "
               b"q 10 0 0 5 30 40 cm /Im2 Do Q "
               b"/CSS cs 0.2 0.7 0.4 sc /CSS CS 0.1 0.5 0.9 SC 40 0 5 5 re B "
               b"/CSS cs 0.2 0.7 0.4 sc 0.1 0.5 0.9 RG 40 10 5 5 re B "
               b"0.4 0 0 0 k q 5 0 0 5 40 20 cm /Im3 Do Q\n")
    resources = pikepdf.Dictionary(
        ColorSpace=spaces, Pattern=pikepdf.Dictionary(P0=pdf.make_indirect(pattern)),
        Shading=pikepdf.Dictionary(Sh1=pdf.make_indirect(cmyk_shading)),
        XObject=pikepdf.Dictionary(Im1=gray_image, Im2=black_image, Im3=mask))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 60, 80], Resources=resources,
        Contents=pdf.make_stream(content))))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 60, 80],
        Group=pikepdf.Dictionary(S=pikepdf.Name.Transparency, CS=pikepdf.Name.DeviceCMYK),
        Contents=pdf.make_stream(b"0.4 g 0 0 5 5 re f\n"))))
    pdf.save(os.path.join(folder, "selects.pdf"))


if __name__ == "__main__":
    main(sys.argv[1])
