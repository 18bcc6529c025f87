"""Writes the documents of the press-parameter fix tests with pikepdf into the folder given.

origin.pdf  page 1: MediaBox [10 20 610 820], two filled squares
            page 2: MediaBox [0 0 600 800], one filled square
            page 3: MediaBox [0 0 600 800], form Fa placed at (100, 200), a filled square, form
                    Fb placed at (300, 400); each form fills one square
bpc.pdf     one page: squares under UseBlackPtComp /ON, /OFF and none
bpcsel.pdf  one page: squares under UseBlackPtComp /ON, /OFF, /Default and none
opm.pdf     one page: a square without overprint; a square with OP, op and OPM 0; a square
            with op and OPM 1; a stroke with OP and OPM 0; a form whose square fills with op and
            OPM 0
plain.pdf   one page whose content carries a comment and extra spaces
blend.pdf   one page over a gray background: squares under /BM [/Multiply /Normal], /Screen and
            [/Screen], and a form whose square is under /BM [/Multiply /Normal]
mismatch.pdf page 1: a DeviceCMYK page group; a square filled in DeviceCMYK and stroked in
            DeviceRGB, a
            square filled in DeviceCMYK, a form with a DeviceRGB group filling one square in
            DeviceRGB and one in DeviceCMYK, then a square filled in DeviceRGB
            page 2: no page group; a square filled in DeviceRGB and the form without group of
            page 3's kind
            page 3: an ICCBased (RGB) page group; squares filled in DeviceRGB and in ICCBased
            (RGB), and an image in DeviceGray
group.pdf   page 1: no Group; places form Fg (BBox width 50; a group with CS DeviceRGB, I true,
                    K false) and form Fn (BBox width 60; no group)
            page 2: a group with CS DeviceCMYK and no I
nonsolid.pdf one page, in order: fills in DeviceCMYK 0 1 0 0, 0 0.5 0 0 and 0 0.99999 0 0; a
            Separation Spot fill at 1.0 and at 0.3; a DeviceRGB 1 0 0 fill; an Indexed (over
            DeviceCMYK) fill whose entry is 0 0 0 1; a path only stroked in 0 G with a 0.5 g fill
            colour; a 0.5 g fill; a DeviceGray image; image masks painted 0 0 0 1 k and 0.5 g; an
            axial DeviceGray shading
colorants.pdf page 1, in order: fills in DeviceCMYK, Separation Black, DeviceN [Cyan Black],
            Separation Cyan, DeviceGray, ICCBased (RGB) and Indexed over DeviceCMYK
            page 2: a DeviceGray fill
transp.pdf  one page, in order: a square under ca 0.5; one under ca 0.500001; one under
            /BM [/Multiply /Screen]; one under /BM /Multiply; Helvetica text; text under TK
            false; a square and text filled with shading pattern P1 (ExtGState ca 0.3); a
            square filled with shading pattern P2 (no ExtGState); a form without group whose
            square is under ca 0.5; and a Square annotation with CA 0.4 and no ca
opaque.pdf  one page: a gray background, a red square under ca 0.5 and a blue stroke under CA
            0.4 crossing it; opaque-expected.pdf the same page with neither alpha
bw.pdf      one page, in order: fills in DeviceRGB 0.5 0.5 0.5, in DeviceGray 0.3, in DeviceRGB
            1 0 0; a square filled gray and stroked in DeviceRGB 1 0 0; axial shadings in
            DeviceRGB from 0.2 to 0.8 gray and from red to blue; a 200 x 200 DeviceRGB image of
            mid gray with one red pixel; an 8 x 8 DeviceRGB image of gray steps
bwlab.pdf   one page: DeviceRGB fills of near-gray colours whose chroma climbs from 0 to about
            15, then an 8 x 8 DeviceRGB sepia image and an 8 x 8 DeviceRGB image of a photograph
            turned gray (a slight cast left); bwlab.txt lists, one line per painting operator,
            the 8-bit RGB pixels it paints as r,g,b*count
"""
import os
import sys

import pikepdf

ICC_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                        "Resources", "ICC", "AdobeRGB1998.icc")


