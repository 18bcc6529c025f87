#!/usr/bin/python3
"""Writes the fixtures of the ink, layer, output-intent and page-box inventory tests into the
folder given (argument 1) with pikepdf, a writer other than ours.

intents.pdf      two catalog intents (a complete one with an embedded ISO Coated v2 profile, one
                 without /S and /OutputConditionIdentifier) and, on page 1, a null entry then an
                 intent referring to its profile by name and URLs; page 2 has none
intent_min.pdf   one catalog intent with only /S and /OutputConditionIdentifier, and one whose
                 /DestOutputProfile holds no usable profile
no_intents.pdf   a page and nothing else
boxes.pdf        /Rotate 90 and the media box on the page tree node; page 1 inherits both and has a
                 crop box, page 2 has every box, /Rotate 270 and /UserUnit 2.5
layers.pdf       three listed layers in a labelled, repeated default order, /BaseState /Unchanged,
                 /Locked, /AS for View and Export, usages and processing steps; page content
                 marked with layer A
no_layers.pdf    /OCProperties with an empty /OCGs
ink_*.pdf        200 x 100 point pages: blank, full cyan, half cyan, a quarter of magenta; a two-page
                 file with magenta on page 1 and a spot ink on page 2; a page 200 points wide and
                 1e28 high

Usage: make_press_inventory_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))))


def save(pdf, name):
    pdf.save(os.path.join(OUT, name))


def intent(**entries):
    entries.setdefault("Type", Name.OutputIntent)
    return Dictionary(**entries)


def profile_stream(pdf):
    with open(os.path.join(REPO, "Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc"), "rb") as f:
        stream = pdf.make_stream(f.read())
    stream.N = 4
    return stream


def write_intents():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    pdf.add_blank_page(page_size=(200, 100))
    complete = intent(S=Name.GTS_PDFX, OutputCondition=String("Offset, coated"),
                      OutputConditionIdentifier=String("FOGRA39"),
                      RegistryName=String("http://www.color.org"), Info=String("Sheet-fed"),
                      DestOutputProfile=profile_stream(pdf))
    bare = intent(Info=String("Only information"))
    pdf.Root.OutputIntents = Array([pdf.make_indirect(complete), pdf.make_indirect(bare)])
    reference = Dictionary(ProfileName=String("Coated FOGRA39"), URLs=Array([
        Dictionary(FS=Name.URL, F=String("http://example.com/a.icc")),
        Dictionary(FS=Name.File, F=String("local.icc")),
        Dictionary(FS=Name.URL, F=String("http://example.com/b.icc")),
    ]))
    by_reference = intent(S=Name.GTS_PDFX, OutputConditionIdentifier=String("Custom"),
                          DestOutputProfileRef=reference)
    pdf.pages[0].obj.OutputIntents = Array([None, pdf.make_indirect(by_reference)])
    save(pdf, "intents.pdf")

    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    broken = pdf.make_stream(b"this is no ICC profile at all")
    broken.N = 4
    pdf.Root.OutputIntents = Array([
        pdf.make_indirect(intent(S=Name.GTS_PDFA1, OutputConditionIdentifier=String("sRGB"))),
        pdf.make_indirect(intent(S=Name.GTS_PDFX, OutputConditionIdentifier=String("Broken"),
                                 DestOutputProfile=broken)),
    ])
    save(pdf, "intent_min.pdf")

    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    save(pdf, "no_intents.pdf")


def write_boxes():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    pdf.add_blank_page(page_size=(200, 100))
    pdf.Root.Pages.Rotate = 90
    pdf.Root.Pages.MediaBox = Array([0, 0, 612, 792])
    first = pdf.pages[0].obj
    del first["/MediaBox"]
    first.CropBox = Array([10, 20, 600, 780])
    second = pdf.pages[1].obj
    second.MediaBox = Array([0, 0, 300, 400])
    second.CropBox = Array([5, 5, 295, 395])
    second.BleedBox = Array([6, 7, 294, 393])
    second.TrimBox = Array([9, 9, 291, 391])
    second.ArtBox = Array([20, 30, 280, 370])
    second.Rotate = 270
    second.UserUnit = 2.5
    save(pdf, "boxes.pdf")


def write_layers():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    a = pdf.make_indirect(Dictionary(
        Type=Name.OCG, Name=String("Layer A"),
        Usage=Dictionary(View=Dictionary(ViewState=Name.ON),
                         Export=Dictionary(ExportState=Name.OFF),
                         Print=Dictionary(PrintState=Name.ON))))
    b = pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String("Layer B"),
                                     Intent=Array([Name.View, Name.Design, Name.Technical])))
    c = pdf.make_indirect(Dictionary(
        Type=Name.OCG, Name=String("Layer C"), Intent=Name.Design,
        GTS_Metadata=Dictionary(GTS_ProcStepsGroup=Name.Structural,
                                GTS_ProcStepsType=Name.Cutting)))
    default = Dictionary(
        BaseState=Name.Unchanged, ON=Array([a]), Locked=Array([b]),
        Order=Array([a, Array([String("Group"), b, c]), c]),
        AS=Array([
            Dictionary(Event=Name.View, Category=Array([Name.View]), OCGs=Array([a, b])),
            Dictionary(Event=Name.Export, Category=Array([Name.Export]), OCGs=Array([a])),
        ]))
    pdf.Root.OCProperties = Dictionary(OCGs=Array([a, b, c]), D=default)
    page = pdf.pages[0].obj
    page.Resources = Dictionary(Properties=Dictionary(oc1=a))
    page.Contents = pdf.make_stream(b"/OC /oc1 BDC 0 0 0 1 k 10 10 50 50 re f EMC")
    save(pdf, "layers.pdf")

    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    pdf.Root.OCProperties = Dictionary(OCGs=Array([]), D=Dictionary(Order=Array([])))
    save(pdf, "no_layers.pdf")


def ink_page(pdf, content, resources=None):
    page = pdf.add_blank_page(page_size=(200, 100))
    page.obj.Contents = pdf.make_stream(content)
    if resources is not None:
        page.obj.Resources = resources


def write_inks():
    for name, content in (("ink_blank.pdf", b"q Q"),
                          ("ink_cyan.pdf", b"1 0 0 0 k 0 0 200 100 re f"),
                          ("ink_half_cyan.pdf", b"0.5 0 0 0 k 0 0 200 100 re f"),
                          ("ink_quarter_magenta.pdf", b"0 1 0 0 k 0 0 100 50 re f")):
        pdf = pikepdf.new()
        ink_page(pdf, content)
        save(pdf, name)

    # A sliver: its thin side rounds up to a pixel at the resolution its area asks for.
    pdf = pikepdf.new()
    ink_page(pdf, b"1 0 0 0 k 0 0 1 1 re f")
    pdf.pages[0].obj.MediaBox = Array([0, 0, 200, 1e28])
    save(pdf, "ink_sliver.pdf")

    pdf = pikepdf.new()
    ink_page(pdf, b"0 1 0 0 k 0 0 100 100 re f")
    tint = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                      C1=Array([0, 0.5, 1, 0]), N=1)
    spot = Array([Name.Separation, Name("/Spot Orange"), Name.DeviceCMYK, tint])
    ink_page(pdf, b"/CS0 cs 1 scn 0 0 50 100 re f",
             Dictionary(ColorSpace=Dictionary(CS0=spot)))
    save(pdf, "ink_spot.pdf")


write_intents()
write_boxes()
write_layers()
write_inks()
