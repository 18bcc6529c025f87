"""Writes the documents of the alternate-to-CMYK tests with pikepdf into the folder given.

spots.pdf  one page whose squares paint, each at tint 0.5 or its components 0.5:
           Separation SpotLab (alternate Lab D50, tint from L 100 to L 50 a 60 b 30),
           Separation SpotCMYK (alternate DeviceCMYK), Separation SpotGray (alternate DeviceGray),
           DeviceN A,B,C (alternate DeviceRGB), DeviceN of 8 colorants D1..D8 (alternate
           DeviceRGB), NChannel DeviceN N1,Cyan (alternate DeviceRGB) with
           Process, MixingHints and a Colorants entry N1 over DeviceRGB, Indexed over SpotLab;
           and a 2 x 1 image in SpotLab (samples 0 and 255)
patterns.pdf one page of three squares: an axial shading pattern over Separation SpotShade
           (alternate Lab D50, tint from L 100 to L 40 a -50 b 20), an axial shading pattern over
           Separation SpotKeep (alternate DeviceCMYK) and an uncoloured tiling pattern over
           [/Pattern SpotTile] (alternate Lab D50, tint from L 100 to L 60 a 20 b -40) at tint 0.5
"""
import sys

import pikepdf


def main(folder):
    pdf = pikepdf.new()

    def function2(c0, c1):
        return pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=c0,
                                                    C1=c1, N=1))

    def function4(inputs, outputs, program):
        stream = pdf.make_stream(program)
        stream.FunctionType = 4
        stream.Domain = [0, 1] * inputs
        stream.Range = [0, 1] * outputs
        return pdf.make_indirect(stream)

    lab = pikepdf.Array([pikepdf.Name.Lab, pikepdf.Dictionary(
        WhitePoint=[0.9642, 1, 0.8249], Range=[-128, 127, -128, 127])])
    spot_lab = pdf.make_indirect(pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/SpotLab"),
                                                lab, function2([100, 0, 0], [50, 60, 30])]))
    spot_cmyk = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/SpotCMYK"),
                               pikepdf.Name.DeviceCMYK, function2([0, 0, 0, 0], [0.1, 0.2, 0.7, 0])])
    spot_gray = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/SpotGray"),
                               pikepdf.Name.DeviceGray, function2([1], [0.3])])
    abc = pikepdf.Array([pikepdf.Name.DeviceN, [pikepdf.Name("/A"), pikepdf.Name("/B"),
                                                pikepdf.Name("/C")],
                         pikepdf.Name.DeviceRGB,
                         function4(3, 3, b"{1 exch sub 3 1 roll 1 exch sub 3 1 roll 1 exch sub 3 1 roll}")])
    eight = pikepdf.Array([pikepdf.Name.DeviceN,
                           [pikepdf.Name("/D%d" % i) for i in range(1, 9)],
                           pikepdf.Name.DeviceRGB,
                           function4(8, 3, b"{pop pop pop pop pop 1 exch sub 3 1 roll 1 exch sub 3 1 roll 1 exch sub 3 1 roll}")])
    n1 = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/N1"), pikepdf.Name.DeviceRGB,
                        function2([1, 1, 1], [0.9, 0.2, 0.4])])
    process = pikepdf.Dictionary(ColorSpace=pikepdf.Name.DeviceCMYK,
                                 Components=[pikepdf.Name.Cyan])
    hints = pikepdf.Dictionary(Solidities=pikepdf.Dictionary(N1=0.5),
                               PrintingOrder=[pikepdf.Name.Cyan, pikepdf.Name("/N1")])
    nchannel = pikepdf.Array([pikepdf.Name.DeviceN, [pikepdf.Name("/N1"), pikepdf.Name.Cyan],
                              pikepdf.Name.DeviceRGB,
                              function4(2, 3, b"{pop 1 exch sub dup 0.2 mul 1 exch sub exch dup 0.8 mul 1 exch sub exch 0.6 mul 1 exch sub}"),
                              pikepdf.Dictionary(Subtype=pikepdf.Name.NChannel,
                                                 Colorants=pikepdf.Dictionary(N1=n1),
                                                 Process=process, MixingHints=hints)])
    indexed = pikepdf.Array([pikepdf.Name.Indexed, spot_lab, 1, pikepdf.String(b"\x00\xff")])
    spaces = pikepdf.Dictionary(CS0=spot_lab, CS1=spot_cmyk, CS2=spot_gray, CS3=abc, CS4=eight,
                                CS5=nchannel, CS6=indexed)
    image = pdf.make_stream(bytes([0, 255]))
    image.Type = pikepdf.Name.XObject
    image.Subtype = pikepdf.Name.Image
    image.Width = 2
    image.Height = 1
    image.ColorSpace = spot_lab
    image.BitsPerComponent = 8
    content = (b"/CS0 cs 0.5 scn 0 0 10 10 re f /CS1 cs 0.5 scn 10 0 10 10 re f "
               b"/CS2 cs 0.5 scn 20 0 10 10 re f /CS3 cs 0.5 0.5 0.5 scn 30 0 10 10 re f "
               b"/CS4 cs 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 scn 40 0 10 10 re f "
               b"/CS5 cs 0.5 0.5 scn 50 0 10 10 re f /CS6 cs 1 scn 60 0 10 10 re f "
               b"q 20 0 0 10 70 0 cm /Im0 Do Q\n")
    resources = pikepdf.Dictionary(ColorSpace=spaces,
                                   XObject=pikepdf.Dictionary(Im0=pdf.make_indirect(image)))
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 100, 20], Resources=resources,
        Contents=pdf.make_stream(content))))
    pdf.save(folder + "/spots.pdf")
    patterns(folder)


