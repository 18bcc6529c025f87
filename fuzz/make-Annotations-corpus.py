#!/usr/bin/env python3
"""Writes the seed corpus of the Annotations fuzz target into fuzz/corpus/Annotations/, with
pikepdf (run it with the system's /usr/bin/python3).

Seeds: one annotation of every subtype with flags, colours, opacities and quadrilaterals;
appearances with On and Off states under N, R and D, and an annotation shown with alternate
flags; and hostile dictionaries: /Annots holding nulls, numbers and itself, annotations without
or with a numeric /Subtype, wrong types under /Rect, /QuadPoints, /C, /F, /CA and /AP, a
view-mode dictionary with a name for its flags, and an appearance whose form paints itself.
"""
import os

import pikepdf
from pikepdf import Array, Dictionary, Name

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "Annotations")

SUBTYPES = [
    "Text", "Link", "FreeText", "Line", "Square", "Circle", "Highlight", "Underline",
    "Squiggly", "StrikeOut", "Stamp", "Ink", "Popup", "FileAttachment", "Sound", "Movie",
    "Widget", "PrinterMark", "TrapNet", "Polygon", "PolyLine", "Caret", "Screen", "Watermark",
    "3D", "Redact", "Projection", "RichMedia", "Foo",
]


def new_pdf():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(300, 300))
    return pdf


def save(pdf, name):
    pdf.save(os.path.join(OUT, name + ".pdf"), compress_streams=False)


def every_subtype():
    pdf = new_pdf()
    annots = Array()
    for i, subtype in enumerate(SUBTYPES):
        annot = Dictionary(Type=Name.Annot, Subtype=Name("/" + subtype),
                           Rect=[i * 10, 10, i * 10 + 8, 30], F=i % 8 * 4,
                           C=[[0.5], [0.1, 0.2, 0.3], [0, 0, 0, 1]][i % 3], CA=0.5, ca=0.25)
        if subtype in ("Highlight", "Underline", "Squiggly", "StrikeOut"):
            annot.QuadPoints = [i * 10 + k for k in range(8)]
        if subtype == "Line":
            annot.L = [1, 2, 3, 4]
            annot.IC = [1, 0, 0]
        annots.append(pdf.make_indirect(annot))
    pdf.pages[0].obj.Annots = annots
    save(pdf, "every-subtype")


def appearances():
    pdf = new_pdf()
    on = pdf.make_stream(b"0 0 m 10 0 l S")
    off = pdf.make_stream(b"0 0 1 rg 0 0 5 5 re f")
    lone = pdf.make_stream(b"q 1 0 0 1 2 2 cm 0 0 m 3 3 l S Q")
    lone.Resources = Dictionary(ExtGState=Dictionary(G0=Dictionary(CA=0.5)))
    widget = Dictionary(Type=Name.Annot, Subtype=Name.Widget, Rect=[10, 10, 40, 40], AS=Name.On,
                        AP=Dictionary(N=Dictionary(On=on, Off=off), R=lone,
                                      D=Dictionary(On=off, Off=5)))
    hidden = Dictionary(Type=Name.Annot, Subtype=Name.Square, Rect=[50, 50, 60, 60], F=6)
    hidden["/TOLK:ViewModeSupport"] = pdf.make_indirect(Dictionary(UsingAltFlags=True, F=4))
    pdf.pages[0].obj.Annots = Array([pdf.make_indirect(widget), pdf.make_indirect(hidden)])
    save(pdf, "appearances")


def hostile():
    pdf = new_pdf()
    loop = pdf.make_stream(b"/Me Do")
    loop.Type = Name.XObject
    loop.Subtype = Name.Form
    loop.BBox = [0, 0, 10, 10]
    loop.Resources = Dictionary(XObject=Dictionary(Me=loop))
    view_mode = pdf.make_indirect(Dictionary(UsingAltFlags=True, F=Name.Broken))
    annots = pdf.make_indirect(Array())
    annots.append(None)
    annots.append(7)
    annots.append(annots)
    annots.append(pdf.make_indirect(Dictionary(Type=Name.Annot, Rect=[0, 0, 1, 1])))
    annots.append(Dictionary(Subtype=3, Rect=[0, 0, 1, 1]))
    annots.append(Dictionary(Subtype=Name.Highlight, Rect=Name.R, QuadPoints=[1, 2, Name.X] * 4,
                             C=[Name.A, 1], F=Name.Hidden, CA=Name.Half))
    annots.append(Dictionary(Subtype=Name.Line, Rect=[1, 2, 3], L=[Name.A], IC=7,
                             AP=Dictionary(N=5, R=Dictionary(On=6), D=Name.X)))
    bad_mode = Dictionary(Subtype=Name.Square, Rect=[0, 0, 5, 5], F=2)
    bad_mode["/TOLK:ViewModeSupport"] = view_mode
    annots.append(bad_mode)
    annots.append(Dictionary(Subtype=Name.Stamp, Rect=[0, 0, 10, 10],
                             AP=Dictionary(N=pdf.make_stream(b"/Me Do", Resources=Dictionary(
                                 XObject=Dictionary(Me=loop))))))
    annots.append(Dictionary(Subtype=Name.Text, Rect=[0, 0, 10, 10],
                             AP=Dictionary(N=pdf.make_stream(b"q q q 0 0 m (unclosed BT /F9 Tf"))))
    pdf.pages[0].obj.Annots = annots
    save(pdf, "hostile")
    second = new_pdf()
    second.pages[0].obj.Annots = Dictionary(Subtype=Name.Text, Rect=[0, 0, 1, 1])
    save(second, "annots-not-an-array")


def main():
    os.makedirs(OUT, exist_ok=True)
    every_subtype()
    appearances()
    hostile()


if __name__ == "__main__":
    main()