def page(pdf, content, media=(0, 0, 600, 800), resources=None):
    pdf.add_blank_page(page_size=(media[2] - media[0], media[3] - media[1]))
    p = pdf.pages[-1]
    p.MediaBox = pikepdf.Array(list(media))
    p.Contents = pdf.make_stream(content.encode())
    p.Resources = resources if resources is not None else pikepdf.Dictionary()
    return p


def form(pdf, content, resources=None):
    stream = pdf.make_stream(content.encode())
    stream.Type = pikepdf.Name.XObject
    stream.Subtype = pikepdf.Name.Form
    stream.BBox = [0, 0, 50, 50]
    if resources is not None:
        stream.Resources = resources
    return pdf.make_indirect(stream)


def gstate(pdf, **entries):
    d = pikepdf.Dictionary(Type=pikepdf.Name.ExtGState)
    for key, value in entries.items():
        d[pikepdf.Name("/" + key)] = value
    return pdf.make_indirect(d)


def origin(folder):
    pdf = pikepdf.new()
    page(pdf, "0 0 1 rg 0 0 100 100 re f 200 200 50 50 re f", media=(10, 20, 610, 820))
    page(pdf, "1 0 0 rg 50 50 10 10 re f")
    fa = form(pdf, "0 1 0 rg 0 0 10 10 re f")
    fb = form(pdf, "0 0 1 rg 0 0 10 10 re f")
    page(pdf, "q 1 0 0 1 100 200 cm /Fa Do Q 0 0 0 rg 10 10 20 20 re f "
              "q 1 0 0 1 300 400 cm /Fb Do Q",
         resources=pikepdf.Dictionary(XObject=pikepdf.Dictionary(Fa=fa, Fb=fb)))
    pdf.save(folder + "/origin.pdf")


def bpc(folder):
    pdf = pikepdf.new()
    states = pikepdf.Dictionary(
        GOn=gstate(pdf, UseBlackPtComp=pikepdf.Name.ON),
        GOff=gstate(pdf, UseBlackPtComp=pikepdf.Name.OFF))
    page(pdf, "q /GOn gs 0 0 10 10 re f Q q /GOff gs 20 0 10 10 re f Q 40 0 10 10 re f",
         resources=pikepdf.Dictionary(ExtGState=states))
    pdf.save(folder + "/bpc.pdf")


def bpcsel(folder):
    pdf = pikepdf.new()
    states = pikepdf.Dictionary(
        GOn=gstate(pdf, UseBlackPtComp=pikepdf.Name.ON),
        GOff=gstate(pdf, UseBlackPtComp=pikepdf.Name.OFF),
        GDef=gstate(pdf, UseBlackPtComp=pikepdf.Name.Default))
    page(pdf, "q /GOn gs 0 0 10 10 re f Q q /GOff gs 20 0 10 10 re f Q "
              "q /GDef gs 40 0 10 10 re f Q 60 0 10 10 re f",
         resources=pikepdf.Dictionary(ExtGState=states))
    pdf.save(folder + "/bpcsel.pdf")


def opm(folder):
    pdf = pikepdf.new()
    states = pikepdf.Dictionary(
        GBoth=gstate(pdf, OP=True, op=True, OPM=0),
        GFill1=gstate(pdf, op=True, OPM=1),
        GStroke=gstate(pdf, OP=True, op=False, OPM=0))
    inner = form(pdf, "/GIn gs 0 0 1 0 k 0 0 10 10 re f", resources=pikepdf.Dictionary(
        ExtGState=pikepdf.Dictionary(GIn=gstate(pdf, op=True, OPM=0))))
    page(pdf, "0 0 10 10 re f q /GBoth gs 20 0 10 10 re f Q q /GFill1 gs 40 0 10 10 re f Q "
              "q /GStroke gs 60 0 m 70 10 l S Q q 1 0 0 1 100 100 cm /Fo Do Q",
         resources=pikepdf.Dictionary(ExtGState=states,
                                      XObject=pikepdf.Dictionary(Fo=inner)))
    pdf.save(folder + "/opm.pdf")


def plain(folder):
    pdf = pikepdf.new()
    page(pdf, "0 0 1 rg   % a note\n  0 0 100 100 re    f\n")
    pdf.save(folder + "/plain.pdf")


