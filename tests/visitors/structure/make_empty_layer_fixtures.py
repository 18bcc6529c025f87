"""Writes the empty-layer fixtures with pikepdf into the folder given as argument.

empty.pdf      layers "Used" (a path under /OC), "Fragment" (only an empty marked-content
               sequence), "Image" (only the /OC of an image XObject), "ViaOCMD" (only through a
               membership dictionary that marks a path), "Unused", "background", "BACK" and
               "Bak" (no content at all). Every layer is listed in the order of /D.

"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream, String

folder = sys.argv[1]

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 100))
page = pdf.pages[0]
names = ["Used", "Fragment", "Image", "ViaOCMD", "Unused", "background", "BACK", "Bak"]
groups = {n: pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(n))) for n in names}
order = Array([groups[n] for n in names])
pdf.Root.OCProperties = Dictionary(OCGs=Array([groups[n] for n in names]), D=Dictionary(Order=order))
member = pdf.make_indirect(
    Dictionary(Type=Name.OCMD, OCGs=Array([groups["ViaOCMD"]]), P=Name.AnyOn)
)
image = Stream(pdf, b"\x40")
image.Type = Name.XObject
image.Subtype = Name.Image
image.Width = 1
image.Height = 1
image.ColorSpace = Name.DeviceGray
image.BitsPerComponent = 8
image.OC = groups["Image"]
page.obj.Resources = Dictionary(
    Properties=Dictionary(U=groups["Used"], F=groups["Fragment"], M=member),
    XObject=Dictionary(Im1=pdf.make_indirect(image)),
)
page.obj.Contents = pdf.make_stream(
    b"/OC /U BDC 0 0 1 rg 10 10 30 30 re f EMC\n"
    b"/OC /F BDC EMC\n"
    b"q 30 0 0 30 50 10 cm /Im1 Do Q\n"
    b"/OC /M BDC 1 0 0 rg 90 10 30 30 re f EMC\n"
)
pdf.save(folder + "/empty.pdf")
