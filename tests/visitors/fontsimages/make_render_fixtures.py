#!/usr/bin/env python3
"""Writes the fixtures of the rendering fix tests into a folder (argument 1) with pikepdf, a
writer other than ours.

  render-page.pdf     a 144 x 72 pt page: a red filled rectangle, a blue stroked square, a green
                      square in an optional-content group that is off by default, and a Square
                      annotation whose appearance fills a yellow rectangle;
  render-rotated.pdf  a page of MediaBox [36 18 180 90] turned by /Rotate 90, with a red and a
                      blue rectangle, one of them half outside the box;
  shade-page.pdf      a 144 x 72 pt page painting with sh an axial DeviceRGB shading from red
                      at x 20 to blue at x 120, not extended (so nothing outside the band);
  shade-form.pdf      the same shading, extended, painted by sh in a form of BBox [0 0 200 100]
                      placed at half size;
  shade-outside.pdf   a shading of /BBox [100 100 200 200] painted in a form of BBox
                      [0 0 50 50]: nothing of it inside its container;
  shade-lab.pdf       an axial Lab shading painted by sh;
  pattern-path.pdf    a 144 x 72 pt page with a rectangle filled with a shading pattern of the
                      extended axial shading and stroked 4 pt wide with one of the same shading
                      with /Background [0 1 0];
  pattern-mask.pdf    a 16 x 16 stencil mask placed at 40 x 40 pt, painted with the first
                      pattern.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def page_file(name, content, box, extra=None, setup=None):
    pdf = pikepdf.new()
    page = Dictionary(Type=Name.Page, MediaBox=Array(list(box)), Resources=Dictionary(),
                      Contents=pdf.make_stream(content))
    if extra:
        for key, value in extra.items():
            page[key] = value
    pdf.pages.append(pikepdf.Page(page))
    if setup:
        setup(pdf, pdf.pages[0])
    pdf.save(f"{OUT}/{name}")


def hidden_group_and_annotation(pdf, page):
    group = pdf.make_indirect(Dictionary(Type=Name.OCG, Name=pikepdf.String("Hidden")))
    pdf.Root.OCProperties = Dictionary(OCGs=Array([group]),
                                       D=Dictionary(OFF=Array([group]), Order=Array([group])))
    page.Resources.Properties = Dictionary(Hid=group)
    appearance = pdf.make_stream(b"1 1 0 rg 0 0 40 12 re f", Type=Name.XObject,
                                 Subtype=Name.Form, BBox=Array([0, 0, 40, 12]))
    annotation = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Square,
                                              Rect=Array([90, 50, 130, 62]), F=4,
                                              AP=Dictionary(N=appearance)))
    page.obj.Annots = Array([annotation])


page_file("render-page.pdf",
          b"1 0 0 rg 10 10 60 40 re f\n"
          b"0 0 1 RG 4 w 80 8 36 36 re S\n"
          b"/OC /Hid BDC 0 1 0 rg 122 20 16 16 re f EMC\n",
          (0, 0, 144, 72), setup=hidden_group_and_annotation)

page_file("render-rotated.pdf",
          b"1 0 0 rg 40 22 60 40 re f\n"
          b"0 0 1 rg 150 50 60 30 re f\n",
          (36, 18, 180, 90), extra={"/Rotate": 90})


def axial(pdf, space=Name.DeviceRGB, c0=(1, 0, 0), c1=(0, 0, 1), extend=False, **entries):
    function = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array(list(c0)),
                          C1=Array(list(c1)), N=1)
    return pdf.make_indirect(Dictionary(ShadingType=2, ColorSpace=space,
                                        Coords=Array([20, 0, 120, 0]), Function=function,
                                        Extend=Array([extend, extend]), **entries))


def shading_on_page(name, **shading):
    def setup(pdf, page):
        page.Resources.Shading = Dictionary(Sh0=axial(pdf, **shading))
    page_file(name, b"/Sh0 sh\n", (0, 0, 144, 72), setup=setup)


def shading_in_form(name, form_box, placement, **shading):
    def setup(pdf, page):
        form = pdf.make_stream(b"/Sh0 sh\n", Type=Name.XObject, Subtype=Name.Form,
                               BBox=Array(list(form_box)),
                               Resources=Dictionary(Shading=Dictionary(Sh0=axial(pdf, **shading))))
        page.Resources.XObject = Dictionary(Fm0=form)
    page_file(name, b"q " + placement + b" cm /Fm0 Do Q\n", (0, 0, 144, 72), setup=setup)


shading_on_page("shade-page.pdf")
shading_in_form("shade-form.pdf", (0, 0, 200, 100), b"0.5 0 0 0.5 0 0", extend=True)
shading_in_form("shade-outside.pdf", (0, 0, 50, 50), b"1 0 0 1 0 0",
                BBox=Array([100, 100, 200, 200]))
shading_on_page("shade-lab.pdf",
                space=Array([Name.Lab, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]))]),
                c0=(50, 60, 40), c1=(70, -40, -30))


def shading_patterns(pdf, page):
    page.Resources.Pattern = Dictionary(
        P0=pdf.make_indirect(Dictionary(PatternType=2, Shading=axial(pdf, extend=True))),
        P1=pdf.make_indirect(Dictionary(PatternType=2, Shading=axial(
            pdf, extend=True, Background=Array([0, 1, 0])))))


page_file("pattern-path.pdf",
          b"/Pattern cs /P0 scn /Pattern CS /P1 SCN 4 w 20 10 100 50 re B\n",
          (0, 0, 144, 72), setup=shading_patterns)


def mask_and_patterns(pdf, page):
    shading_patterns(pdf, page)
    rows = bytes([0x0F, 0xF0] * 8 + [0xF0, 0x0F] * 8)
    page.Resources.XObject = Dictionary(M0=pdf.make_stream(
        rows, Type=Name.XObject, Subtype=Name.Image, Width=16, Height=16, ImageMask=True,
        BitsPerComponent=1))


page_file("pattern-mask.pdf", b"/Pattern cs /P0 scn q 40 0 0 40 30 16 cm /M0 Do Q\n",
          (0, 0, 144, 72), setup=mask_and_patterns)
