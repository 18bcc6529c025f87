"""Writes the flattening fixtures with pikepdf into the folder given as argument.

flatten.pdf  page 1 (not rotated), annotations in this order:
             0 Square /F 4 with a red appearance, /BBox [0 0 10 10], /Rect [20 20 60 60]
             1 Square /F 4 with the appearance and an /OC layer, /Rect [80 20 120 60]
             2 Widget /F 4, /AS /Off and only an /On appearance
             3 Square /F 0 (does not print) with the appearance
             4 Square /F 6 (hidden) with the appearance
             5 Square /F 4 whose appearance's /BBox [0 0 0 10] has no width
             page 2 (/Rotate 90): 0 Square /F 20 (prints, does not rotate) with the appearance,
             /Rect [20 100 60 120]
render.pdf   one page with annotations 0 and 1 of flatten.pdf only (both print).
forms.pdf    an /AcroForm with two text fields whose widgets draw green and blue boxes, and a
             link annotation.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]


def appearance(pdf, colour, bbox=(0, 0, 10, 10)):
    stream = pdf.make_stream(("%s rg 0 0 10 10 re f" % colour).encode())
    stream.Type = Name.XObject
    stream.BBox = Array(list(bbox))
    return stream


def square(pdf, rect, flags, ap=None, **extra):
    d = Dictionary(Type=Name.Annot, Subtype=Name.Square, Rect=Array(rect), F=flags, **extra)
    if ap is not None:
        d.AP = Dictionary(N=ap)
    return pdf.make_indirect(d)


def flatten():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    pdf.add_blank_page(page_size=(200, 200))
    layer = pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String("Notes")))
    pdf.Root.OCProperties = Dictionary(OCGs=Array([layer]), D=Dictionary(ON=Array([layer])))
    red = appearance(pdf, "1 0 0")
    widget = pdf.make_indirect(
        Dictionary(
            Type=Name.Annot, Subtype=Name.Widget, Rect=Array([20, 80, 40, 100]), F=4,
            AS=Name.Off, AP=Dictionary(N=Dictionary(On=red)),
        )
    )
    pdf.pages[0].obj.Annots = Array(
        [
            square(pdf, [20, 20, 60, 60], 4, red),
            square(pdf, [80, 20, 120, 60], 4, appearance(pdf, "1 0 0"), OC=layer),
            widget,
            square(pdf, [140, 20, 180, 60], 0, red),
            square(pdf, [140, 80, 180, 120], 6, red),
            square(pdf, [80, 80, 120, 120], 4, appearance(pdf, "0 0 1", (0, 0, 0, 10))),
        ]
    )
    pdf.pages[1].obj.Rotate = 90
    pdf.pages[1].obj.Annots = Array([square(pdf, [20, 100, 60, 120], 20, red)])
    pdf.save(folder + "/flatten.pdf")


def render():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    pdf.pages[0].obj.Annots = Array(
        [
            square(pdf, [20, 20, 60, 60], 4, appearance(pdf, "1 0 0")),
            square(pdf, [80, 30, 160, 50], 4, appearance(pdf, "0 0.5 0", (-5, 0, 10, 10))),
        ]
    )
    pdf.save(folder + "/render.pdf")


def forms():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    fields = []
    for name, colour, rect in (("first", "0 1 0", [20, 20, 80, 40]), ("second", "0 0 1", [20, 60, 80, 80])):
        fields.append(
            pdf.make_indirect(
                Dictionary(
                    Type=Name.Annot, Subtype=Name.Widget, FT=Name.Tx, T=String(name),
                    Rect=Array(rect), F=4, P=pdf.pages[0].obj,
                    AP=Dictionary(N=appearance(pdf, colour)),
                )
            )
        )
    link = pdf.make_indirect(
        Dictionary(
            Type=Name.Annot, Subtype=Name.Link, Rect=Array([100, 20, 150, 40]),
            Border=Array([0, 0, 0]), A=Dictionary(S=Name.URI, URI=String("https://example.org/")),
        )
    )
    pdf.pages[0].obj.Annots = Array(fields + [link])
    pdf.Root.AcroForm = Dictionary(Fields=Array(fields))
    pdf.save(folder + "/forms.pdf")


flatten()
render()
forms()