def patterns(folder):
    pdf = pikepdf.new()

    def lab_spot(name, c1):
        lab = pikepdf.Array([pikepdf.Name.Lab, pikepdf.Dictionary(
            WhitePoint=[0.9642, 1, 0.8249], Range=[-128, 127, -128, 127])])
        return pdf.make_indirect(pikepdf.Array([
            pikepdf.Name.Separation, pikepdf.Name(name), lab,
            pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[100, 0, 0],
                                                 C1=c1, N=1))]))

    def shading_pattern(space, x):
        shading = pdf.make_indirect(pikepdf.Dictionary(
            ShadingType=2, ColorSpace=space, Coords=[x, 0, x + 10, 0], Extend=[True, True],
            Function=pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0],
                                                          C1=[1], N=1))))
        return pdf.make_indirect(pikepdf.Dictionary(Type=pikepdf.Name.Pattern, PatternType=2,
                                                    Shading=shading))

    keep = pdf.make_indirect(pikepdf.Array([
        pikepdf.Name.Separation, pikepdf.Name("/SpotKeep"), pikepdf.Name.DeviceCMYK,
        pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                             C1=[0.1, 0.2, 0.7, 0], N=1))]))
    cell = pdf.make_stream(b"0 0 5 5 re f")
    cell.Type = pikepdf.Name.Pattern
    cell.PatternType = 1
    cell.PaintType = 2
    cell.TilingType = 1
    cell.BBox = [0, 0, 10, 10]
    cell.XStep = 10
    cell.YStep = 10
    cell.Resources = pikepdf.Dictionary()
    tile_space = pikepdf.Array([pikepdf.Name.Pattern,
                                lab_spot("/SpotTile", [60, 20, -40])])
    resources = pikepdf.Dictionary(
        ColorSpace=pikepdf.Dictionary(CS0=tile_space),
        Pattern=pikepdf.Dictionary(P0=shading_pattern(lab_spot("/SpotShade", [40, -50, 20]), 0),
                                   P1=shading_pattern(keep, 10),
                                   P2=pdf.make_indirect(cell)))
    content = (b"/Pattern cs /P0 scn 0 0 10 10 re f /P1 scn 10 0 10 10 re f "
               b"/CS0 cs 0.5 /P2 scn 20 0 10 10 re f\n")
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, 30, 10], Resources=resources,
        Contents=pdf.make_stream(content))))
    pdf.save(folder + "/patterns.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
