#!/usr/bin/python3
"""Writes the optional-content membership fixtures into the folder given, by pikepdf.

layers.pdf  layers A, B and C (B off by default) and a membership dictionary over A and B
            (/P /AllOn). Page 1 paints paths outside and inside "OC" sequences (nested, and a
            /Span sequence that is not optional content), the form Fm1 (/OC B) inside the A
            sequence, whose own content paints in a C sequence and the image Im1, the image Im1
            (/OC C), an empty "OC" sequence (B), an "OC" point (A), the form Fm2 whose /OC is a
            name, and a Square annotation (/OC C) whose appearance paints once plainly and once
            in an A sequence.
plain.pdf   the same page content without /OCProperties.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream, String

folder = sys.argv[1]

PAGE = b"""0 0 10 10 re f
/OC /oc1 BDC
0 0 10 10 re f
/OC /md1 BDC 0 0 5 5 re f EMC
/Span << /ActualText (x) >> BDC 0 0 5 5 re f EMC
/Fm1 Do
EMC
/Im1 Do
/OC /oc2 BDC EMC
/OC /oc1 DP
/Fm2 Do
"""
FORM1 = b"/OC /oc3 BDC 0 0 1 1 re f EMC /Im1 Do\n"
FORM2 = b"0 0 2 2 re f\n"
APPEARANCE = b"0 0 5 5 re f /OC /oc1 BDC 0 0 2 2 re f EMC\n"


def write(name, with_layers):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    page = pdf.pages[0]
    groups = {}
    for layer in ("A", "B", "C"):
        groups[layer] = pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(layer)))
    member = pdf.make_indirect(
        Dictionary(Type=Name.OCMD, OCGs=Array([groups["A"], groups["B"]]), P=Name.AllOn))
    if with_layers:
        pdf.Root.OCProperties = Dictionary(
            OCGs=Array([groups["A"], groups["B"], groups["C"]]),
            D=Dictionary(Order=Array([groups["A"], groups["B"], groups["C"]]),
                         OFF=Array([groups["B"]])))
    image = Stream(pdf, b"\x80")
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 1
    image.Height = 1
    image.ColorSpace = Name.DeviceGray
    image.BitsPerComponent = 8
    image.OC = groups["C"]
    image = pdf.make_indirect(image)

    def form(content, resources, oc):
        f = Stream(pdf, content)
        f.Type = Name.XObject
        f.Subtype = Name.Form
        f.BBox = Array([0, 0, 10, 10])
        f.Resources = resources
        if oc is not None:
            f.OC = oc
        return pdf.make_indirect(f)

    form1 = form(FORM1, Dictionary(Properties=Dictionary(oc3=groups["C"]),
                                   XObject=Dictionary(Im1=image)), groups["B"])
    form2 = form(FORM2, Dictionary(), Name.NotALayer)
    page.obj.Resources = Dictionary(
        Properties=Dictionary(oc1=groups["A"], oc2=groups["B"], md1=member),
        XObject=Dictionary(Fm1=form1, Im1=image, Fm2=form2))
    page.obj.Contents = pdf.make_indirect(Stream(pdf, PAGE))
    appearance = form(APPEARANCE, Dictionary(Properties=Dictionary(oc1=groups["A"])), None)
    annotation = pdf.make_indirect(Dictionary(
        Type=Name.Annot, Subtype=Name.Square, Rect=Array([20, 20, 30, 30]), F=4,
        OC=groups["C"], AP=Dictionary(N=appearance)))
    page.obj.Annots = Array([annotation])
    pdf.save(f"{folder}/{name}")


write("layers.pdf", True)
write("plain.pdf", False)
