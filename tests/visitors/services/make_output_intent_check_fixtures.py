#!/usr/bin/python3
"""Writes the output-intent check fixtures into the folder given, each written by pikepdf and
checked with qpdf --check. The folder already holds two profiles Little CMS wrote for the test:
cmyk-v4-printer.icc (output class, CMYK, version 4) and rgb-printer.icc (output class,
RGB, version 2, with A2B1). Other profiles: the resource folder's ISOcoated_v2_eci
(output class, CMYK, version 2, with A2B1) and icc-profiles-free's sRGB (display class, RGB,
version 2).

Unless said otherwise a file has one page filling a square in DeviceCMYK, and an output intent
is a GTS_PDFX one; "FOGRA39/ICC" is OutputConditionIdentifier FOGRA39 with the ICC registry name.

x-cmyk.pdf          FOGRA39/ICC, DestOutputProfile ISOcoated
none.pdf            no output intent; the page fills in DeviceRGB
icc-only.pdf        no output intent; the page fills in an ICCBased space (sRGB)
annotation-rgb.pdf  as icc-only.pdf, with a Square annotation /C [1 0 0] (no appearance)
two-pdfx.pdf        two FOGRA39/ICC intents with ISOcoated
no-identifier.pdf   RegistryName only, ISOcoated
custom.pdf          identifier Custom, no registry name, no profile
custom-icc.pdf      identifier Custom, the ICC registry name, ISOcoated
registry-slash.pdf  FOGRA39 with the ICC registry name followed by a slash, ISOcoated
fogra-no-profile.pdf  FOGRA39/ICC without profile
lab-no-profile.pdf  FOGRA39/ICC without profile; the page fills in a Lab space
v4-profile.pdf      FOGRA39/ICC, cmyk-v4-printer.icc
srgb-profile.pdf    identifier "sRGB IEC61966-2.1" with the ICC registry name, sRGB
rgb-printer.pdf     FOGRA39/ICC, rgb-printer.icc
profile-and-ref.pdf FOGRA39/ICC, ISOcoated and a well-formed DestOutputProfileRef
bad-ref.pdf         FOGRA39/ICC, a DestOutputProfileRef without CheckSum
ref-only.pdf        FOGRA39/ICC, a well-formed DestOutputProfileRef only (ProfileCS CMYK)
pdfa-two-profiles.pdf  FOGRA39/ICC with ISOcoated, then GTS_PDFA1 "sRGB IEC61966-2.1" with sRGB
pdfa-rgb.pdf        GTS_PDFA1 "sRGB IEC61966-2.1" with sRGB; the page fills in DeviceRGB
page-intent.pdf     FOGRA39/ICC with ISOcoated in the catalog; page 1 has its own GTS_PDFX
                    "sRGB IEC61966-2.1" intent with sRGB, page 2 none
"""
import os
import subprocess
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream, String

folder = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
resources = os.path.join(here, "..", "..", "..", "Resources", "ICC")
ICC = "http://www.color.org"


def read(path):
    with open(path, "rb") as f:
        return f.read()


ISOCOATED = read(os.path.join(resources, "WAN-IFRA", "ISOcoated_v2_eci.icc"))
SRGB = read("/usr/share/color/icc/sRGB.icc")
CMYK_V4 = read(os.path.join(folder, "cmyk-v4-printer.icc"))
RGB_PRINTER = read(os.path.join(folder, "rgb-printer.icc"))


def profile(pdf, data, n):
    return pdf.make_indirect(Stream(pdf, data, N=n))


def intent(pdf, subtype="GTS_PDFX", identifier="FOGRA39", registry=ICC, data=None, n=4,
           **extra):
    entries = dict(Type=Name.OutputIntent, S=Name("/" + subtype))
    if identifier is not None:
        entries["OutputConditionIdentifier"] = identifier
    if registry is not None:
        entries["RegistryName"] = registry
    if data is not None:
        entries["DestOutputProfile"] = profile(pdf, data, n)
    entries.update(extra)
    return pdf.make_indirect(Dictionary(**entries))


def reference(pdf, checksum=True):
    entries = dict(ProfileName="ISO Coated v2 (ECI)", ProfileCS="CMYK",
                   ICCVersion=String(b"\x02\x10\x00\x00"),
                   URLs=Array([Dictionary(FS=Name.URL, F="http://www.example.com/isocoated.icc")]))
    if checksum:
        entries["CheckSum"] = String(b"0123456789abcdef")
    return Dictionary(**entries)


