#!/usr/bin/python3
"""Writes device-colors.pdf into the folder given, written by pikepdf and checked with
qpdf --check, one construct per page:

 0  a path filled 1 0 0 rg
 1  a path filled in [/Separation /Gold /DeviceCMYK ...]
 2  a path filled in [/DeviceN [/Cyan /Spot] [/ICCBased sRGB] ...]
 3  an image in [/Indexed /DeviceGray 1 <00FF>]
 4  text filled in a CalRGB space
 5  sh of a Lab shading
 6  a path filled with a shading pattern over a DeviceCMYK shading
 7  a path filled with a coloured tiling pattern whose cell fills 0.5 g
 8  a form with a transparency group in /DeviceCMYK whose content fills 1 0 0 rg
 9  a page transparency group in /DeviceGray, content that only clips
10  a Square annotation with /C [1 0 0], /IC [0 0 0 1] and a normal appearance filling 0.5 g;
    content that only clips
11  a path filled in a Separation whose alternate names no space, one in a Separation without
    an alternate, and a path filled 0 0 1 rg
12  a path filled 0.5 g, a form filling 0 0 1 rg, text in a Type 3 font whose glyph (d0) fills
    0 0 0 1 k, the text itself filled in DeviceGray

and profile-spaces.pdf, one page whose resources name the colour spaces /RGB (an ICCBased
space over sRGB.icc), /CMYK (ICCBased over Ghostscript's default_cmyk.icc), /Device
(DeviceRGB), /Lab, /Palette (Indexed over /RGB) and /Truncated (ICCBased over the first 200
bytes of sRGB.icc); its content fills a path in each.
"""
import subprocess
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
WHITE = Array([0.9505, 1, 1.089])
SRGB = "/usr/share/color/icc/sRGB.icc"
CMYK = "/usr/share/color/icc/ghostscript/default_cmyk.icc"

pdf = pikepdf.new()


def add_page(content, resources=None, **extra):
    page = Dictionary(
        Type=Name.Page,
        MediaBox=Array([0, 0, 200, 200]),
        Contents=Stream(pdf, content.encode("latin-1")),
        Resources=resources if resources is not None else Dictionary(),
        **extra,
    )
    pdf.pages.append(pikepdf.Page(page))
    return pdf.pages[-1]


def form(content, resources=None, **extra):
    stream = Stream(pdf, content.encode("latin-1"))
    stream.Type = Name.XObject
    stream.Subtype = Name.Form
    stream.BBox = Array([0, 0, 10, 10])
    stream.Resources = resources if resources is not None else Dictionary()
    for key, value in extra.items():
        stream[Name("/" + key)] = value
    return stream


def tint(outputs):
    return Dictionary(
        FunctionType=2,
        Domain=Array([0, 1]),
        C0=Array([0] * len(outputs)),
        C1=Array(outputs),
        N=1,
    )


def fill_in(space):
    return ("/CS0 cs 1 sc 0 0 10 10 re f\n", Dictionary(ColorSpace=Dictionary(CS0=space)))


helvetica = pdf.make_indirect(
    Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
)
srgb = Stream(pdf, open(SRGB, "rb").read())
srgb.N = 3
srgb = pdf.make_indirect(srgb)

