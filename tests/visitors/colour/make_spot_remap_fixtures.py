"""Writes the document of the spot-colour remap tests with pikepdf into the folder.

spotremap.pdf  one case per page (100 x 100); Spot1 has the CMYK alternate (0, 1, 0, 0) at tint 1:
   0 a fill in Separation Spot1 at tint 0.5, a stroke in Separation Spot2 at tint 1
   1 a fill in DeviceN [Spot1 Cyan] at 0.6 0.3
   2 a fill in DeviceN [Spot1 Spot2] at 0.6 0.3
   3 a fill in an NChannel DeviceN [Spot1 Cyan] (process DeviceCMYK) at 0.6 0.3
   4 an 8 x 2 image in Separation Spot1, samples 0 to 255 in steps
   5 an 8 x 2 Indexed image over Separation Spot1, palette 0 to 1
   6 an axial shading in Separation Spot1 from tint 0 to 1
   7 fills in Separation All, None, Cyan, Spot1 and "PANTONE 185 C"
   8 a fill with an uncoloured tiling pattern over Separation Spot1 at tint 0.7
   9 a fill in DeviceN [Spot1 None Spot2] whose Colorants give Spot2, at 0.6 0.5 0.3
"""
import os
import sys

import pikepdf

N = pikepdf.Name


def tint(pdf, cmyk):
    return pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                                C1=cmyk, N=1))


def separation(pdf, name, cmyk):
    return pdf.make_indirect(pikepdf.Array([N.Separation, N("/" + name), N.DeviceCMYK,
                                            tint(pdf, cmyk)]))


# Spot1 prints as magenta, Spot2 as yellow, Cyan as cyan.
PROGRAMS = {("Spot1", "Cyan"): b"{ exch 0 0 }", ("Spot1", "Spot2"): b"{ 0 3 1 roll 0 }",
            ("Spot1", "None", "Spot2"): b"{ exch pop 0 3 1 roll 0 }"}


def devicen(pdf, names, attributes=None):
    function = pdf.make_stream(PROGRAMS[tuple(names)], FunctionType=4,
                               Domain=[0, 1] * len(names), Range=[0, 1] * 4)
    items = [N.DeviceN, [N("/" + n) for n in names], N.DeviceCMYK, pdf.make_indirect(function)]
    if attributes is not None:
        items.append(attributes)
    return pdf.make_indirect(pikepdf.Array(items))


def page(pdf, content, spaces=None, xobjects=None, patterns=None, shadings=None):
    res = pikepdf.Dictionary()
    if spaces:
        res.ColorSpace = pikepdf.Dictionary({"/" + k: v for k, v in spaces.items()})
    if xobjects:
        res.XObject = pikepdf.Dictionary({"/" + k: v for k, v in xobjects.items()})
    if patterns:
        res.Pattern = pikepdf.Dictionary({"/" + k: v for k, v in patterns.items()})
    if shadings:
        res.Shading = pikepdf.Dictionary({"/" + k: v for k, v in shadings.items()})
    return pikepdf.Page(pikepdf.Dictionary(Type=N.Page, MediaBox=[0, 0, 100, 100],
                                           Resources=res, Contents=pdf.make_stream(content)))


def main():
    folder = sys.argv[1]
    pdf = pikepdf.new()
    spot1 = separation(pdf, "Spot1", [0, 1, 0, 0])
    spot2 = separation(pdf, "Spot2", [0, 0, 1, 0])
    fill = b"/CS0 cs %s scn 10 10 60 60 re f\n"
    pdf.pages.append(page(pdf, b"/CS0 cs 0.5 scn /CS1 CS 1 SCN 6 w 10 10 60 60 re B\n",
                          {"CS0": spot1, "CS1": spot2}))
    pdf.pages.append(page(pdf, fill % b"0.6 0.3", {"CS0": devicen(pdf, ["Spot1", "Cyan"])}))
    pdf.pages.append(page(pdf, fill % b"0.6 0.3", {"CS0": devicen(pdf, ["Spot1", "Spot2"])}))
    process = pikepdf.Dictionary(ColorSpace=N.DeviceCMYK,
                                 Components=[N.Cyan, N.Magenta, N.Yellow, N.Black])
    nchannel = pikepdf.Dictionary(Subtype=N.NChannel, Process=process,
                                  Colorants=pikepdf.Dictionary(Spot1=spot1))
    pdf.pages.append(page(pdf, fill % b"0.6 0.3",
                          {"CS0": devicen(pdf, ["Spot1", "Cyan"], nchannel)}))
    samples = bytes(range(0, 256, 16))
    image = pdf.make_stream(samples, Type=N.XObject, Subtype=N.Image, Width=8, Height=2,
                            ColorSpace=spot1, BitsPerComponent=8)
    draw = b"q 80 0 0 80 10 10 cm /Im0 Do Q\n"
    pdf.pages.append(page(pdf, draw, xobjects={"Im0": image}))
    palette = bytes(range(0, 256, 17))
    indexed = pdf.make_stream(bytes(range(16)), Type=N.XObject, Subtype=N.Image, Width=8,
                              Height=2, BitsPerComponent=8,
                              ColorSpace=pikepdf.Array([N.Indexed, spot1, 15,
                                                        pikepdf.String(palette)]))
    pdf.pages.append(page(pdf, draw, xobjects={"Im0": indexed}))
    shading = pdf.make_indirect(pikepdf.Dictionary(
        ShadingType=2, ColorSpace=spot1, Coords=[10, 0, 90, 0], Extend=[True, True],
        Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0], C1=[1], N=1)))
    pdf.pages.append(page(pdf, b"q 10 10 80 80 re W n /Sh0 sh Q\n", shadings={"Sh0": shading}))
    spaces = {"A": separation(pdf, "All", [1, 1, 1, 1]),
              "B": separation(pdf, "None", [0, 0, 0, 0]),
              "C": separation(pdf, "Cyan", [1, 0, 0, 0]),
              "D": spot1,
              "E": separation(pdf, "PANTONE 185 C", [0, 0.9, 0.8, 0])}
    content = b"".join(b"/%s cs 0.4 scn %d 10 15 80 re f\n" % (k.encode(), 5 + 18 * i)
                       for i, k in enumerate(sorted(spaces)))
    pdf.pages.append(page(pdf, content, spaces))
    cell = pdf.make_stream(b"0 0 5 5 re f\n", PatternType=1, PaintType=2, TilingType=1,
                           BBox=[0, 0, 10, 10], XStep=10, YStep=10,
                           Resources=pikepdf.Dictionary())
    pattern_space = pdf.make_indirect(pikepdf.Array([N.Pattern, spot1]))
    pdf.pages.append(page(pdf, b"/CS0 cs 0.7 /P0 scn 10 10 80 80 re f\n",
                          {"CS0": pattern_space}, patterns={"P0": cell}))
    colorants = pikepdf.Dictionary(Colorants=pikepdf.Dictionary(Spot2=spot2))
    pdf.pages.append(page(pdf, fill % b"0.6 0.5 0.3",
                          {"CS0": devicen(pdf, ["Spot1", "None", "Spot2"], colorants)}))
    pdf.save(os.path.join(folder, "spotremap.pdf"))


if __name__ == "__main__":
    main()
