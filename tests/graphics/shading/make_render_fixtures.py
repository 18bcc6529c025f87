#!/usr/bin/python3
"""Writes shadings.pdf: one 100 x 100 point page per shading, painted with `sh` over the page,
and cases.txt (name|page|components|whose colours are compared: all, or none for the Indexed
mesh: it is coloured from the palette entries of its vertices, which pdftoppm (bands of the
interpolated index), mutool and Ghostscript (one entry throughout) each paint otherwise). The shadings are also listed under /QzvShadings in the
catalog. Colours stay away from white so that a rendered page shows what a shading paints."""
import struct
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
pdf = pikepdf.new()


def exponential(c0, c1, n=1):
    return pdf.make_indirect(Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=n))


def sampled_rgb():
    samples = bytes([20, 200, 40, 200, 30, 180])
    return pdf.make_indirect(Stream(pdf, samples, FunctionType=0, Domain=[0, 1],
                                    Range=[0, 1, 0, 1, 0, 1], Size=[2], BitsPerSample=8))


def calculator(program, domain, range_):
    return pdf.make_indirect(Stream(pdf, program.encode(), FunctionType=4, Domain=domain,
                                    Range=range_))


def mesh(type_, space, data, decode, bpc=8, bpcomp=8, extra=None):
    entries = dict(ShadingType=type_, ColorSpace=space, BitsPerCoordinate=bpc,
                   BitsPerComponent=bpcomp, Decode=decode)
    entries.update(extra or {})
    return pdf.make_indirect(Stream(pdf, data, **entries))


def records(values):
    return b"".join(bytes(v) for v in values)


shadings = []
shadings.append(("FunctionRGB", 3, pdf.make_indirect(Dictionary(
    ShadingType=1, ColorSpace=Name.DeviceRGB, Domain=[0, 1, 0, 1],
    Matrix=[80, 0, 0, 80, 10, 10],
    Function=calculator("{ 0.5 mul 0.1 add exch 0.8 mul 0.1 add exch 0.4 }", [0, 1, 0, 1],
                        [0, 1, 0, 1, 0, 1])))))
shadings.append(("AxialGray", 1, pdf.make_indirect(Dictionary(
    ShadingType=2, ColorSpace=Name.DeviceGray, Coords=[10, 0, 90, 0],
    Function=exponential([0.1], [0.9])))))
shadings.append(("AxialRGBExtended", 3, pdf.make_indirect(Dictionary(
    ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=[20, 20, 80, 70], Extend=[True, True],
    Function=pdf.make_indirect(Dictionary(
        FunctionType=3, Domain=[0, 1], Bounds=[0.4], Encode=[0, 1, 0, 1],
        Functions=[exponential([0.1, 0.2, 0.8], [0.8, 0.3, 0.2]),
                   exponential([0.8, 0.3, 0.2], [0.2, 0.9, 0.4], 2)]))))))
shadings.append(("RadialRing", 3, pdf.make_indirect(Dictionary(
    ShadingType=3, ColorSpace=Name.DeviceRGB, Coords=[50, 50, 10, 50, 50, 40],
    Function=sampled_rgb()))))
shadings.append(("RadialHull", 1, pdf.make_indirect(Dictionary(
    ShadingType=3, ColorSpace=Name.DeviceGray, Coords=[25, 50, 10, 75, 50, 20],
    Function=exponential([0.2], [0.8])))))
shadings.append(("RadialEndExtended", 1, pdf.make_indirect(Dictionary(
    ShadingType=3, ColorSpace=Name.DeviceGray, Coords=[45, 50, 5, 55, 50, 20],
    Extend=[False, True], Function=calculator("{ 0.7 mul 0.1 add }", [0, 1], [0, 1])))))
# Free-form: flag, x, y (8 bits over 0..100), r g b.
shadings.append(("FreeFormRGB", 3, mesh(4, Name.DeviceRGB, records([
    [0, 25, 25, 230, 25, 25], [0, 230, 51, 25, 200, 25], [0, 76, 230, 25, 25, 200],
    [1, 230, 204, 200, 200, 25]]), [0, 100, 0, 100, 0, 1, 0, 1, 0, 1],
    extra=dict(BitsPerFlag=8))))
shadings.append(("LatticeGray", 1, mesh(5, Name.DeviceGray, records([
    [25, 25, 30], [127, 38, 120], [230, 25, 220],
    [25, 230, 220], [127, 204, 120], [230, 230, 30]]), [0, 100, 0, 100, 0, 1],
    extra=dict(VerticesPerRow=3))))
coons = [(10, 10), (10, 40), (20, 70), (10, 90), (40, 95), (70, 80), (90, 90), (85, 60),
         (95, 30), (90, 10), (60, 20), (30, 5)]
shadings.append(("CoonsRGB", 3, mesh(6, Name.DeviceRGB, records([
    [0] + [v for p in coons for v in (round(p[0] * 2.55), round(p[1] * 2.55))] +
    [230, 25, 25, 25, 230, 25, 25, 25, 230, 200, 200, 25]]),
    [0, 100, 0, 100, 0, 1, 0, 1, 0, 1], extra=dict(BitsPerFlag=8))))
tensor = coons + [(35, 35), (35, 65), (65, 65), (65, 35)]
shadings.append(("TensorGray", 1, mesh(7, Name.DeviceGray, records([
    [0] + [v for p in tensor for v in (round(p[0] * 2.55), round(p[1] * 2.55))] +
    [30, 120, 220, 80]]), [0, 100, 0, 100, 0, 1], extra=dict(BitsPerFlag=8))))
palette = pikepdf.String(bytes([25, 25, 200, 200, 25, 25, 25, 200, 25, 200, 200, 25]))
shadings.append(("FreeFormIndexed", 3, mesh(4, Array([Name.Indexed, Name.DeviceRGB, 3, palette]),
                                           records([[0, 25, 25, 0], [0, 230, 76, 128],
                                                    [0, 51, 230, 255]]),
                                           [0, 100, 0, 100, 0, 3], extra=dict(BitsPerFlag=8))))

listing = Dictionary()
cases = []
for page_number, (name, components, shading) in enumerate(shadings, start=1):
    content = pdf.make_stream(b"/Sh0 sh\n")
    page = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=[0, 0, 100, 100],
                                   Resources=Dictionary(Shading=Dictionary(Sh0=shading)),
                                   Contents=content))
    pdf.pages.append(page)
    listing[Name("/" + name)] = shading
    peers = "none" if name == "FreeFormIndexed" else "all"
    cases.append("%s|%d|%d|%s" % (name, page_number, components, peers))
pdf.Root.QzvShadings = listing
pdf.save(folder + "/shadings.pdf")
with open(folder + "/cases.txt", "w") as out:
    out.write("\n".join(cases) + "\n")