def blend(folder):
    pdf = pikepdf.new()
    states = pikepdf.Dictionary(
        GList=gstate(pdf, BM=pikepdf.Array([pikepdf.Name.Multiply, pikepdf.Name.Normal])),
        GOne=gstate(pdf, BM=pikepdf.Name.Screen),
        GArr=gstate(pdf, BM=pikepdf.Array([pikepdf.Name.Screen])))
    inner = form(pdf, "/GIn gs 0.2 0.8 0.4 rg 0 0 30 30 re f", resources=pikepdf.Dictionary(
        ExtGState=pikepdf.Dictionary(GIn=gstate(pdf, BM=pikepdf.Array(
            [pikepdf.Name.Multiply, pikepdf.Name.Normal])))))
    page(pdf, "0.5 g 0 0 200 200 re f "
              "q /GList gs 0.9 0.2 0.1 rg 10 10 40 40 re f Q "
              "q /GOne gs 0.1 0.2 0.9 rg 60 10 40 40 re f Q "
              "q /GArr gs 0.1 0.9 0.2 rg 110 10 40 40 re f Q "
              "q 1 0 0 1 10 100 cm /Fo Do Q",
         media=(0, 0, 200, 200),
         resources=pikepdf.Dictionary(ExtGState=states,
                                      XObject=pikepdf.Dictionary(Fo=inner)))
    pdf.save(folder + "/blend.pdf")


def mismatch(folder):
    pdf = pikepdf.new()
    grouped = form(pdf, "1 0 0 rg 0 0 10 10 re f 0 1 0 0 k 20 0 10 10 re f")
    grouped.Group = pikepdf.Dictionary(S=pikepdf.Name.Transparency, CS=pikepdf.Name.DeviceRGB)
    plain = form(pdf, "1 0 0 rg 0 0 10 10 re f")
    p = page(pdf, "0 0 0 1 k 0 0 1 RG 0 0 10 10 re B 0 0 0 1 k 20 0 10 10 re f "
                  "q 1 0 0 1 0 50 cm /Fg Do Q 1 0 0 rg 40 0 10 10 re f",
             resources=pikepdf.Dictionary(XObject=pikepdf.Dictionary(Fg=grouped)))
    p.Group = pikepdf.Dictionary(S=pikepdf.Name.Transparency, CS=pikepdf.Name.DeviceCMYK)
    page(pdf, "1 0 0 rg 0 0 10 10 re f q 1 0 0 1 0 50 cm /Fp Do Q",
         resources=pikepdf.Dictionary(XObject=pikepdf.Dictionary(Fp=plain)))
    with open(ICC_PATH, "rb") as f:
        profile = pdf.make_stream(f.read())
    profile.N = 3
    icc = pikepdf.Array([pikepdf.Name.ICCBased, pdf.make_indirect(profile)])
    gray = pdf.make_stream(bytes([0, 128, 255, 64]))
    gray.Type = pikepdf.Name.XObject
    gray.Subtype = pikepdf.Name.Image
    gray.Width = 2
    gray.Height = 2
    gray.ColorSpace = pikepdf.Name.DeviceGray
    gray.BitsPerComponent = 8
    p = page(pdf, "1 0 0 rg 0 0 10 10 re f /Ci cs 0 0 1 sc 20 0 10 10 re f "
                  "q 10 0 0 10 40 0 cm /Im Do Q",
             resources=pikepdf.Dictionary(
                 ColorSpace=pikepdf.Dictionary(Ci=icc),
                 XObject=pikepdf.Dictionary(Im=pdf.make_indirect(gray))))
    p.Group = pikepdf.Dictionary(S=pikepdf.Name.Transparency, CS=icc)
    pdf.save(folder + "/mismatch.pdf")


