#!/usr/bin/python3
"""Writes the fixtures of the colorant-space tests into the folder given, written by pikepdf and
checked with qpdf --check. colorants.pdf has one page whose /Resources /ColorSpace holds:

SEP     [/Separation /Orange /DeviceCMYK f]             f: C0 [0 0 0 0] C1 [0 0.6 1 0]
SPOT    [/Separation /Spot /DeviceCMYK f]               f: C1 [0.2 0.4 0 0.1]
DN3     [/DeviceN [/Orange /Green /Cyan] /DeviceCMYK t] t: (o g c) -> (c, o/2, g, 0); attributes
        /Colorants {Orange: SEP, Green: [/Separation /Green /DeviceCMYK C1 [0.8 0 1 0]]} (no
        Cyan), /MixingHints {PrintingOrder [Green Orange Violet], Solidities {Default 1,
        Orange 0.6, Green 0.8, Violet 0.3}, DotGain {Default, Orange, Violet}}
NCH     [/DeviceN [/Orange /Cyan] /DeviceCMYK t] /NChannel without /Colorants, /Process over
        DeviceCMYK with Components [Cyan Magenta Yellow Black]
PROC    [/DeviceN [/Cyan /Spot] /DeviceCMYK t] /NChannel with /Colorants {Cyan, Spot}, the same
        /Process, /MixingHints {PrintingOrder [Cyan Spot], Solidities {Default, Cyan, Spot},
        DotGain {Cyan, Spot}}
PLAIN   [/DeviceN [/Orange /Green] /DeviceCMYK t] without attributes; t: (o g) -> (o, g, 0, 0)
DNCO    [/DeviceN [/Cyan /Orange] /DeviceCMYK t]; t: (c o) -> (c, o, 0, 0)
LABD50  [/Lab << /WhitePoint [0.9642 1 0.8249] >>] (indirect)
SEPA    [/Separation /A LABD50 f]  f: C0 [100 0 0] C1 [60 40 20]
SEPB    [/Separation /B LABD50 f]  f: C0 [100 0 0] C1 [70 -30 10]
DNAB    [/DeviceN [/A /B] LABD50 t]; t: (a b) -> (100 - 40a, 40a, 20b)
ICC4    [/ICCBased <N 4>] with ISOcoated_v2_eci (CMYK) of the resource folder
ICCLAB  [/ICCBased <N 3>] with the resource folder's Lab profile
ICCXYZ4 [/ICCBased <N 4>] and ICCXYZ2 [/ICCBased <N 2>] with the resource folder's XYZ profile
BAD3    [/ICCBased <N 3>] whose data is no profile
BADLAB  [/ICCBased <N 3 /Alternate LABD50>] whose data is no profile
CALRGB  [/CalRGB << /WhitePoint [0.9505 1 1.089] >>]
LOOPSEP [/Separation /Loop LOOPSEP f], its own alternate
LOOPDN  [/DeviceN [/X /Y] LOOPDN t], its own alternate

intent.pdf has one empty page and one GTS_PDFX output intent, "FOGRA39" with the resource
folder's ISOcoated_v2_eci as DestOutputProfile.
"""
import os
import subprocess
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
icc = os.path.join(here, "..", "..", "..", "Resources", "ICC")


def read(name):
    with open(os.path.join(icc, name), "rb") as f:
        return f.read()


pdf = pikepdf.new()


def exponential(c0, c1):
    return Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array(c0), C1=Array(c1), N=1)


def calculator(inputs, outputs, program):
    return pdf.make_indirect(
        Stream(pdf, program.encode("ascii"), FunctionType=4,
               Domain=Array([0, 1] * inputs), Range=Array([0, 1] * outputs)))


def separation(name, alternate, c0, c1):
    return pdf.make_indirect(Array([Name.Separation, Name("/" + name), alternate,
                                    exponential(c0, c1)]))


def names(*items):
    return Array([Name("/" + n) for n in items])


def process():
    return Dictionary(ColorSpace=Name.DeviceCMYK, Components=names("Cyan", "Magenta", "Yellow",
                                                                    "Black"))


def dot_gain():
    return exponential([0], [1])


cmyk = Name.DeviceCMYK
sep = separation("Orange", cmyk, [0, 0, 0, 0], [0, 0.6, 1, 0])
green = separation("Green", cmyk, [0, 0, 0, 0], [0.8, 0, 1, 0])
spot = separation("Spot", cmyk, [0, 0, 0, 0], [0.2, 0.4, 0, 0.1])
cyan = separation("Cyan", cmyk, [0, 0, 0, 0], [1, 0, 0, 0])