def document(name, intents, content=b"0 0 0 1 k 0 0 50 50 re f", resources=None, pages=1,
             page_intents=None, annotations=None):
    pdf = pikepdf.new()
    for i in range(pages):
        page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 100, 100]),
                          Resources=resources(pdf) if resources else Dictionary(),
                          Contents=Stream(pdf, content))
        if page_intents and i == 0:
            page.OutputIntents = Array(page_intents(pdf))
        if annotations:
            page.Annots = Array(annotations(pdf))
        pdf.pages.append(pikepdf.Page(page))
    made = intents(pdf)
    if made:
        pdf.Root.OutputIntents = Array(made)
    path = os.path.join(folder, name)
    pdf.save(path)
    subprocess.run(["qpdf", "--check", path], check=True, stdout=subprocess.DEVNULL)


def icc_resources(pdf):
    space = pdf.make_indirect(Array([Name.ICCBased, profile(pdf, SRGB, 3)]))
    return Dictionary(ColorSpace=Dictionary(CS0=space))


def lab_resources(pdf):
    return Dictionary(ColorSpace=Dictionary(
        CS0=Array([Name.Lab, Dictionary(WhitePoint=Array([0.9642, 1, 0.8249]))])))


ICC_FILL = b"/CS0 cs 0.5 0.5 0.5 sc 0 0 50 50 re f"
LAB_FILL = b"/CS0 cs 50 10 10 sc 0 0 50 50 re f"

document("x-cmyk.pdf", lambda p: [intent(p, data=ISOCOATED)])
document("none.pdf", lambda p: [], content=b"1 0 0 rg 0 0 50 50 re f")
document("icc-only.pdf", lambda p: [], content=ICC_FILL, resources=icc_resources)
document("annotation-rgb.pdf", lambda p: [], content=ICC_FILL, resources=icc_resources,
         annotations=lambda p: [p.make_indirect(Dictionary(
             Type=Name.Annot, Subtype=Name.Square, Rect=Array([10, 10, 40, 40]),
             C=Array([1, 0, 0])))])
document("two-pdfx.pdf", lambda p: [intent(p, data=ISOCOATED), intent(p, data=ISOCOATED)])
document("no-identifier.pdf", lambda p: [intent(p, identifier=None, data=ISOCOATED)])
document("custom.pdf", lambda p: [intent(p, identifier="Custom", registry=None)])
document("custom-icc.pdf", lambda p: [intent(p, identifier="Custom", data=ISOCOATED)])
document("registry-slash.pdf", lambda p: [intent(p, registry=ICC + "/", data=ISOCOATED)])
document("fogra-no-profile.pdf", lambda p: [intent(p)])
document("lab-no-profile.pdf", lambda p: [intent(p)], content=LAB_FILL, resources=lab_resources)
document("v4-profile.pdf", lambda p: [intent(p, data=CMYK_V4)])
document("srgb-profile.pdf", lambda p: [intent(p, identifier="sRGB IEC61966-2.1", data=SRGB,
                                               n=3)])
document("rgb-printer.pdf", lambda p: [intent(p, data=RGB_PRINTER, n=3)])
document("profile-and-ref.pdf", lambda p: [intent(p, data=ISOCOATED,
                                                  DestOutputProfileRef=reference(p))])
document("bad-ref.pdf", lambda p: [intent(p, DestOutputProfileRef=reference(p, False))])
document("ref-only.pdf", lambda p: [intent(p, DestOutputProfileRef=reference(p))])
document("pdfa-two-profiles.pdf", lambda p: [
    intent(p, data=ISOCOATED),
    intent(p, subtype="GTS_PDFA1", identifier="sRGB IEC61966-2.1", data=SRGB, n=3)])
document("pdfa-rgb.pdf", lambda p: [
    intent(p, subtype="GTS_PDFA1", identifier="sRGB IEC61966-2.1", data=SRGB, n=3)],
    content=b"1 0 0 rg 0 0 50 50 re f")
document("page-intent.pdf", lambda p: [intent(p, data=ISOCOATED)], pages=2,
         page_intents=lambda p: [intent(p, identifier="sRGB IEC61966-2.1", data=SRGB, n=3)])