def groups(folder):
    pdf = pikepdf.new()
    fg = form(pdf, "1 0 0 rg 0 0 10 10 re f")
    fg.Group = pikepdf.Dictionary(S=pikepdf.Name.Transparency, CS=pikepdf.Name.DeviceRGB,
                                  I=True, K=False)
    fn = form(pdf, "0 0 1 rg 0 0 10 10 re f")
    fn.BBox = [0, 0, 60, 60]
    page(pdf, "q 1 0 0 1 10 10 cm /Fg Do Q q 1 0 0 1 100 10 cm /Fn Do Q",
         resources=pikepdf.Dictionary(XObject=pikepdf.Dictionary(Fg=fg, Fn=fn)))
    p = page(pdf, "0 0 0 1 k 0 0 10 10 re f")
    p.Group = pikepdf.Dictionary(S=pikepdf.Name.Transparency, CS=pikepdf.Name.DeviceCMYK)
    pdf.save(folder + "/group.pdf")


def nonsolid(folder):
    pdf = pikepdf.new()
    tint = pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0], C1=[0, 1, 1, 0],
                              N=1)
    spot = pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/Spot"),
                          pikepdf.Name.DeviceCMYK, pdf.make_indirect(tint)])
    indexed = pikepdf.Array([pikepdf.Name.Indexed, pikepdf.Name.DeviceCMYK, 1,
                             pikepdf.String(bytes([0, 255, 0, 0, 0, 0, 0, 255]))])

    def image(mask):
        stream = pdf.make_stream(bytes([0x50, 0xa0]) if mask else bytes([0, 128, 255, 64]))
        stream.Type = pikepdf.Name.XObject
        stream.Subtype = pikepdf.Name.Image
        stream.Width = 2
        stream.Height = 2
        if mask:
            stream.ImageMask = True
        else:
            stream.ColorSpace = pikepdf.Name.DeviceGray
            stream.BitsPerComponent = 8
        return pdf.make_indirect(stream)

    shading = pikepdf.Dictionary(ShadingType=2, ColorSpace=pikepdf.Name.DeviceGray,
                                 Coords=[0, 0, 100, 0],
                                 Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1],
                                                             C0=[0], C1=[1], N=1))
    page(pdf, "0 1 0 0 k 0 0 5 5 re f 0 0.5 0 0 k 10 0 5 5 re f 0 0.99999 0 0 k 20 0 5 5 re f "
              "/Sp cs 1 sc 30 0 5 5 re f 0.3 sc 40 0 5 5 re f 1 0 0 rg 50 0 5 5 re f "
              "/Ix cs 1 sc 60 0 5 5 re f 0.5 g 0 G 70 0 5 5 re S 80 0 5 5 re f "
              "q 5 0 0 5 90 0 cm /Im Do Q 0 0 0 1 k q 5 0 0 5 100 0 cm /Mk Do Q "
              "0.5 g q 5 0 0 5 110 0 cm /Mk Do Q /Sh sh",
         resources=pikepdf.Dictionary(
             ColorSpace=pikepdf.Dictionary(Sp=spot, Ix=indexed),
             XObject=pikepdf.Dictionary(Im=image(False), Mk=image(True)),
             Shading=pikepdf.Dictionary(Sh=pdf.make_indirect(shading))))
    pdf.save(folder + "/nonsolid.pdf")


def colorants(folder):
    pdf = pikepdf.new()

    def separation(name):
        tint = pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                                  C1=[0, 0, 0, 1], N=1)
        return pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/" + name),
                              pikepdf.Name.DeviceCMYK, pdf.make_indirect(tint)])

    tint = pdf.make_stream(b"{ 0 0 3 -1 roll }")
    tint.FunctionType = 4
    tint.Domain = [0, 1, 0, 1]
    tint.Range = [0, 1, 0, 1, 0, 1, 0, 1]
    devicen = pikepdf.Array([pikepdf.Name.DeviceN, [pikepdf.Name.Cyan, pikepdf.Name.Black],
                             pikepdf.Name.DeviceCMYK, tint])
    with open(ICC_PATH, "rb") as f:
        profile = pdf.make_stream(f.read())
    profile.N = 3
    icc = pikepdf.Array([pikepdf.Name.ICCBased, pdf.make_indirect(profile)])
    indexed = pikepdf.Array([pikepdf.Name.Indexed, pikepdf.Name.DeviceCMYK, 0,
                             pikepdf.String(bytes([0, 0, 0, 255]))])
    page(pdf, "0 0 0 1 k 0 0 5 5 re f /Sk cs 1 sc 10 0 5 5 re f /Dn cs 0.5 1 sc 20 0 5 5 re f "
              "/Sc cs 1 sc 30 0 5 5 re f 0.5 g 40 0 5 5 re f /Ci cs 1 0 0 sc 50 0 5 5 re f "
              "/Ix cs 0 sc 60 0 5 5 re f",
         resources=pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(
             Sk=separation("Black"), Sc=separation("Cyan"), Dn=devicen, Ci=icc, Ix=indexed)))
    page(pdf, "0.5 g 0 0 5 5 re f")
    pdf.save(folder + "/colorants.pdf")