dn3 = pdf.make_indirect(Array([
    Name.DeviceN, names("Orange", "Green", "Cyan"), cmyk,
    calculator(3, 4, "{ 3 1 roll exch 0.5 mul exch 0 }"),
    Dictionary(
        Colorants=Dictionary(Orange=sep, Green=green),
        MixingHints=Dictionary(
            PrintingOrder=names("Green", "Orange", "Violet"),
            Solidities=Dictionary(Default=1, Orange=0.6, Green=0.8, Violet=0.3),
            DotGain=Dictionary(Default=dot_gain(), Orange=dot_gain(), Violet=dot_gain()))),
]))
nch = pdf.make_indirect(Array([
    Name.DeviceN, names("Orange", "Cyan"), cmyk, calculator(2, 4, "{ exch 0 0 }"),
    Dictionary(Subtype=Name.NChannel, Process=process()),
]))
proc = pdf.make_indirect(Array([
    Name.DeviceN, names("Cyan", "Spot"), cmyk, calculator(2, 4, "{ 0 0 }"),
    Dictionary(
        Subtype=Name.NChannel, Colorants=Dictionary(Cyan=cyan, Spot=spot), Process=process(),
        MixingHints=Dictionary(
            PrintingOrder=names("Cyan", "Spot"),
            Solidities=Dictionary(Default=1, Cyan=1, Spot=0.5),
            DotGain=Dictionary(Cyan=dot_gain(), Spot=dot_gain()))),
]))
plain = pdf.make_indirect(Array([Name.DeviceN, names("Orange", "Green"), cmyk,
                                 calculator(2, 4, "{ 0 0 }")]))
dnco = pdf.make_indirect(Array([Name.DeviceN, names("Cyan", "Orange"), cmyk,
                                calculator(2, 4, "{ 0 0 }")]))

lab = pdf.make_indirect(Array([Name.Lab, Dictionary(WhitePoint=Array([0.9642, 1, 0.8249]))]))
sepa = separation("A", lab, [100, 0, 0], [60, 40, 20])
sepb = separation("B", lab, [100, 0, 0], [70, -30, 10])
dnab_tint = pdf.make_indirect(Stream(
    pdf, b"{ exch dup -40 mul 100 add exch 40 mul 3 -1 roll 20 mul }", FunctionType=4,
    Domain=Array([0, 1, 0, 1]), Range=Array([0, 100, -128, 127, -128, 127])))
dnab = pdf.make_indirect(Array([Name.DeviceN, names("A", "B"), lab, dnab_tint]))


def icc_space(data, n, **extra):
    return pdf.make_indirect(Array([Name.ICCBased, pdf.make_indirect(Stream(pdf, data, N=n,
                                                                            **extra))]))


loop_sep = pdf.make_indirect(Array([Name.Separation, Name("/Loop")]))
loop_sep.append(loop_sep)
loop_sep.append(exponential([0], [1]))
loop_dn = pdf.make_indirect(Array([Name.DeviceN, names("X", "Y")]))
loop_dn.append(loop_dn)
loop_dn.append(calculator(2, 2, "{ }"))

spaces = Dictionary(
    LOOPSEP=loop_sep, LOOPDN=loop_dn,
    SEP=sep, SPOT=spot, DN3=dn3, NCH=nch, PROC=proc, PLAIN=plain, DNCO=dnco, LABD50=lab,
    SEPA=sepa, SEPB=sepb, DNAB=dnab,
    ICC4=icc_space(read("WAN-IFRA/ISOcoated_v2_eci.icc"), 4),
    ICCLAB=icc_space(read("Generic Ostrivo Lab.icm"), 3),
    ICCXYZ4=icc_space(read("Ostrivo XYZ Profile.icc"), 4),
    ICCXYZ2=icc_space(read("Ostrivo XYZ Profile.icc"), 2),
    BAD3=icc_space(b"no profile at all", 3),
    BADLAB=icc_space(b"no profile at all", 3, Alternate=lab),
    CALRGB=pdf.make_indirect(Array([Name.CalRGB,
                                    Dictionary(WhitePoint=Array([0.9505, 1, 1.089]))])),
)
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 100, 100]),
                  Resources=Dictionary(ColorSpace=spaces),
                  Contents=Stream(pdf, b"0 0 0 rg 0 0 10 10 re f"))
pdf.pages.append(pikepdf.Page(page))
path = os.path.join(folder, "colorants.pdf")
pdf.save(path)
subprocess.run(["qpdf", "--check", path], check=True, stdout=subprocess.DEVNULL)

intent = pikepdf.new()
intent.pages.append(pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 100, 100]),
                                            Resources=Dictionary(),
                                            Contents=Stream(intent, b""))))
intent.Root.OutputIntents = Array([intent.make_indirect(Dictionary(
    Type=Name.OutputIntent, S=Name.GTS_PDFX, OutputConditionIdentifier="FOGRA39",
    RegistryName="http://www.color.org",
    DestOutputProfile=intent.make_indirect(Stream(intent, read("WAN-IFRA/ISOcoated_v2_eci.icc"),
                                                  N=4))))])
path = os.path.join(folder, "intent.pdf")
intent.save(path)
subprocess.run(["qpdf", "--check", path], check=True, stdout=subprocess.DEVNULL)
