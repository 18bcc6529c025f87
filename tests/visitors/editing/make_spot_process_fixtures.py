"""Writes the documents of the spot-to-CMYK and process-to-DeviceN tests with pikepdf into the
folder given. The objects of a page never overlap, so that each plate shows each object's ink.

spots.pdf     page 1: squares filled with Separation SpotA (alternate DeviceCMYK, full tint
              0.1 0.6 0 0.2) at 0.7, Separation Cyan, Separation All, DeviceN Cyan,Magenta,
              DeviceN Cyan,SpotB (alternate DeviceCMYK, tint transform {0 0}); a square filled with SpotA and stroked with SpotC (alternate
              DeviceCMYK, full tint 0 0 0.8 0.1) at 0.5; a 2 x 1 image in Indexed over SpotA
              (palette tints 0.25 and 1); an axial shading in Separation SpotD (alternate
              DeviceCMYK, full tint 0.5 0 0 0.5); Helvetica text filled with SpotC at 1;
              page 2: squares filled with Separation SpotRGB (alternate DeviceRGB), SpotLab
              (alternate Lab) and SpotGray (alternate DeviceGray) at 0.5
spots-cmyk.pdf the same pages with every spot over a DeviceCMYK alternate written as the
              DeviceCMYK colour its tint transform gives (tint times the full-tint values), and
              the others as they are: the plates the conversion must give
process.pdf   one page: squares filled with DeviceCMYK 0 0.5 0 0.2, filled with DeviceCMYK
              0.1 0.2 0.3 0.4 and stroked with DeviceCMYK 0.3 0 0.7 0, filled with DeviceGray 0.3,
              filled with DeviceRGB and with Lab, filled with DeviceCMYK 0.6 0 0 0 under overprint
              with overprint mode 1; a 2 x 1 DeviceCMYK image, a 2 x 1 DeviceGray image, a 2 x 1
              image in Indexed over DeviceCMYK, a stencil mask filled with DeviceCMYK 0 0 0.9 0;
              axial shadings in DeviceCMYK (cyan 0 to 1) and in DeviceGray (1 to 0); Helvetica
              text filled with DeviceCMYK 0.7 0 0 0.1
"""
import sys

import pikepdf


def function2(pdf, c0, c1):
    return pdf.make_indirect(pikepdf.Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=1))


def page(pdf, content, resources, width=300, height=40):
    pdf.pages.append(pikepdf.Page(pikepdf.Dictionary(
        Type=pikepdf.Name.Page, MediaBox=[0, 0, width, height], Resources=resources,
        Contents=pdf.make_stream(content))))


def helvetica(pdf):
    return pdf.make_indirect(pikepdf.Dictionary(Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1,
                                                BaseFont=pikepdf.Name.Helvetica))


def image(pdf, data, space, width=2, mask=False):
    stream = pdf.make_stream(bytes(data))
    stream.Type = pikepdf.Name.XObject
    stream.Subtype = pikepdf.Name.Image
    stream.Width = width
    stream.Height = 1
    if mask:
        stream.ImageMask = True
    else:
        stream.ColorSpace = space
        stream.BitsPerComponent = 8
    return pdf.make_indirect(stream)


def axial(pdf, space, c0, c1, x0, x1):
    return pdf.make_indirect(pikepdf.Dictionary(
        ShadingType=2, ColorSpace=space, Coords=[x0, 0, x1, 0],
        Function=function2(pdf, c0, c1), Extend=[False, False]))


SPOT_A = [0.1, 0.6, 0, 0.2]
SPOT_C = [0, 0, 0.8, 0.1]
SPOT_D = [0.5, 0, 0, 0.5]


