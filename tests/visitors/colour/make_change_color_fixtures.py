"""Writes the documents of the colour-change test with pikepdf into the folder.

change.pdf  one page (100 x 100), painted in this order:
   a path filled in red and stroked in blue
   a path only filled in green
   a path only stroked in blue
   a path filled in yellow already
   a stencil mask (image XObject) painted in green
   an RGB image that is no mask
   a text filled in red and stroked in blue (render mode 2)
   a path filled in black under a luminosity soft mask whose group paints 0.5 gray
expected-<state>.pdf  the same page as the change with fill 1 1 0 rg and stroke 1 0 1 RG
   leaves it in that state (1 nothing, 2 fills, 3 strokes, 4 both)
shading.pdf  one page painting an axial red-to-blue shading with sh in two clipped halves; its
   resources also hold the shading pattern P0 of a green-to-yellow shading and the matrix
   1 0 0 1 20 0
shading-expected.pdf  the same page as the change with P0 as fill colour leaves it: both halves
   paint P0's shading through P0's matrix
"""
import os
import sys
import zlib

import pikepdf

N = pikepdf.Name
YELLOW = b"1 1 0 rg"
MAGENTA = b"1 0 1 RG"


def write(folder, name, fills, strokes):
    pdf = pikepdf.new()
    font = pdf.make_indirect(pikepdf.Dictionary(Type=N.Font, Subtype=N.Type1,
                                                BaseFont=N.Helvetica))
    # 8 x 8, one bit: a ring.
    mask = pdf.make_stream(bytes([0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00]))
    mask.Type = N.XObject
    mask.Subtype = N.Image
    mask.Width = 8
    mask.Height = 8
    mask.ImageMask = True
    mask.BitsPerComponent = 1
    mask.Decode = [1, 0]
    image = pdf.make_stream(zlib.compress(bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 40, 40, 40])))
    image.Type = N.XObject
    image.Subtype = N.Image
    image.Width = 2
    image.Height = 2
    image.ColorSpace = N.DeviceRGB
    image.BitsPerComponent = 8
    image.Filter = N.FlateDecode
    group = pdf.make_stream(b"0.5 g 0 0 100 100 re f\n")
    group.Type = N.XObject
    group.Subtype = N.Form
    group.BBox = [0, 0, 100, 100]
    group.Group = pikepdf.Dictionary(S=N.Transparency, CS=N.DeviceGray)
    gs = pikepdf.Dictionary(Type=N.ExtGState,
                            SMask=pikepdf.Dictionary(Type=N.Mask, S=N.Luminosity, G=group))
    fill = lambda old: YELLOW if fills else old
    stroke = lambda old: MAGENTA if strokes else old
    content = (fill(b"1 0 0 rg") + b" " + stroke(b"0 0 1 RG") + b" 4 w 5 5 20 20 re B\n" +
               fill(b"0 1 0 rg") + b" 40 5 20 20 re f\n" +
               stroke(b"0 0 1 RG") + b" 75 5 20 20 re S\n" +
               b"1 1 0 rg 5 35 20 20 re f\n" +
               b"q " + fill(b"0 1 0 rg") + b" 20 0 0 20 40 35 cm /Mask Do Q\n" +
               b"q 20 0 0 20 75 35 cm /Img Do Q\n" +
               fill(b"1 0 0 rg") + b" " + stroke(b"0 0 1 RG") +
               b" BT /F1 24 Tf 2 Tr 5 70 Td (Ab) Tj ET\n" +
               b"q /GS1 gs " + fill(b"0 0 0 rg") + b" 70 70 25 25 re f Q\n")
    page = pikepdf.Page(pikepdf.Dictionary(
        Type=N.Page, MediaBox=[0, 0, 100, 100],
        Resources=pikepdf.Dictionary(Font=pikepdf.Dictionary(F1=font),
                                     XObject=pikepdf.Dictionary(Mask=mask, Img=image),
                                     ExtGState=pikepdf.Dictionary(GS1=gs)),
        Contents=pdf.make_stream(content)))
    pdf.pages.append(page)
    pdf.save(os.path.join(folder, name))


def axial(pdf, c0, c1, width):
    return pdf.make_indirect(pikepdf.Dictionary(
        ShadingType=2, ColorSpace=N.DeviceRGB, Coords=[0, 0, width, 0], Extend=[True, True],
        Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=1)))


def write_shading(folder, name, changed):
    pdf = pikepdf.new()
    red_blue = axial(pdf, [1, 0, 0], [0, 0, 1], 100)
    green_yellow = axial(pdf, [0, 1, 0], [1, 1, 0], 50)
    pattern = pdf.make_indirect(pikepdf.Dictionary(Type=N.Pattern, PatternType=2,
                                                   Shading=green_yellow,
                                                   Matrix=[1, 0, 0, 1, 20, 0]))
    paint = b"1 0 0 1 20 0 cm /Sh1 sh" if changed else b"/Sh0 sh"
    content = (b"q 0 0 100 50 re W n " + paint + b" Q\n"
               b"q 0 50 100 50 re W n " + paint + b" Q\n")
    page = pikepdf.Page(pikepdf.Dictionary(
        Type=N.Page, MediaBox=[0, 0, 100, 100],
        Resources=pikepdf.Dictionary(Shading=pikepdf.Dictionary(Sh0=red_blue, Sh1=green_yellow),
                                     Pattern=pikepdf.Dictionary(P0=pattern)),
        Contents=pdf.make_stream(content)))
    pdf.pages.append(page)
    pdf.save(os.path.join(folder, name))


def main():
    folder = sys.argv[1]
    write(folder, "change.pdf", False, False)
    write(folder, "expected-1.pdf", False, False)
    write(folder, "expected-2.pdf", True, False)
    write(folder, "expected-3.pdf", False, True)
    write(folder, "expected-4.pdf", True, True)
    write_shading(folder, "shading.pdf", False)
    write_shading(folder, "shading-expected.pdf", True)


if __name__ == "__main__":
    main()
