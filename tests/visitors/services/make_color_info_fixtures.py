#!/usr/bin/python3
"""Writes the colour-information fixtures into the folder given, each written by pikepdf and
checked with qpdf --check:

equal-spaces.pdf   two resource spaces of equal CalRGB dictionaries (separate objects) filled
                   with the same colour, and a third CalRGB whose white point differs by 1e-6
cmyk-values.pdf    two fills of 0.1 0.2 0.3 0.4 k, a stroke of 0.5 0 0 0 K, a clip-only path in
                   DeviceRGB (painted with n) and text filled in DeviceGray 0.25
indexed-image.pdf  an image in [/Indexed /DeviceRGB 1 <000000FFFFFF>], a stencil mask filled
                   with 1 0 0 rg, an inline image in /G and a path filled with index 1 of the
                   same Indexed space
nested.pdf         page 1 an image whose space is 16 Indexed spaces nested over DeviceRGB,
                   page 2 one of 17
tiling.pdf         a path filled with a coloured tiling pattern whose cell fills 0 0 1 rg, and a
                   path filled with an uncoloured tiling pattern in [/Pattern /DeviceCMYK]
shading.pdf        sh of an axial shading in DeviceGray and a path filled with a shading pattern
                   over a Lab shading
forms.pdf          page 1: a page transparency group in /DeviceCMYK, a path filled 1 0 0 rg on
                   the page, then a form with a transparency group in /CalGray whose content
                   fills 0.5 g; page 2: a path filled 0 1 0 rg
annotations.pdf    page 1: a path filled 1 0 0 rg, a Square annotation with /C [0 0 1] and
                   /IC [0.5] whose normal appearance paints a form filling 0 0 0 0.5 k, a Text
                   annotation with /C [0 1 0] and /IC [0.3], a Line annotation with /C [0.2]
                   and /IC [0 0 0 1]; page 2: a path filled 0 1 1 rg
"""
import subprocess
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
WHITE = Array([0.9505, 1, 1.089])


def new_pdf():
    return pikepdf.new()


def add_page(pdf, content, resources=None, **extra):
    page = Dictionary(
        Type=Name.Page,
        MediaBox=Array([0, 0, 200, 200]),
        Contents=Stream(pdf, content.encode("latin-1")),
        Resources=resources if resources is not None else Dictionary(),
        **extra,
    )
    pdf.pages.append(pikepdf.Page(page))
    return pdf.pages[-1]


def save(pdf, name):
    path = f"{folder}/{name}"
    pdf.save(path)
    subprocess.run(["qpdf", "--check", path], check=True, stdout=subprocess.DEVNULL)


def cal_rgb(pdf, white):
    return pdf.make_indirect(Array([Name.CalRGB, Dictionary(WhitePoint=white)]))


# --- equal-spaces.pdf
pdf = new_pdf()
add_page(
    pdf,
    "/A cs 0.1 0.2 0.3 sc 0 0 10 10 re f\n"
    "/B cs 0.1 0.2 0.3 sc 20 0 10 10 re f\n"
    "/C cs 0.1 0.2 0.3 sc 40 0 10 10 re f\n",
    Dictionary(
        ColorSpace=Dictionary(
            A=cal_rgb(pdf, WHITE),
            B=cal_rgb(pdf, Array([0.9505, 1, 1.089])),
            C=cal_rgb(pdf, Array([0.950501, 1, 1.089])),
        )
    ),
)
save(pdf, "equal-spaces.pdf")

# --- cmyk-values.pdf
pdf = new_pdf()
font = pdf.make_indirect(
    Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
)
add_page(
    pdf,
    "0.1 0.2 0.3 0.4 k 0 0 10 10 re f\n"
    "0.1 0.2 0.3 0.4 k 20 0 10 10 re f\n"
    "0.5 0 0 0 K 0 20 10 10 re S\n"
    "q 1 0 0 rg 0 40 10 10 re W n Q\n"
    "0.25 g BT /F1 12 Tf 10 100 Td (Hi) Tj ET\n",
    Dictionary(Font=Dictionary(F1=font)),
)
save(pdf, "cmyk-values.pdf")

# --- indexed-image.pdf
pdf = new_pdf()
indexed = Stream(pdf, bytes([0, 1, 1, 0]))
indexed.Type = Name.XObject
indexed.Subtype = Name.Image
indexed.Width = 2
indexed.Height = 2
indexed.BitsPerComponent = 8
palette = Array([Name.Indexed, Name.DeviceRGB, 1, pikepdf.String(b"\x00\x00\x00\xff\xff\xff")])
indexed.ColorSpace = palette
mask = Stream(pdf, bytes([0x80, 0x40]))
mask.Type = Name.XObject
mask.Subtype = Name.Image
mask.Width = 2
mask.Height = 2
mask.ImageMask = True
add_page(
    pdf,
    "q 10 0 0 10 0 0 cm /Im1 Do Q\n"
    "q 1 0 0 rg 10 0 0 10 20 0 cm /Im2 Do Q\n"
    "q 10 0 0 10 40 0 cm BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI Q\n"
    "/I1 cs 1 sc 0 60 10 10 re f\n",
    Dictionary(XObject=Dictionary(Im1=indexed, Im2=mask), ColorSpace=Dictionary(I1=palette)),
)
save(pdf, "indexed-image.pdf")

