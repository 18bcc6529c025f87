#!/usr/bin/env python3
"""Writes the fixtures of the rasterise selection tests into a folder (argument 1) with pikepdf,
a writer other than ours. Every page is 144 x 72 pt; green (0 1 0 rg) paths are the ones the
tests leave unselected.

  raster-two.pdf        a red rectangle and a blue square apart: one group;
  raster-blocked.pdf    a red rectangle, an unselected green one over it and a blue one over
                        the green: the green blocks the blue from the red's group;
  raster-lab.pdf        a rectangle filled in a Lab space beside a red one;
  raster-overprint.pdf  a path filled and stroked with overprint on the fill only (/op true,
                        /OP false) beside a red rectangle;
  raster-invisible.pdf  a text in render mode 3, neither stroked nor filled;
  raster-image.pdf      one 4 x 4 RGB image XObject;
  raster-images.pdf     two overlapping 4 x 4 images;
  raster-thin.pdf       a filled rectangle of zero width;
  raster-layer.pdf      a red rectangle inside an optional-content group (on by default) and a
                        blue one outside it;
  raster-form.pdf       a red and a blue rectangle drawn by a form XObject placed at half size;
  raster-multiply.pdf   an unselected green rectangle and a yellow one over it in blend mode
                        Multiply;
  raster-opm.pdf        an unselected green rectangle and a CMYK one over it with fill
                        overprint in overprint mode 1;
  raster-rotated.pdf    raster-two.pdf's objects on a page turned by /Rotate 90;
  raster-type3.pdf      a text in a Type 3 font whose glyph sets its own colour (d0): a red
                        square of 32 x 32 pt at (20, 20).
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def page_file(name, content, setup=None, rotate=0):
    pdf = pikepdf.new()
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 144, 72]), Resources=Dictionary(),
                      Contents=pdf.make_stream(content))
    if rotate:
        page.Rotate = rotate
    pdf.pages.append(pikepdf.Page(page))
    if setup:
        setup(pdf, pdf.pages[0])
    pdf.save(f"{OUT}/{name}")


page_file("raster-two.pdf", b"1 0 0 rg 10 10 50 40 re f\n0 0 1 rg 80 14 40 40 re f\n")
page_file("raster-rotated.pdf", b"1 0 0 rg 10 10 50 40 re f\n0 0 1 rg 80 14 40 40 re f\n",
          rotate=90)
page_file("raster-blocked.pdf",
          b"1 0 0 rg 10 10 50 40 re f\n0 1 0 rg 40 20 40 30 re f\n0 0 1 rg 70 15 50 40 re f\n")


def lab(pdf, page):
    page.Resources.ColorSpace = Dictionary(
        L0=Array([Name.Lab, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]))]))


page_file("raster-lab.pdf", b"/L0 cs 50 60 40 sc 10 10 50 40 re f\n1 0 0 rg 80 10 40 40 re f\n",
          setup=lab)


def overprint(pdf, page):
    page.Resources.ExtGState = Dictionary(G0=Dictionary(Type=Name.ExtGState, op=True, OP=False))


page_file("raster-overprint.pdf",
          b"q /G0 gs 1 0 0 rg 0 0 1 RG 4 w 10 10 50 40 re B Q\n1 0 0 rg 80 10 40 40 re f\n",
          setup=overprint)
def helvetica(pdf, page):
    page.Resources.Font = Dictionary(F1=Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                                   BaseFont=Name.Helvetica))


page_file("raster-invisible.pdf", b"BT /F1 12 Tf 3 Tr 20 30 Td (Hi) Tj ET\n", setup=helvetica)


def image(pdf, colour):
    return pdf.make_stream(bytes(colour) * 16, Type=Name.XObject, Subtype=Name.Image, Width=4,
                           Height=4, ColorSpace=Name.DeviceRGB, BitsPerComponent=8)


def one_image(pdf, page):
    page.Resources.XObject = Dictionary(Im0=image(pdf, [255, 0, 0]))


def two_images(pdf, page):
    page.Resources.XObject = Dictionary(Im0=image(pdf, [255, 0, 0]), Im1=image(pdf, [0, 0, 255]))


page_file("raster-image.pdf", b"q 40 0 0 40 20 16 cm /Im0 Do Q\n", setup=one_image)
page_file("raster-images.pdf",
          b"q 40 0 0 40 20 16 cm /Im0 Do Q\nq 40 0 0 40 50 20 cm /Im1 Do Q\n", setup=two_images)
page_file("raster-thin.pdf", b"1 0 0 rg 30 10 0 40 re f\n")


def layer(pdf, page):
    group = pdf.make_indirect(Dictionary(Type=Name.OCG, Name=pikepdf.String("Shown")))
    pdf.Root.OCProperties = Dictionary(OCGs=Array([group]), D=Dictionary(Order=Array([group])))
    page.Resources.Properties = Dictionary(L0=group)


page_file("raster-layer.pdf",
          b"/OC /L0 BDC 1 0 0 rg 10 10 50 40 re f EMC\n0 0 1 rg 80 10 40 40 re f\n", setup=layer)


def form(pdf, page):
    page.Resources.XObject = Dictionary(Fm0=pdf.make_stream(
        b"1 0 0 rg 20 20 100 80 re f 0 0 1 rg 160 20 80 80 re f\n", Type=Name.XObject,
        Subtype=Name.Form, BBox=Array([0, 0, 288, 144])))


page_file("raster-form.pdf", b"q 0.5 0 0 0.5 0 0 cm /Fm0 Do Q\n", setup=form)


def multiply(pdf, page):
    page.Resources.ExtGState = Dictionary(G0=Dictionary(Type=Name.ExtGState, BM=Name.Multiply))


page_file("raster-multiply.pdf",
          b"0 1 0 rg 10 10 50 40 re f\nq /G0 gs 1 1 0 rg 30 20 50 40 re f Q\n", setup=multiply)


def type3(pdf, page):
    glyph = pdf.make_stream(b"1000 0 d0 1 0 0 rg 0 0 800 800 re f")
    page.Resources.Font = Dictionary(T3=Dictionary(
        Type=Name.Font, Subtype=Name.Type3, FontBBox=Array([0, 0, 800, 800]),
        FontMatrix=Array([0.001, 0, 0, 0.001, 0, 0]), CharProcs=Dictionary(a=glyph),
        Encoding=Dictionary(Type=Name.Encoding, Differences=Array([97, Name.a])), FirstChar=97,
        LastChar=97, Widths=Array([1000]), Resources=Dictionary()))


page_file("raster-type3.pdf", b"BT /T3 40 Tf 20 20 Td (a) Tj ET\n", setup=type3)


def overprint_mode(pdf, page):
    page.Resources.ExtGState = Dictionary(G0=Dictionary(Type=Name.ExtGState, op=True, OPM=1))


page_file("raster-opm.pdf",
          b"0 1 0 rg 10 10 50 40 re f\nq /G0 gs 0 0 1 0 k 30 20 50 40 re f Q\n",
          setup=overprint_mode)
