"""Writes the documents of the blending colour-space tests with pikepdf into the folder given.
ICC profiles are Ghostscript's.

blending.pdf           page 1: no page group; one filled square
                       page 2: page group in DeviceRGB; a half-transparent square, form Fm1 (a
                               group in DeviceCMYK, isolated) with one square, a blue square
                       page 3: page group in ICC RGB; a square under a luminosity mask whose
                               group is in ICC RGB, a square under an alpha mask whose group is in
                               DeviceRGB, a plain square
                       page 4: page group without CS; form Fm2 (a group in ICC CMYK), form Fm3 (a
                               group without CS, I false), a square under a luminosity mask whose
                               group is in DeviceRGB with BC [1 0 0], a square under a luminosity
                               mask whose group has no CS
blending-expected.pdf  blending.pdf as the blending-space fix with groups to DeviceCMYK and
                       luminosity masks to DeviceGray leaves it (BC [1 0 0] in gray: 0.3)
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

ICC = "/usr/share/color/icc/ghostscript/"


def icc(pdf, file, n, alternate):
    with open(ICC + file, "rb") as f:
        stream = pdf.make_stream(f.read())
    stream.N = n
    stream.Alternate = alternate
    return Array([Name.ICCBased, stream])


def form(pdf, content, group):
    stream = pdf.make_stream(content, Type=Name.XObject, Subtype=Name.Form,
                             BBox=[0, 0, 100, 100])
    if group is not None:
        stream.Group = group
    return stream


def group(cs=None, isolated=None):
    g = Dictionary(S=Name.Transparency)
    if cs is not None:
        g.CS = cs
    if isolated is not None:
        g.I = isolated
    return g


def page(pdf, content, resources, page_group=None):
    p = pdf.add_blank_page(page_size=(100, 100))
    p.Resources = resources
    p.Contents = pdf.make_stream(content)
    if page_group is not None:
        p.Group = page_group
    return p


def mask(pdf, subtype, cs, bc=None, gray=b"0.6"):
    # The mask's group paints its whole box, so that the backdrop never shows.
    g = form(pdf, gray + b" g 0 0 100 100 re f", group(cs))
    m = Dictionary(S=Name(subtype), G=g)
    if bc is not None:
        m.BC = bc
    return pdf.make_indirect(Dictionary(Type=Name.ExtGState, SMask=m))


def build(expected):
    pdf = pikepdf.new()
    icc_rgb = icc(pdf, "default_rgb.icc", 3, Name.DeviceRGB)
    icc_cmyk = icc(pdf, "default_cmyk.icc", 4, Name.DeviceCMYK)
    cmyk = Name.DeviceCMYK
    gray = Name.DeviceGray

    page(pdf, b"0.2 0.4 0.6 rg 10 10 50 50 re f", Dictionary(),
         group(cmyk) if expected else None)

    half = pdf.make_indirect(Dictionary(Type=Name.ExtGState, ca=0.5, BM=Name.Multiply))
    fm1 = form(pdf, b"0 1 0 0 k 20 20 30 30 re f", group(cmyk, True))
    page(pdf, b"q /GS1 gs 1 0 0 rg 10 10 40 40 re f Q /Fm1 Do 0 0 1 rg 50 50 40 40 re f",
         Dictionary(ExtGState=Dictionary(GS1=half), XObject=Dictionary(Fm1=fm1)),
         group(cmyk if expected else Name.DeviceRGB))

    sm1 = mask(pdf, "/Luminosity", gray if expected else icc_rgb)
    sm2 = mask(pdf, "/Alpha", Name.DeviceRGB)
    page(pdf,
         b"q /SM1 gs 1 0 0 rg 10 10 30 30 re f Q q /SM2 gs 0 1 0 rg 40 40 30 30 re f Q "
         b"0 0 1 rg 70 70 20 20 re f",
         Dictionary(ExtGState=Dictionary(SM1=sm1, SM2=sm2)),
         group(cmyk if expected else icc_rgb))

    fm2 = form(pdf, b"0.5 0 0 0 k 10 60 30 30 re f", group(cmyk if expected else icc_cmyk))
    fm3 = form(pdf, b"0 0.5 0 0 k 60 60 30 30 re f", group(None, False))
    sm3 = mask(pdf, "/Luminosity", gray if expected else Name.DeviceRGB,
               [0.3] if expected else [1, 0, 0])
    sm4 = mask(pdf, "/Luminosity", gray if expected else None, gray=b"0.3")
    page(pdf, b"/Fm2 Do /Fm3 Do q /SM3 gs 0.5 g 10 10 40 40 re f Q q /SM4 gs 0.2 g 60 10 30 30 re f Q",
         Dictionary(XObject=Dictionary(Fm2=fm2, Fm3=fm3),
                    ExtGState=Dictionary(SM3=sm3, SM4=sm4)),
         group(cmyk if expected else None))
    return pdf


def main(folder):
    build(False).save(f"{folder}/blending.pdf")
    build(True).save(f"{folder}/blending-expected.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
