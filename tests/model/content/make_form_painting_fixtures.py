"""Writes the fixtures of the form-painting tests with pikepdf into the folder given.

painting.pdf
  page 1: forms that rely on the state they are painted with: F (painted twice, under two fill
          colours) fills and strokes with the colours and line width in force, G is a
          transparency group painted under a fill alpha of 0.5, H sets its own colours.
  page 2: a DefaultRGB (CalRGB) in the page's resources; the content paints DeviceRGB.
  page 3: patterns: a form scaled by 2 paints the shading pattern it inherits, once after a
          q ... Q that set another colour; the page's resources hold a shading pattern (Sh0), a
          coloured (T0) and an uncoloured tiling pattern (U0) and the space [/Pattern
          /DeviceRGB] (CSU).

borrowing.pdf: forms that draw on resources of the page that they lack, one case a page; every
  page's resources also hold an image that nothing draws (Unused).
  page 1: a form without resources draws the page's image P.
  page 2: a form with resources of its own (image A) also draws the page's image P and shows
          text in the page's font F0.
  page 3: a form with resources (form B only) paints B, which has no resources and draws the
          page's image P.
  page 4: a form with resources (image A) paints the page's form B, whose resources (image A)
          lack the page's image P that it draws too.
  page 5: a form whose resources hold all it draws (image A).
  page 6: a form with resources (form B, image A) paints B, which has no resources and draws
          the image A of the form that paints it.
  page 7: page 2 with the resources inherited from the page tree: the page has none of its own.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name


def form(pdf, data, resources=None, **extra):
    stream = pikepdf.Stream(pdf, data)
    stream.Type = Name.XObject
    stream.Subtype = Name.Form
    stream.BBox = Array([0, 0, 50, 50])
    stream.Resources = resources if resources is not None else Dictionary()
    for key, value in extra.items():
        stream[Name("/" + key)] = value
    return pdf.make_indirect(stream)


def page(pdf, content, resources):
    p = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200])))
    p.obj.Contents = pdf.make_stream(content)
    p.obj.Resources = resources
    pdf.pages.append(p)


def tiling(pdf, paint_type, data, matrix):
    stream = pikepdf.Stream(pdf, data)
    stream.PatternType = 1
    stream.PaintType = paint_type
    stream.TilingType = 1
    stream.BBox = Array([0, 0, 10, 10])
    stream.XStep = 10
    stream.YStep = 10
    stream.Matrix = Array(matrix)
    stream.Resources = Dictionary()
    return pdf.make_indirect(stream)


def painting(folder):
    pdf = pikepdf.new()
    inherits = form(pdf, b"0 0 40 40 re f 0 45 m 40 45 l S\n")
    group = form(pdf, b"0 0 40 40 re f\n",
                 Group=Dictionary(S=Name.Transparency, CS=Name.DeviceRGB))
    own = form(pdf, b"0 0 1 rg 0 0 40 40 re f\n")
    page(pdf,
         b"1 0 0 rg 0 0 1 RG 6 w\n"
         b"q 1 0 0 1 10 10 cm /F Do Q\n"
         b"q 0 1 0 rg 1 0 0 1 110 10 cm /F Do Q\n"
         b"q /GS0 gs 1 0 0 1 10 110 cm /G Do Q\n"
         b"q 1 0 0 1 110 110 cm /H Do Q\n",
         Dictionary(XObject=Dictionary(F=inherits, G=group, H=own),
                    ExtGState=Dictionary(GS0=Dictionary(Type=Name.ExtGState, ca=0.5))))

    cal_rgb = Array([Name.CalRGB, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]),
                                             Gamma=Array([1.8, 1.8, 1.8]))])
    page(pdf, b"1 0 0 rg 20 20 160 160 re f\n",
         Dictionary(ColorSpace=Dictionary(DefaultRGB=cal_rgb)))

    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB,
                         Coords=Array([0, 0, 100, 0]), Extend=Array([True, True]),
                         Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                             C0=Array([1, 0, 0]), C1=Array([0, 0, 1]), N=1))
    sh0 = pdf.make_indirect(Dictionary(PatternType=2, Shading=shading,
                                       Matrix=Array([1, 0, 0, 1, 5, 5])))
    t0 = tiling(pdf, 1, b"0 1 0 rg 0 0 5 5 re f\n", [2, 0, 0, 2, 0, 0])
    u0 = tiling(pdf, 2, b"0 0 5 5 re f\n", [1, 0, 0, 1, 3, 4])
    scaled = form(pdf, b"q 0 1 0 rg 0 0 10 10 re f Q 20 0 20 40 re f\n")
    page(pdf, b"/Pattern cs /Sh0 scn q 2 0 0 2 0 0 cm /F Do Q\n",
         Dictionary(XObject=Dictionary(F=scaled),
                    Pattern=Dictionary(Sh0=sh0, T0=t0, U0=u0),
                    ColorSpace=Dictionary(CSU=Array([Name.Pattern, Name.DeviceRGB]))))
    pdf.save(folder + "/painting.pdf")


def image(pdf, level):
    stream = pikepdf.Stream(pdf, bytes([level, 255 - level] * 8))
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = 4
    stream.Height = 4
    stream.ColorSpace = Name.DeviceGray
    stream.BitsPerComponent = 8
    return pdf.make_indirect(stream)


def bare_form(pdf, data):
    stream = pikepdf.Stream(pdf, data)
    stream.Type = Name.XObject
    stream.Subtype = Name.Form
    stream.BBox = Array([0, 0, 100, 100])
    return pdf.make_indirect(stream)


def borrowing(folder):
    pdf = pikepdf.new()
    draw_p = b"q 40 0 0 40 50 0 cm /P Do Q\n"
    draw_a = b"q 40 0 0 40 0 0 cm /A Do Q\n"
    show = b"BT /F0 40 Tf 0 60 Td (Ab) Tj ET\n"
    font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica))
    paint_x = b"0 0 1 rg 10 150 30 30 re f q 1 0 0 1 20 20 cm /X Do Q\n"
    cases = [
        bare_form(pdf, draw_p),
        form(pdf, draw_a + draw_p + show, Dictionary(XObject=Dictionary(A=image(pdf, 60)))),
        form(pdf, b"q 1 0 0 1 0 50 cm /B Do Q\n",
             Dictionary(XObject=Dictionary(B=bare_form(pdf, draw_p)))),
        form(pdf, draw_a + b"q 1 0 0 1 0 50 cm /B Do Q\n",
             Dictionary(XObject=Dictionary(A=image(pdf, 150)))),
        form(pdf, draw_a, Dictionary(XObject=Dictionary(A=image(pdf, 90)))),
        form(pdf, b"q 1 0 0 1 0 50 cm /B Do Q\n",
             Dictionary(XObject=Dictionary(B=bare_form(pdf, draw_a), A=image(pdf, 170)))),
    ]
    for index, x in enumerate(cases):
        xobjects = Dictionary(X=x, P=image(pdf, 200), Unused=image(pdf, 30))
        if index == 3:
            xobjects.B = form(pdf, draw_a + draw_p,
                              Dictionary(XObject=Dictionary(A=image(pdf, 120))))
        page(pdf, paint_x, Dictionary(XObject=xobjects, Font=Dictionary(F0=font)))
    inherited = form(pdf, draw_a + draw_p + show,
                     Dictionary(XObject=Dictionary(A=image(pdf, 60))))
    pdf.Root.Pages.Resources = Dictionary(
        XObject=Dictionary(X=inherited, P=image(pdf, 200), Unused=image(pdf, 30)),
        Font=Dictionary(F0=font))
    pdf.pages.append(pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]))))
    pdf.pages[-1].obj.Contents = pdf.make_stream(paint_x)
    pdf.save(folder + "/borrowing.pdf")


if __name__ == "__main__":
    painting(sys.argv[1])
    borrowing(sys.argv[1])
