#!/usr/bin/env python3
"""Writes the fixtures of the DeviceN selection and check tests into a folder (argument 1) with
pikepdf, a writer other than ours.

devicen-cmyk.pdf, devicen-rgb.pdf, devicen-none.pdf and devicen-two.pdf hold the same pages under
a PDF/X output intent with an embedded CMYK profile, one with an RGB profile, no output intent,
and two PDF/X output intents; devicen-seed.pdf (a seed of the DeviceN fuzz target) has no
output intent and a stand-in for the profile of page 6. Each page holds one filled square unless said otherwise:
  0  DeviceN [Spot1 Cyan], no attributes
  1  DeviceN [Cyan Magenta Yellow], Process DeviceCMYK with Components [Cyan Magenta]
  2  DeviceN [None Spot2] with Colorants defining Spot2
  3  a square filled in DeviceN [SpotA] and stroked in DeviceN [SpotB]
  4  NChannel [Cyan Spot1], Colorants defining Spot1, no Process
  5  DeviceN [Cyan], Process DeviceRGB
  6  DeviceN [Cyan], Process with an ICCBased CMYK ColorSpace
  7  DeviceN [Cyan], Process without ColorSpace
  8  Indexed over DeviceN [Spot1 Cyan]
  9  a square filled with a shading pattern whose axial shading paints in DeviceN [Spot1 Cyan]
 10  NChannel, Process DeviceCMYK, Components [Cyan Magenta Yellow Black]
 11  NChannel, Process DeviceCMYK, Components [Cyan None Yellow Black]
 12  NChannel, Process DeviceCMYK, Components [Magenta Cyan Yellow Black]
 13  NChannel, Process DeviceCMYK without Components
 14  DeviceN [Spot1] with Process DeviceCMYK and MixingHints holding Solidities only
 15  DeviceN [Spot1] with Process DeviceCMYK and MixingHints holding Solidities and DotGain
 16  NChannel [Spot1], Colorants, Process DeviceCMYK, MixingHints with PrintingOrder
 17  a Separation square (Spot1), then a DeviceGray square

solid-a.pdf: page 0 Spot1 solidity 0.5, page 1 Spot1 0.55 (other spaces). solid-b.pdf: 0.5,
then 0.65. solid-c.pdf: page 0 [Spot2 Spot3] with Spot2 0.3 and Default 0.8, page 1 [Spot3]
with Spot3 0.2.

Printing orders (one square per DeviceN space): po-contra.pdf [Cyan Magenta S] and [S Cyan];
po-chain.pdf [Cyan Magenta], [Magenta Yellow], [Cyan Yellow]; po-incomplete.pdf two squares in
[Cyan S] ordered [Cyan], a third in Indexed over it, a Separation square and a square only
stroked in it; po-intent.pdf an output intent ordering [Black Cyan] and a space [Cyan Black];
po-twice-once.pdf one square in a space ordered [Cyan Cyan Black]; po-twice.pdf two squares in
it.

Spot colours (one square per Separation, CMYK alternates): spot-pantone.pdf PANTONE 185 C
(0 .9 .8 0) and PANTONE 185 C (0 .8 .8 0); spot-cvc.pdf PANTONE 185 C (0 .9 .8 0) and
PANTONE 185 CVC (0 .8 .8 0); spot-values.pdf Red1 .9, Red1 .9005, Red2 .9, Red2 .902 (magenta);
spot-same.pdf Gold and Oro (0 .2 .8 0) and Blue (1 .5 0 0); spot-case.pdf Gold and GOLD;
spot-gold.pdf Gold alone; spot-devicen.pdf DeviceN [SpotX] with Colorants SpotX (0 1 0 0) and a
DeviceN [SpotX] whose Colorants give (1 0 0 0); spot-three.pdf Teal three ways.

Usage: make_devicen_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))))


def profile(pdf, path, n):
    with open(os.path.join(REPO, path), "rb") as f:
        stream = pdf.make_stream(f.read())
    stream.N = n
    return stream


def cmyk_profile(pdf):
    return profile(pdf, "Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc", 4)


def tint(pdf, inputs):
    """A PostScript tint transform from the inputs to a CMYK colour of the first input."""
    pops = " ".join(["pop"] * (inputs - 1))
    code = "{ %s dup dup dup }" % pops
    return pdf.make_stream(code.encode(), FunctionType=4, Domain=Array([0, 1] * inputs),
                           Range=Array([0, 1] * 4))


def separation(pdf, name, cmyk):
    func = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                      C1=Array(cmyk), N=1)
    return Array([Name.Separation, Name("/" + name), Name.DeviceCMYK, func])


def devicen(pdf, names, attributes=None):
    items = [Name.DeviceN, Array([Name("/" + n) for n in names]), Name.DeviceCMYK,
             tint(pdf, len(names))]
    if attributes is not None:
        items.append(attributes)
    return Array(items)


def page_with(pdf, fills, stroke=None, extra=b"", patterns=None):
    """A page whose squares are filled in the spaces, one square each, and (with stroke) the
    last one also stroked in that space."""
    spaces = Dictionary()
    content = b""
    for i, space in enumerate(fills):
        key = "F%d" % i
        spaces[Name("/" + key)] = space
        comps = component_count(space)
        content += b"/%s cs %s scn %d 10 40 40 re f\n" % (
            key.encode(), b" ".join([b"1"] * comps), 10 + 50 * i)
    if stroke is not None:
        spaces.S0 = stroke
        comps = component_count(stroke)
        content = content.replace(b" re f\n", b" re B\n") if fills else content
        content = (b"/S0 CS %s SCN 4 w\n" % b" ".join([b"1"] * comps)) + content
    content += extra
    resources = Dictionary(ColorSpace=spaces)
    if patterns:
        resources.Pattern = patterns
    page = pdf.add_blank_page(page_size=(400, 100))
    page.obj.Resources = resources
    page.obj.Contents = pdf.make_stream(content)
    return page


def component_count(space):
    family = space[0]
    if family == Name.Indexed:
        return 1
    if family == Name.Separation:
        return 1
    if family == Name.DeviceN:
        return len(space[1])
    return 1


def intent(pdf, kind):
    if kind == "cmyk":
        dest = cmyk_profile(pdf)
    else:
        dest = profile(pdf, "Resources/ICC/AdobeRGB1998.icc", 3)
    return pdf.make_indirect(Dictionary(
        Type=Name.OutputIntent, S=Name.GTS_PDFX, OutputConditionIdentifier=String("Custom"),
        DestOutputProfile=dest))


def write_devicen_pages(kind):
    pdf = pikepdf.new()
    if kind == "cmyk":
        pdf.Root.OutputIntents = Array([intent(pdf, "cmyk")])
    elif kind == "rgb":
        pdf.Root.OutputIntents = Array([intent(pdf, "rgb")])
    elif kind == "two":
        pdf.Root.OutputIntents = Array([intent(pdf, "cmyk"), intent(pdf, "rgb")])

    def proc(space, components=None):
        d = Dictionary(ColorSpace=space)
        if components is not None:
            d.Components = Array([Name("/" + c) for c in components])
        return d

    cmyk4 = ["Cyan", "Magenta", "Yellow", "Black"]
    page_with(pdf, [devicen(pdf, ["Spot1", "Cyan"])])
    page_with(pdf, [devicen(pdf, ["Cyan", "Magenta", "Yellow"], Dictionary(
        Process=proc(Name.DeviceCMYK, ["Cyan", "Magenta"])))])
    page_with(pdf, [devicen(pdf, ["None", "Spot2"], Dictionary(
        Colorants=Dictionary(Spot2=separation(pdf, "Spot2", [0, 1, 0, 0]))))])
    page_with(pdf, [devicen(pdf, ["SpotA"])], stroke=devicen(pdf, ["SpotB"]))
    page_with(pdf, [devicen(pdf, ["Cyan", "Spot1"], Dictionary(
        Subtype=Name.NChannel, Colorants=Dictionary(Spot1=separation(pdf, "Spot1", [0, 1, 0, 0]))
    ))])
    page_with(pdf, [devicen(pdf, ["Cyan"], Dictionary(Process=proc(Name.DeviceRGB)))])
    # The fuzzing seed keeps the ICCBased process space without the profile's bytes.
    icc = pdf.make_stream(b"not a profile", N=4) if kind == "seed" else cmyk_profile(pdf)
    page_with(pdf, [devicen(pdf, ["Cyan"], Dictionary(
        Process=proc(Array([Name.ICCBased, icc]))))])
    page_with(pdf, [devicen(pdf, ["Cyan"], Dictionary(
        Process=Dictionary(Components=Array([Name.Cyan]))))])
    page_with(pdf, [Array([Name.Indexed, devicen(pdf, ["Spot1", "Cyan"]), 1,
                           String(b"\x00\x00\xff\xff")])])
    shading = Dictionary(ShadingType=2, ColorSpace=devicen(pdf, ["Spot1", "Cyan"]),
                         Coords=Array([0, 0, 100, 0]),
                         Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                             C0=Array([0, 0]), C1=Array([1, 1]), N=1))
    pattern = Dictionary(PatternType=2, Shading=shading)
    page_with(pdf, [], extra=b"/Pattern cs /P0 scn 10 10 40 40 re f\n",
              patterns=Dictionary(P0=pattern))
    for components in (cmyk4, ["Cyan", "None", "Yellow", "Black"],
                       ["Magenta", "Cyan", "Yellow", "Black"], None):
        page_with(pdf, [devicen(pdf, cmyk4, Dictionary(
            Subtype=Name.NChannel, Process=proc(Name.DeviceCMYK, components)))])
    page_with(pdf, [devicen(pdf, ["Spot1"], Dictionary(
        Process=proc(Name.DeviceCMYK),
        MixingHints=Dictionary(Solidities=Dictionary(Spot1=0.5))))])
    page_with(pdf, [devicen(pdf, ["Spot1"], Dictionary(
        Process=proc(Name.DeviceCMYK),
        MixingHints=Dictionary(Solidities=Dictionary(Spot1=0.5),
                               DotGain=Dictionary(Spot1=Dictionary(
                                   FunctionType=2, Domain=Array([0, 1]), C0=Array([0]),
                                   C1=Array([1]), N=1)))))])
    page_with(pdf, [devicen(pdf, ["Spot1"], Dictionary(
        Subtype=Name.NChannel,
        Colorants=Dictionary(Spot1=separation(pdf, "Spot1", [0, 1, 0, 0])),
        Process=proc(Name.DeviceCMYK),
        MixingHints=Dictionary(PrintingOrder=Array([Name.Spot1]))))])
    page_with(pdf, [separation(pdf, "Spot1", [0, 1, 0, 0])], extra=b"0.5 g 300 10 40 40 re f\n")
    pdf.save(os.path.join(OUT, "devicen-%s.pdf" % kind))


def solid(pdf, names, solidities):
    return devicen(pdf, names, Dictionary(MixingHints=Dictionary(
        Solidities=Dictionary({"/" + k: v for k, v in solidities.items()}))))


def write_solidities():
    for name, pages in (
            ("solid-a", [(["Spot1"], {"Spot1": 0.5}), (["Spot1", "Cyan"], {"Spot1": 0.55})]),
            ("solid-b", [(["Spot1"], {"Spot1": 0.5}), (["Spot1", "Cyan"], {"Spot1": 0.65})]),
            ("solid-c", [(["Spot2", "Spot3"], {"Spot2": 0.3, "Default": 0.8}),
                         (["Spot3"], {"Spot3": 0.2})])):
        pdf = pikepdf.new()
        for names, solidities in pages:
            page_with(pdf, [solid(pdf, names, solidities)])
        pdf.save(os.path.join(OUT, name + ".pdf"))


def ordered(pdf, names, order):
    return devicen(pdf, names, Dictionary(MixingHints=Dictionary(
        PrintingOrder=Array([Name("/" + n) for n in order]))))


def write_printing_orders():
    pdf = pikepdf.new()
    page_with(pdf, [ordered(pdf, ["Cyan", "Magenta", "S"], ["Cyan", "Magenta", "S"])])
    page_with(pdf, [ordered(pdf, ["S", "Cyan"], ["S", "Cyan"])])
    pdf.save(os.path.join(OUT, "po-contra.pdf"))

    pdf = pikepdf.new()
    for order in (["Cyan", "Magenta"], ["Magenta", "Yellow"], ["Cyan", "Yellow"]):
        page_with(pdf, [ordered(pdf, order, order)])
    pdf.save(os.path.join(OUT, "po-chain.pdf"))

    pdf = pikepdf.new()
    space = pdf.make_indirect(ordered(pdf, ["Cyan", "S"], ["Cyan"]))
    page_with(pdf, [space, space, Array([Name.Indexed, space, 0, String(b"\xff\xff")]),
                    separation(pdf, "S", [0, 1, 0, 0])])
    stroked = pdf.add_blank_page(page_size=(400, 100))
    stroked.obj.Resources = Dictionary(ColorSpace=Dictionary(S0=space))
    stroked.obj.Contents = pdf.make_stream(b"/S0 CS 1 1 SCN 10 10 40 40 re S\n")
    pdf.save(os.path.join(OUT, "po-incomplete.pdf"))

    pdf = pikepdf.new()
    pdf.Root.OutputIntents = Array([pdf.make_indirect(Dictionary(
        Type=Name.OutputIntent, S=Name.GTS_PDFX, OutputConditionIdentifier=String("Custom"),
        MixingHints=Dictionary(PrintingOrder=Array([Name.Black, Name.Cyan]))))])
    page_with(pdf, [ordered(pdf, ["Cyan", "Black"], ["Cyan", "Black"])])
    pdf.save(os.path.join(OUT, "po-intent.pdf"))

    for name, count in (("po-twice-once", 1), ("po-twice", 2)):
        pdf = pikepdf.new()
        space = pdf.make_indirect(ordered(pdf, ["Cyan", "Black"], ["Cyan", "Cyan", "Black"]))
        page_with(pdf, [space] * count)
        pdf.save(os.path.join(OUT, name + ".pdf"))


def write_spots():
    cases = {
        "spot-pantone": [("PANTONE 185 C", [0, .9, .8, 0]), ("PANTONE 185 C", [0, .8, .8, 0])],
        "spot-cvc": [("PANTONE 185 C", [0, .9, .8, 0]), ("PANTONE 185 CVC", [0, .8, .8, 0])],
        "spot-values": [("Red1", [0, .9, 0, 0]), ("Red1", [0, .9005, 0, 0]),
                        ("Red2", [0, .9, 0, 0]), ("Red2", [0, .902, 0, 0])],
        "spot-same": [("Gold", [0, .2, .8, 0]), ("Oro", [0, .2, .8, 0]),
                      ("Blue", [1, .5, 0, 0])],
        "spot-case": [("Gold", [0, .2, .8, 0]), ("GOLD", [0, .2, .8, 0])],
        "spot-gold": [("Gold", [0, .2, .8, 0])],
        "spot-three": [("Teal", [1, 0, .5, 0]), ("Teal", [1, 0, .4, 0]),
                       ("Teal", [1, 0, .3, 0])],
    }
    for name, spots in cases.items():
        pdf = pikepdf.new()
        for spot, cmyk in spots:
            page_with(pdf, [separation(pdf, spot, cmyk)])
        pdf.save(os.path.join(OUT, name + ".pdf"))
    pdf = pikepdf.new()
    for cmyk in ([0, 1, 0, 0], [1, 0, 0, 0]):
        page_with(pdf, [devicen(pdf, ["SpotX"], Dictionary(
            Colorants=Dictionary(SpotX=separation(pdf, "SpotX", cmyk))))])
    pdf.save(os.path.join(OUT, "spot-devicen.pdf"))


for kind in ("cmyk", "rgb", "none", "two", "seed"):
    write_devicen_pages(kind)
write_solidities()
write_printing_orders()
write_spots()