def spots(folder, cmyk):
    pdf = pikepdf.new()

    def separation(name, alternate, c0, c1):
        return pdf.make_indirect(pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name("/" + name),
                                                alternate, function2(pdf, c0, c1)]))
    spot_a = separation("SpotA", pikepdf.Name.DeviceCMYK, [0, 0, 0, 0], SPOT_A)
    spot_c = separation("SpotC", pikepdf.Name.DeviceCMYK, [0, 0, 0, 0], SPOT_C)
    spot_d = separation("SpotD", pikepdf.Name.DeviceCMYK, [0, 0, 0, 0], SPOT_D)
    cyan = separation("Cyan", pikepdf.Name.DeviceCMYK, [0, 0, 0, 0], [1, 0, 0, 0])
    every = separation("All", pikepdf.Name.DeviceCMYK, [0, 0, 0, 0], [1, 1, 1, 1])
    process = pikepdf.Array([pikepdf.Name.DeviceN, [pikepdf.Name.Cyan, pikepdf.Name.Magenta],
                             pikepdf.Name.DeviceCMYK, pdf.make_indirect(pdf.make_stream(
                                 b"{0 0}", FunctionType=4, Domain=[0, 1, 0, 1],
                                 Range=[0, 1, 0, 1, 0, 1, 0, 1]))])
    mixed = pikepdf.Array([pikepdf.Name.DeviceN, [pikepdf.Name.Cyan, pikepdf.Name("/SpotB")],
                           pikepdf.Name.DeviceCMYK, pdf.make_indirect(pdf.make_stream(
                               b"{0 0}", FunctionType=4, Domain=[0, 1, 0, 1],
                               Range=[0, 1, 0, 1, 0, 1, 0, 1]))])
    lab = pikepdf.Array([pikepdf.Name.Lab, pikepdf.Dictionary(
        WhitePoint=[0.9642, 1, 0.8249], Range=[-128, 127, -128, 127])])
    spot_rgb = separation("SpotRGB", pikepdf.Name.DeviceRGB, [1, 1, 1], [0.2, 0.4, 0.9])
    spot_lab = separation("SpotLab", lab, [100, 0, 0], [50, 60, 30])
    spot_gray = separation("SpotGray", pikepdf.Name.DeviceGray, [1], [0.3])
    indexed = pikepdf.Array([pikepdf.Name.Indexed, spot_a, 1, pikepdf.String(bytes([64, 255]))])

    def fill(name, tint, components):
        # The square's colour: the spot, or in spots-cmyk.pdf its DeviceCMYK equivalent.
        if cmyk and components is not None:
            values = " ".join("%g" % (tint * c) for c in components)
            return values + " k"
        return "/%s cs %s scn" % (name, tint)

    content = " ".join([
        fill("CSA", 0.7, SPOT_A), "0 0 10 10 re f",
        fill("CSCyan", 0.6, None), "12 0 10 10 re f",
        fill("CSAll", 0.3, None), "24 0 10 10 re f",
        "/CSProcess cs 0.4 0.2 scn 36 0 10 10 re f",
        "/CSMixed cs 0.4 0.2 scn 48 0 10 10 re f" if not cmyk else "0.4 0.2 0 0 k 48 0 10 10 re f",
        "4 w", fill("CSA", 0.5, SPOT_A),
        ("%s K" % " ".join("%g" % (0.5 * c) for c in SPOT_C)) if cmyk else "/CSC CS 0.5 SCN",
        "100 4 12 12 re B",
        ("q 20 0 0 10 124 0 cm /ImRef Do Q" if cmyk else "q 20 0 0 10 124 0 cm /ImIndexed Do Q"),
        "q 150 0 40 20 re W n /ShD sh Q",
        fill("CSC", 1, SPOT_C), "BT /F1 12 Tf 200 4 Td (Spot) Tj ET",
    ]).encode()
    spaces = pikepdf.Dictionary(CSA=spot_a, CSC=spot_c, CSCyan=cyan, CSAll=every,
                                CSProcess=process, CSMixed=mixed, CSRGB=spot_rgb, CSLab=spot_lab,
                                CSGray=spot_gray)
    shading_space = pikepdf.Name.DeviceCMYK if cmyk else spot_d
    shading = (axial(pdf, shading_space, [0, 0, 0, 0], SPOT_D, 150, 190) if cmyk
               else axial(pdf, shading_space, [0], [1], 150, 190))
    palette = [[t * c for c in SPOT_A] for t in (64 / 255, 1)]
    reference = image(pdf, [round(v * 255) for colour in palette for v in colour],
                      pikepdf.Name.DeviceCMYK)
    xobjects = pikepdf.Dictionary(ImIndexed=image(pdf, [0, 1], indexed), ImRef=reference)
    resources = pikepdf.Dictionary(ColorSpace=spaces, XObject=xobjects,
                                   Shading=pikepdf.Dictionary(ShD=shading),
                                   Font=pikepdf.Dictionary(F1=helvetica(pdf)))
    page(pdf, content, resources)
    # The spots whose CMYK equivalents colour management decides.
    managed = " ".join([fill("CSRGB", 0.5, None), "0 0 10 10 re f",
                        fill("CSLab", 0.5, None), "12 0 10 10 re f",
                        fill("CSGray", 0.5, None), "24 0 10 10 re f"]).encode()
    page(pdf, managed, pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(
        CSRGB=spot_rgb, CSLab=spot_lab, CSGray=spot_gray)))
    pdf.save(folder + ("/spots-cmyk.pdf" if cmyk else "/spots.pdf"))