# --- nested.pdf
pdf = new_pdf()
for levels in (16, 17):
    space = Name.DeviceRGB
    lookup = b"\x00\x00\x00\xff\xff\xff"
    for level in range(levels):
        space = Array([Name.Indexed, space, 1, pikepdf.String(lookup)])
        lookup = b"\x00\x01"
    image = Stream(pdf, bytes([0, 1, 1, 0]))
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 2
    image.Height = 2
    image.BitsPerComponent = 8
    image.ColorSpace = space
    add_page(pdf, "q 10 0 0 10 0 0 cm /Im1 Do Q\n", Dictionary(XObject=Dictionary(Im1=image)))
save(pdf, "nested.pdf")

# --- tiling.pdf
pdf = new_pdf()
colored = Stream(pdf, b"0 0 1 rg 0 0 5 5 re f")
colored.PatternType = 1
colored.PaintType = 1
colored.TilingType = 1
colored.BBox = Array([0, 0, 10, 10])
colored.XStep = 10
colored.YStep = 10
colored.Resources = Dictionary()
uncolored = Stream(pdf, b"0 0 5 5 re f")
uncolored.PatternType = 1
uncolored.PaintType = 2
uncolored.TilingType = 1
uncolored.BBox = Array([0, 0, 10, 10])
uncolored.XStep = 10
uncolored.YStep = 10
uncolored.Resources = Dictionary()
add_page(
    pdf,
    "/Pattern cs /P1 scn 0 0 50 50 re f\n"
    "/PC cs 0 0 0 1 /P2 scn 60 0 50 50 re f\n",
    Dictionary(
        Pattern=Dictionary(P1=colored, P2=uncolored),
        ColorSpace=Dictionary(PC=Array([Name.Pattern, Name.DeviceCMYK])),
    ),
)
save(pdf, "tiling.pdf")

# --- shading.pdf
pdf = new_pdf()
gray_shading = Dictionary(
    ShadingType=2,
    ColorSpace=Name.DeviceGray,
    Coords=Array([0, 0, 100, 0]),
    Function=Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0]), C1=Array([1]), N=1),
)
lab_shading = Dictionary(
    ShadingType=2,
    ColorSpace=Array([Name.Lab, Dictionary(WhitePoint=WHITE)]),
    Coords=Array([0, 0, 100, 0]),
    Function=Dictionary(
        FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0]), C1=Array([100, 0, 0]), N=1
    ),
)
shading_pattern = Dictionary(PatternType=2, Shading=lab_shading)
add_page(
    pdf,
    "q 0 0 50 50 re W n /Sh1 sh Q\n/Pattern cs /P1 scn 60 0 50 50 re f\n",
    Dictionary(Shading=Dictionary(Sh1=gray_shading), Pattern=Dictionary(P1=shading_pattern)),
)
save(pdf, "shading.pdf")

# --- forms.pdf
pdf = new_pdf()
form = Stream(pdf, b"0.5 g 0 0 5 5 re f")
form.Type = Name.XObject
form.Subtype = Name.Form
form.BBox = Array([0, 0, 10, 10])
form.Resources = Dictionary()
form.Group = Dictionary(
    S=Name.Transparency, CS=Array([Name.CalGray, Dictionary(WhitePoint=WHITE)])
)
add_page(
    pdf,
    "1 0 0 rg 0 0 10 10 re f\n/Fm1 Do\n",
    Dictionary(XObject=Dictionary(Fm1=form)),
    Group=Dictionary(S=Name.Transparency, CS=Name.DeviceCMYK),
)
add_page(pdf, "0 1 0 rg 0 0 10 10 re f\n")
save(pdf, "forms.pdf")

# --- annotations.pdf
pdf = new_pdf()
inner = Stream(pdf, b"0 0 0 0.5 k 0 0 5 5 re f")
inner.Type = Name.XObject
inner.Subtype = Name.Form
inner.BBox = Array([0, 0, 10, 10])
inner.Resources = Dictionary()
appearance = Stream(pdf, b"/Fm1 Do")
appearance.Type = Name.XObject
appearance.Subtype = Name.Form
appearance.BBox = Array([0, 0, 10, 10])
appearance.Resources = Dictionary(XObject=Dictionary(Fm1=inner))


def annotation(subtype, rect, **entries):
    return pdf.make_indirect(
        Dictionary(Type=Name.Annot, Subtype=subtype, Rect=Array(rect), **entries)
    )


page = add_page(pdf, "1 0 0 rg 0 0 10 10 re f\n")
page.obj.Annots = Array(
    [
        annotation(
            Name.Square,
            [20, 20, 30, 30],
            C=Array([0, 0, 1]),
            IC=Array([0.5]),
            AP=Dictionary(N=appearance),
        ),
        annotation(Name.Text, [40, 40, 60, 60], C=Array([0, 1, 0]), IC=Array([0.3])),
        annotation(
            Name.Line,
            [0, 100, 100, 120],
            L=Array([0, 110, 100, 110]),
            C=Array([0.2]),
            IC=Array([0, 0, 0, 1]),
        ),
    ]
)
add_page(pdf, "0 1 1 rg 0 0 10 10 re f\n")
save(pdf, "annotations.pdf")