def transparency(folder):
    pdf = pikepdf.new()
    shading = pikepdf.Dictionary(ShadingType=2, ColorSpace=pikepdf.Name.DeviceRGB,
                                 Coords=[0, 0, 100, 0],
                                 Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1],
                                                             C0=[1, 0, 0], C1=[0, 0, 1], N=1))
    p1 = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Pattern, PatternType=2, Shading=pdf.make_indirect(shading),
        ExtGState=pikepdf.Dictionary(ca=0.3)))
    p2 = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Pattern, PatternType=2, Shading=pdf.make_indirect(shading)))
    font = pdf.make_indirect(pikepdf.Dictionary(Type=pikepdf.Name.Font,
                                                Subtype=pikepdf.Name.Type1,
                                                BaseFont=pikepdf.Name.Helvetica))
    states = pikepdf.Dictionary(
        GHalf=gstate(pdf, ca=0.5), GNear=gstate(pdf, ca=0.500001),
        GList=gstate(pdf, BM=pikepdf.Array([pikepdf.Name.Multiply, pikepdf.Name.Screen])),
        GMul=gstate(pdf, BM=pikepdf.Name.Multiply), GNoKnock=gstate(pdf, TK=False))
    inner = form(pdf, "/GIn gs 0 0 1 rg 0 0 10 10 re f", resources=pikepdf.Dictionary(
        ExtGState=pikepdf.Dictionary(GIn=gstate(pdf, ca=0.5))))
    p = page(pdf, "q /GHalf gs 0 0 5 5 re f Q q /GNear gs 10 0 5 5 re f Q "
                  "q /GList gs 20 0 5 5 re f Q q /GMul gs 30 0 5 5 re f Q "
                  "BT /F1 12 Tf 0 20 Td (A) Tj ET q /GNoKnock gs BT /F1 12 Tf 20 20 Td (B) Tj ET Q "
                  "q /Pattern cs /P1 scn 0 40 5 5 re f BT /F1 12 Tf 10 40 Td (C) Tj ET Q "
                  "q /Pattern cs /P2 scn 20 40 5 5 re f Q q 1 0 0 1 50 50 cm /Fo Do Q",
             resources=pikepdf.Dictionary(ExtGState=states,
                                          Font=pikepdf.Dictionary(F1=font),
                                          Pattern=pikepdf.Dictionary(P1=p1, P2=p2),
                                          XObject=pikepdf.Dictionary(Fo=inner)))
    p.Annots = pdf.make_indirect(pikepdf.Array([pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Annot, Subtype=pikepdf.Name.Square, Rect=[100, 100, 150, 150],
        CA=0.4))]))
    pdf.save(folder + "/transp.pdf")


def opaque(folder):
    for name, states in (("opaque", (dict(ca=0.5), dict(CA=0.4))), ("opaque-expected", ({}, {}))):
        pdf = pikepdf.new()
        page(pdf, "0.5 g 0 0 100 100 re f q /GA gs 1 0 0 rg 10 10 60 60 re f Q "
                  "q /GB gs 0 0 1 RG 8 w 0 0 m 100 100 l S Q",
             media=(0, 0, 100, 100),
             resources=pikepdf.Dictionary(ExtGState=pikepdf.Dictionary(
                 GA=gstate(pdf, **states[0]), GB=gstate(pdf, **states[1]))))
        pdf.save(folder + "/" + name + ".pdf")