def process(folder):
    pdf = pikepdf.new()
    lab = pikepdf.Array([pikepdf.Name.Lab, pikepdf.Dictionary(
        WhitePoint=[0.9642, 1, 0.8249], Range=[-128, 127, -128, 127])])
    indexed = pikepdf.Array([pikepdf.Name.Indexed, pikepdf.Name.DeviceCMYK, 1,
                             pikepdf.String(bytes([0, 128, 0, 0, 0, 0, 200, 50]))])
    content = b" ".join([
        b"0 0.5 0 0.2 k 0 0 10 10 re f",
        b"4 w 0.1 0.2 0.3 0.4 k 0.3 0 0.7 0 K 14 4 10 10 re B",
        b"0.3 g 30 0 10 10 re f",
        b"0.2 0.6 0.9 rg 42 0 10 10 re f",
        b"/CSLab cs 60 20 -30 sc 54 0 10 10 re f",
        b"q /GSOP gs 0.6 0 0 0 k 66 0 10 10 re f Q",
        b"q 20 0 0 10 80 0 cm /ImCMYK Do Q",
        b"q 20 0 0 10 102 0 cm /ImGray Do Q",
        b"q 20 0 0 10 124 0 cm /ImIndexed Do Q",
        b"q 0 0 0.9 0 k 20 0 0 10 146 0 cm /ImMask Do Q",
        b"q 170 0 30 20 re W n /ShCMYK sh Q",
        b"q 202 0 30 20 re W n /ShGray sh Q",
        b"0.7 0 0 0.1 k BT /F1 12 Tf 236 4 Td (CMYK) Tj ET",
    ])
    xobjects = pikepdf.Dictionary(
        ImCMYK=image(pdf, [255, 0, 0, 0, 0, 100, 200, 0], pikepdf.Name.DeviceCMYK),
        ImGray=image(pdf, [60, 200], pikepdf.Name.DeviceGray),
        ImIndexed=image(pdf, [0, 1], indexed),
        ImMask=image(pdf, [0b01010101], None, width=8, mask=True))
    shadings = pikepdf.Dictionary(
        ShCMYK=axial(pdf, pikepdf.Name.DeviceCMYK, [0, 0, 0, 0], [1, 0, 0, 0], 170, 200),
        ShGray=axial(pdf, pikepdf.Name.DeviceGray, [1], [0], 202, 232))
    states = pikepdf.Dictionary(GSOP=pikepdf.Dictionary(Type=pikepdf.Name.ExtGState, OP=True,
                                                         op=True, OPM=1))
    resources = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(CSLab=lab), XObject=xobjects,
                                   Shading=shadings, ExtGState=states,
                                   Font=pikepdf.Dictionary(F1=helvetica(pdf)))
    page(pdf, content, resources)
    pdf.save(folder + "/process.pdf")


def main(folder):
    spots(folder, False)
    spots(folder, True)
    process(folder)


if __name__ == "__main__":
    main(sys.argv[1])
