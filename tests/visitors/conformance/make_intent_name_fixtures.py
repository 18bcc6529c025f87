"""Writes intents.pdf with pikepdf into the folder given as argument: one element per page, each
with a rendering intent from a different place.

page 0  a square under an ExtGState with /RI /Custom
page 1  a square under "/Custom ri"
page 2  an inline image with /Intent /Custom
page 3  an inline image with /Intent /Perceptual under "/Custom ri" (the image's own intent holds)
page 4  an inline image without /Intent under an ExtGState with /RI /Perceptual
page 5  an inline image with /Intent /Saturation inside a form XObject
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]

SQUARE = b"0 0 1 rg 10 10 50 50 re f\n"


def inline(intent):
    key = b"/Intent /" + intent.encode() + b" " if intent else b""
    return b"q 40 0 0 40 10 10 cm BI /W 1 /H 1 /CS /G /BPC 8 " + key + b"ID \x80\nEI Q\n"


pdf = pikepdf.new()


def page(content, ext_gstate=None, xobject=None):
    p = pdf.add_blank_page(page_size=(100, 100))
    resources = Dictionary()
    if ext_gstate is not None:
        resources.ExtGState = Dictionary(G0=ext_gstate)
    if xobject is not None:
        resources.XObject = Dictionary(X0=xobject)
    p.obj.Resources = resources
    p.obj.Contents = pdf.make_stream(content)


page(b"/G0 gs " + SQUARE, Dictionary(Type=Name.ExtGState, RI=Name("/Custom")))
page(b"/Custom ri " + SQUARE)
page(inline("Custom"))
page(b"/Custom ri " + inline("Perceptual"))
page(b"/G0 gs " + inline(None), Dictionary(Type=Name.ExtGState, RI=Name.Perceptual))
form = pdf.make_stream(inline("Saturation"), Type=Name.XObject, Subtype=Name.Form,
                       BBox=Array([0, 0, 100, 100]), Resources=Dictionary())
page(b"/X0 Do\n", xobject=form)
pdf.save(f"{folder}/intents.pdf")
