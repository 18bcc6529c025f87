#!/usr/bin/env python3
"""Writes the seed corpus of the ObjectColourConversion fuzz target into
fuzz/corpus/ObjectColourConversion/, with pikepdf (run it with the system's /usr/bin/python3).

Seeds: catalog and page output intents of every kind (PDF/X with an embedded profile, with a
profile reference, two PDF/X ones, PDF/A with an embedded profile, mistyped entries), pages
whose resources hold every colour-space family (ICCBased over a good and a broken profile,
CalGray, CalRGB, Lab, Separation, DeviceN with Colorants, Process and MixingHints, Indexed, a
shading pattern) and hostile spaces (a Separation that is its own alternate, a DeviceN whose
tint transform is missing, an ICCBased space whose element 1 is no stream). Each file ends in
bytes after %%EOF that the target takes as its colour value.
"""
import os

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream, String

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "ObjectColourConversion")
FREE = "/usr/share/color/icc"
ICC = "http://www.color.org"


def read(name):
    with open(os.path.join(FREE, name), "rb") as f:
        return f.read()


GRAY = read("Gray.icc")
RGB = read("compatibleWithAdobeRGB1998.icc")


def exponential(c0, c1):
    return Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array(c0), C1=Array(c1), N=1)


def names(*items):
    return Array([Name("/" + n) for n in items])


def new_page(pdf, spaces=None, content=b"0 0 0 1 k 0 0 10 10 re f", **extra):
    resources = Dictionary()
    if spaces is not None:
        resources.ColorSpace = spaces
    pdf.pages.append(pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 50, 50]),
                                             Resources=resources,
                                             Contents=Stream(pdf, content), **extra)))


def intent(pdf, subtype="GTS_PDFX", identifier="FOGRA39", data=None, n=1, **extra):
    entries = dict(Type=Name.OutputIntent, S=Name("/" + subtype), RegistryName=ICC)
    if identifier is not None:
        entries["OutputConditionIdentifier"] = identifier
    if data is not None:
        entries["DestOutputProfile"] = pdf.make_indirect(Stream(pdf, data, N=n))
    entries.update(extra)
    return pdf.make_indirect(Dictionary(**entries))


def reference(complete=True):
    entries = dict(ProfileName="Gray", ProfileCS="GRAY", ICCVersion=String(b"\x02\x10\x00\x00"),
                   URLs=Array([Dictionary(FS=Name.URL, F="http://www.example.com/gray.icc")]))
    if complete:
        entries["CheckSum"] = String(b"0123456789abcdef")
    return Dictionary(**entries)


def spaces(pdf):
    separation = pdf.make_indirect(Array([Name.Separation, Name.Orange, Name.DeviceCMYK,
                                          exponential([0, 0, 0, 0], [0, 0.6, 1, 0])]))
    tint = pdf.make_indirect(Stream(pdf, b"{ 3 1 roll exch 0.5 mul exch 0 }", FunctionType=4,
                                    Domain=Array([0, 1] * 3), Range=Array([0, 1] * 4)))
    devicen = Array([
        Name.DeviceN, names("Orange", "Green", "Cyan"), Name.DeviceCMYK, tint,
        Dictionary(Subtype=Name.NChannel, Colorants=Dictionary(Orange=separation),
                   Process=Dictionary(ColorSpace=Name.DeviceCMYK,
                                      Components=names("Cyan", "Magenta", "Yellow", "Black")),
                   MixingHints=Dictionary(PrintingOrder=names("Green", "Orange"),
                                          Solidities=Dictionary(Default=1, Orange=0.5),
                                          DotGain=Dictionary(Orange=exponential([0], [1]))))])
    return Dictionary(
        ICC=Array([Name.ICCBased, pdf.make_indirect(Stream(pdf, GRAY, N=1))]),
        BROKEN=Array([Name.ICCBased, pdf.make_indirect(Stream(pdf, b"no profile", N=3))]),
        CALGRAY=Array([Name.CalGray, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]), Gamma=2.2)]),
        CALRGB=Array([Name.CalRGB, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]),
                                              Gamma=Array([1.8, 1.8, 1.8]))]),
        LAB=Array([Name.Lab, Dictionary(WhitePoint=Array([0.9642, 1, 0.8249]),
                                        Range=Array([-50, 50, -50, 50]))]),
        SEP=separation,
        DN=devicen,
        IDX=Array([Name.Indexed, Name.DeviceRGB, 1, String(b"\x00\x00\x00\xff\x80\x00")]),
        PAT=Array([Name.Pattern, Name.DeviceCMYK]),
    )


def hostile_spaces(pdf):
    looping = pdf.make_indirect(Array([Name.Separation, Name.Spot]))
    looping.append(looping)
    looping.append(exponential([0], [1]))
    return Dictionary(
        LOOP=looping,
        NOTINT=Array([Name.DeviceN, names("A", "B"), Name.DeviceRGB]),
        NOSTREAM=Array([Name.ICCBased, Dictionary(N=3)]),
        BADCOLORANTS=Array([Name.DeviceN, names("A"), Name.DeviceGray,
                            exponential([1], [0]), Dictionary(Colorants=Array([1, 2]))]),
    )


def save(pdf, name, value):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name)
    pdf.save(path)
    with open(path, "ab") as f:
        f.write(value)


pdf = pikepdf.new()
new_page(pdf, spaces(pdf), OutputIntents=Array([intent(pdf, data=RGB, n=3)]))
pdf.Root.OutputIntents = Array([intent(pdf, data=GRAY)])
save(pdf, "spaces-and-intents.pdf", b"\x10\x80\xff\x00\x40\xc0\x20\xe0")

pdf = pikepdf.new()
new_page(pdf, hostile_spaces(pdf))
pdf.Root.OutputIntents = Array([intent(pdf), intent(pdf, identifier="Custom", data=GRAY)])
save(pdf, "hostile-spaces-two-intents.pdf", b"\xff\xff\xff\xff\xff\xff\xff\xff")

pdf = pikepdf.new()
new_page(pdf, content=b"1 0 0 rg 0 0 10 10 re f")
pdf.Root.OutputIntents = Array([
    intent(pdf, DestOutputProfileRef=reference()),
    intent(pdf, subtype="GTS_PDFA1", identifier="sRGB", data=RGB, n=3),
    intent(pdf, subtype="GTS_PDFA1", identifier="Gray", data=GRAY)])
save(pdf, "references-and-pdfa.pdf", b"\x00\x00\x00\x00\x00\x00\x00\x00")

pdf = pikepdf.new()
new_page(pdf, spaces(pdf))
pdf.Root.OutputIntents = Array([
    intent(pdf, identifier=None, DestOutputProfileRef=reference(False)),
    Dictionary(S=Name.GTS_PDFX, DestOutputProfile=5, OutputConditionIdentifier=7),
    42])
save(pdf, "mistyped-intents.pdf", b"\x80\x80\x80\x80\x80\x80\x80\x80")