# 0
add_page("1 0 0 rg 0 0 10 10 re f\n")
# 1
add_page(*fill_in(Array([Name.Separation, Name.Gold, Name.DeviceCMYK, tint([0, 0.2, 1, 0])])))
# 2
devicen_tint = Stream(pdf, b"{pop pop 0 0 0}")
devicen_tint.FunctionType = 4
devicen_tint.Domain = Array([0, 1, 0, 1])
devicen_tint.Range = Array([0, 1, 0, 1, 0, 1])
add_page(
    "/CS0 cs 1 1 sc 0 0 10 10 re f\n",
    Dictionary(
        ColorSpace=Dictionary(
            CS0=Array(
                [
                    Name.DeviceN,
                    Array([Name.Cyan, Name.Spot]),
                    Array([Name.ICCBased, srgb]),
                    devicen_tint,
                ]
            )
        )
    ),
)
# 3
image = Stream(pdf, bytes([0, 1, 1, 0]))
image.Type = Name.XObject
image.Subtype = Name.Image
image.Width = 2
image.Height = 2
image.BitsPerComponent = 8
image.ColorSpace = Array([Name.Indexed, Name.DeviceGray, 1, pikepdf.String(b"\x00\xff")])
add_page("q 10 0 0 10 0 0 cm /Im1 Do Q\n", Dictionary(XObject=Dictionary(Im1=image)))
# 4
add_page(
    "/CS0 cs 0.1 0.2 0.3 sc BT /F1 12 Tf 10 100 Td (Hi) Tj ET\n",
    Dictionary(
        ColorSpace=Dictionary(CS0=Array([Name.CalRGB, Dictionary(WhitePoint=WHITE)])),
        Font=Dictionary(F1=helvetica),
    ),
)
# 5
lab_shading = Dictionary(
    ShadingType=2,
    ColorSpace=Array([Name.Lab, Dictionary(WhitePoint=WHITE)]),
    Coords=Array([0, 0, 100, 0]),
    Function=tint([100, 0, 0]),
)
add_page("q 0 0 50 50 re W n /Sh1 sh Q\n", Dictionary(Shading=Dictionary(Sh1=lab_shading)))
# 6
cmyk_shading = Dictionary(
    ShadingType=2,
    ColorSpace=Name.DeviceCMYK,
    Coords=Array([0, 0, 100, 0]),
    Function=tint([0, 0, 0, 1]),
)
add_page(
    "/Pattern cs /P1 scn 0 0 50 50 re f\n",
    Dictionary(Pattern=Dictionary(P1=Dictionary(PatternType=2, Shading=cmyk_shading))),
)
# 7
cell = Stream(pdf, b"0.5 g 0 0 5 5 re f")
cell.PatternType = 1
cell.PaintType = 1
cell.TilingType = 1
cell.BBox = Array([0, 0, 10, 10])
cell.XStep = 10
cell.YStep = 10
cell.Resources = Dictionary()
add_page("/Pattern cs /P1 scn 0 0 50 50 re f\n", Dictionary(Pattern=Dictionary(P1=cell)))
# 8
grouped = form(
    "1 0 0 rg 0 0 5 5 re f", Group=Dictionary(S=Name.Transparency, CS=Name.DeviceCMYK)
)
add_page("/Fm1 Do\n", Dictionary(XObject=Dictionary(Fm1=grouped)))
# 9
add_page(
    "0 0 10 10 re W n\n", Group=Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
)
# 10
page = add_page("0 0 10 10 re W n\n")
page.obj.Annots = Array(
    [
        pdf.make_indirect(
            Dictionary(
                Type=Name.Annot,
                Subtype=Name.Square,
                Rect=Array([20, 20, 30, 30]),
                C=Array([1, 0, 0]),
                IC=Array([0, 0, 0, 1]),
                AP=Dictionary(N=form("0.5 g 0 0 5 5 re f")),
            )
        )
    ]
)
# 11
add_page(
    "/CS0 cs 1 sc 0 0 10 10 re f\n/CS1 cs 1 sc 0 20 10 10 re f\n0 0 1 rg 0 40 10 10 re f\n",
    Dictionary(
        ColorSpace=Dictionary(
            CS0=Array([Name.Separation, Name.Gold, Name.NoSuchSpace, tint([1])]),
            CS1=Array([Name.Separation, Name.Silver]),
        )
    ),
)
# 12
glyph = Stream(pdf, b"1000 0 d0 0 0 0 1 k 0 0 1000 1000 re f")
type3 = pdf.make_indirect(
    Dictionary(
        Type=Name.Font,
        Subtype=Name.Type3,
        FontBBox=Array([0, 0, 1000, 1000]),
        FontMatrix=Array([0.001, 0, 0, 0.001, 0, 0]),
        CharProcs=Dictionary(a=glyph),
        Encoding=Dictionary(Type=Name.Encoding, Differences=Array([97, Name.a])),
        FirstChar=97,
        LastChar=97,
        Widths=Array([1000]),
        Resources=Dictionary(),
    )
)
add_page(
    "0.5 g 0 0 10 10 re f\n/Fm1 Do\nBT /T3 12 Tf 10 100 Td (a) Tj ET\n",
    Dictionary(
        XObject=Dictionary(Fm1=form("0 0 1 rg 0 0 5 5 re f")), Font=Dictionary(T3=type3)
    ),
)

path = f"{folder}/device-colors.pdf"
pdf.save(path)
subprocess.run(["qpdf", "--check", path], check=True, stdout=subprocess.DEVNULL)

# --- profile-spaces.pdf
pdf = pikepdf.new()


def icc_space(data, components):
    stream = Stream(pdf, data)
    stream.N = components
    return pdf.make_indirect(Array([Name.ICCBased, pdf.make_indirect(stream)]))


rgb = icc_space(open(SRGB, "rb").read(), 3)
spaces = Dictionary(
    RGB=rgb,
    CMYK=icc_space(open(CMYK, "rb").read(), 4),
    Device=Name.DeviceRGB,
    Lab=Array([Name.Lab, Dictionary(WhitePoint=WHITE)]),
    Palette=Array([Name.Indexed, rgb, 1, pikepdf.String(b"\x00\x00\x00\xff\xff\xff")]),
    Truncated=icc_space(open(SRGB, "rb").read()[:200], 3),
)
content = "".join(
    f"/{name} cs {'0 ' * count}sc 0 0 10 10 re f\n"
    for name, count in (("RGB", 3), ("CMYK", 4), ("Device", 3), ("Lab", 3), ("Palette", 1),
                        ("Truncated", 3))
)
add_page(content, Dictionary(ColorSpace=spaces))
path = f"{folder}/profile-spaces.pdf"
pdf.save(path)
subprocess.run(["qpdf", "--check", path], check=True, stdout=subprocess.DEVNULL)
