"""Writes the layer-selection fixtures with pikepdf into the folder given as argument.

select.pdf  layers "logo", "Logo 2", "" (an empty name) and "Other"; "Logo 2" never prints
            (/AS Print entry of category Print and PrintState OFF). The page paints a path at x
            10 under /OC logo, one at x 20 under /OC Other, one at x 30 without a layer, the image
            Im1 at x 40 whose /OC is a membership dictionary over "Logo 2" (/P /AnyOn) and a path
            at x 50 under a membership dictionary whose visibility expression alone names
            "Other"; a Square annotation at x 60 carries /OC logo.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream, String

folder = sys.argv[1]

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 100))
page = pdf.pages[0]
names = ["logo", "Logo 2", "", "Other"]
groups = [pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(n))) for n in names]
groups[1].Usage = Dictionary(Print=Dictionary(PrintState=Name.OFF))
print_app = Dictionary(Event=Name.Print, OCGs=Array([groups[1]]), Category=Array([Name.Print]))
pdf.Root.OCProperties = Dictionary(
    OCGs=Array(groups), D=Dictionary(Order=Array(groups), AS=Array([print_app]))
)
image_member = pdf.make_indirect(
    Dictionary(Type=Name.OCMD, OCGs=Array([groups[1]]), P=Name.AnyOn)
)
expression_member = pdf.make_indirect(
    Dictionary(Type=Name.OCMD, VE=Array([Name.Not, Array([Name.And, groups[3]])]))
)
image = Stream(pdf, b"\x80")
image.Type = Name.XObject
image.Subtype = Name.Image
image.Width = 1
image.Height = 1
image.ColorSpace = Name.DeviceGray
image.BitsPerComponent = 8
image.OC = image_member
page.obj.Resources = Dictionary(
    Properties=Dictionary(L0=groups[0], L3=groups[3], VE=expression_member),
    XObject=Dictionary(Im1=pdf.make_indirect(image)),
)
page.obj.Contents = pdf.make_stream(
    b"/OC /L0 BDC 10 10 5 5 re f EMC\n"
    b"/OC /L3 BDC 20 10 5 5 re f EMC\n"
    b"30 10 5 5 re f\n"
    b"q 5 0 0 5 40 10 cm /Im1 Do Q\n"
    b"/OC /VE BDC 50 10 5 5 re f EMC\n"
)
appearance = Stream(pdf, b"0 0 5 5 re f\n")
appearance.Type = Name.XObject
appearance.Subtype = Name.Form
appearance.BBox = Array([0, 0, 5, 5])
page.obj.Annots = Array(
    [
        pdf.make_indirect(
            Dictionary(
                Type=Name.Annot,
                Subtype=Name.Square,
                Rect=Array([60, 10, 65, 15]),
                F=4,
                OC=groups[0],
                AP=Dictionary(N=pdf.make_indirect(appearance)),
            )
        )
    ]
)
pdf.save(folder + "/select.pdf")