def blackwhite(folder):
    pdf = pikepdf.new()

    def axial(c0, c1):
        return pdf.make_indirect(pikepdf.Dictionary(
            ShadingType=2, ColorSpace=pikepdf.Name.DeviceRGB, Coords=[0, 0, 100, 0],
            Function=pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=1)))

    def rgb_image(width, height, data):
        stream = pdf.make_stream(data)
        stream.Type = pikepdf.Name.XObject
        stream.Subtype = pikepdf.Name.Image
        stream.Width = width
        stream.Height = height
        stream.ColorSpace = pikepdf.Name.DeviceRGB
        stream.BitsPerComponent = 8
        return pdf.make_indirect(stream)

    dotted = bytearray([128] * (200 * 200 * 3))
    dotted[0:3] = bytes([255, 0, 0])
    steps = bytes(v for i in range(64) for v in (i * 4, i * 4, i * 4))
    page(pdf, "0.5 0.5 0.5 rg 0 0 5 5 re f 0.3 g 10 0 5 5 re f 1 0 0 rg 20 0 5 5 re f "
              "0.5 g 1 0 0 RG 30 0 5 5 re B /Sg sh /Sc sh "
              "q 5 0 0 5 40 0 cm /Id Do Q q 5 0 0 5 50 0 cm /Is Do Q",
         resources=pikepdf.Dictionary(
             Shading=pikepdf.Dictionary(Sg=axial([0.2, 0.2, 0.2], [0.8, 0.8, 0.8]),
                                        Sc=axial([1, 0, 0], [0, 0, 1])),
             XObject=pikepdf.Dictionary(Id=rgb_image(200, 200, bytes(dotted)),
                                        Is=rgb_image(8, 8, steps))))
    pdf.save(folder + "/bw.pdf")


# The 8-bit RGB colours of bwlab.pdf, one list of (colour, pixel count) per painting operator.
BWLAB_FILLS = [(128, 128, 128), (130, 126, 126), (131, 125, 124), (133, 125, 124),
               (134, 124, 122), (139, 123, 119), (145, 120, 115)]
BWLAB_SEPIA = [(112, 66, 20), (160, 120, 80), (200, 170, 130), (230, 210, 180)]
BWLAB_GRAYED = [(60, 60, 61), (90, 89, 90), (120, 121, 120), (200, 199, 201)]


def blackwhite_lab(folder):
    pdf = pikepdf.new()

    def image(tones):
        # Each tone fills two rows of the 8 x 8 image.
        data = bytes(v for tone in tones for _ in range(16) for v in tone)
        stream = pdf.make_stream(data)
        stream.Type = pikepdf.Name.XObject
        stream.Subtype = pikepdf.Name.Image
        stream.Width = 8
        stream.Height = 8
        stream.ColorSpace = pikepdf.Name.DeviceRGB
        stream.BitsPerComponent = 8
        return pdf.make_indirect(stream)

    content = " ".join("%.6f %.6f %.6f rg %d 0 5 5 re f" % (r / 255, g / 255, b / 255, 10 * i)
                       for i, (r, g, b) in enumerate(BWLAB_FILLS))
    content += " q 5 0 0 5 100 0 cm /Sp Do Q q 5 0 0 5 110 0 cm /Gr Do Q"
    page(pdf, content, resources=pikepdf.Dictionary(
        XObject=pikepdf.Dictionary(Sp=image(BWLAB_SEPIA), Gr=image(BWLAB_GRAYED))))
    pdf.save(folder + "/bwlab.pdf")
    with open(folder + "/bwlab.txt", "w") as out:
        for painted in [[(c, 25)] for c in BWLAB_FILLS] + [[(c, 16) for c in BWLAB_SEPIA],
                                                            [(c, 16) for c in BWLAB_GRAYED]]:
            out.write(" ".join("%d,%d,%d*%d" % (c + (n,)) for c, n in painted) + "\n")


if __name__ == "__main__":
    out = sys.argv[1]
    origin(out)
    bpc(out)
    bpcsel(out)
    opm(out)
    plain(out)
    blend(out)
    mismatch(out)
    groups(out)
    nonsolid(out)
    colorants(out)
    transparency(out)
    opaque(out)
    blackwhite(out)
    blackwhite_lab(out)
