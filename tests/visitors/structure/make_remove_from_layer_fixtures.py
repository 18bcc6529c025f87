"""Writes the fixtures of the removal from layers with pikepdf into the folder given as argument.

hidden.pdf     layer "A" switched off in /D, layer "B" on. Drawn in A: a blue square in an "OC"
               sequence, an empty "OC" sequence, an image XObject with /OC, a form XObject with
               /OC holding a square, and a Square annotation with /OC. Two squares share one
               membership dictionary /OCGs [A B] /P /AllOn; a green square is in B alone.
hidden-on.pdf  the same file with A switched on: how hidden.pdf looks once nothing is in A.
plain.pdf      hidden.pdf without its annotation; plain-on.pdf the same with A switched on.
partial.pdf    layers "A" and "B", both on. Objects to remove are wrapped in a "Sel" sequence:
               two squares sharing the membership dictionary M1 (/OCGs [A B] /P /AllOn), a
               square under M2 (/VE [/Not A]) and an empty "OC" sequence in A; a third square
               under M1 stays unselected. An unselected form with /OC A holds a selected and an
               unselected square.

"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream, String

folder = sys.argv[1]


def layers(pdf, names, off):
    groups = {n: pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(n))) for n in names}
    config = Dictionary(Order=Array([groups[n] for n in names]))
    if off:
        config.OFF = Array([groups[n] for n in off])
    pdf.Root.OCProperties = Dictionary(OCGs=Array([groups[n] for n in names]), D=config)
    return groups


def square_form(pdf, content, oc=None):
    form = Stream(pdf, content)
    form.Type = Name.XObject
    form.Subtype = Name.Form
    form.BBox = Array([0, 0, 200, 100])
    if oc is not None:
        form.OC = oc
    return pdf.make_indirect(form)


def hidden(on, annotated=True):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    page = pdf.pages[0]
    groups = layers(pdf, ["A", "B"], [] if on else ["A"])
    member = pdf.make_indirect(
        Dictionary(Type=Name.OCMD, OCGs=Array([groups["A"], groups["B"]]), P=Name.AllOn)
    )
    image = Stream(pdf, b"\x40")
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 1
    image.Height = 1
    image.ColorSpace = Name.DeviceGray
    image.BitsPerComponent = 8
    image.OC = groups["A"]
    form = square_form(pdf, b"1 0 1 rg 130 60 20 20 re f", groups["A"])
    appearance = square_form(pdf, b"1 1 0 rg 0 0 20 20 re f")
    appearance.BBox = Array([0, 0, 20, 20])
    annotation = pdf.make_indirect(
        Dictionary(
            Type=Name.Annot,
            Subtype=Name.Square,
            Rect=Array([170, 60, 190, 80]),
            F=4,
            OC=groups["A"],
            AP=Dictionary(N=appearance),
        )
    )
    if annotated:
        page.obj.Annots = Array([annotation])
    page.obj.Resources = Dictionary(
        Properties=Dictionary(A=groups["A"], B=groups["B"], M=member),
        XObject=Dictionary(Im1=pdf.make_indirect(image), Fm1=form),
    )
    page.obj.Contents = pdf.make_stream(
        b"/OC /A BDC 0 0 1 rg 10 10 20 20 re f EMC\n"
        b"/OC /A BDC EMC\n"
        b"q 20 0 0 20 40 10 cm /Im1 Do Q\n"
        b"/OC /M BDC 1 0 0 rg 70 10 20 20 re f EMC\n"
        b"/OC /M BDC 1 0 0 rg 100 10 20 20 re f EMC\n"
        b"/OC /B BDC 0 1 0 rg 130 10 20 20 re f EMC\n"
        b"/Fm1 Do\n"
    )
    return pdf


hidden(False).save(folder + "/hidden.pdf")
hidden(True).save(folder + "/hidden-on.pdf")
hidden(False, False).save(folder + "/plain.pdf")
hidden(True, False).save(folder + "/plain-on.pdf")

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 100))
page = pdf.pages[0]
groups = layers(pdf, ["A", "B"], [])
m1 = pdf.make_indirect(
    Dictionary(Type=Name.OCMD, OCGs=Array([groups["A"], groups["B"]]), P=Name.AllOn)
)
m2 = pdf.make_indirect(Dictionary(Type=Name.OCMD, VE=Array([Name.Not, groups["A"]])))
form = square_form(
    pdf, b"/Sel BMC 0 0 1 rg 10 60 10 10 re f EMC\n1 0 0 rg 30 60 10 10 re f\n", groups["A"]
)
page.obj.Resources = Dictionary(
    Properties=Dictionary(A=groups["A"], M1=m1, M2=m2), XObject=Dictionary(Fm1=form)
)
page.obj.Contents = pdf.make_stream(
    b"/Sel BMC /OC /M1 BDC 10 10 10 10 re f EMC EMC\n"
    b"/Sel BMC /OC /M1 BDC 30 10 10 10 re f EMC EMC\n"
    b"/OC /M1 BDC 50 10 10 10 re f EMC\n"
    b"/Sel BMC /OC /M2 BDC 70 10 10 10 re f EMC EMC\n"
    b"/Sel BMC /OC /A BDC EMC EMC\n"
    b"/Fm1 Do\n"
)
pdf.save(folder + "/partial.pdf")
