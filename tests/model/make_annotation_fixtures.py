#!/usr/bin/python3
"""Writes annotations.pdf into the folder given: page 0 holds one annotation of every subtype
(and one of an unknown subtype, Foo), with flags, rectangles (some with their corners swapped),
quadrilaterals of 8, 12 and 16 numbers, colours and opacities, and a null and a number among
its /Annots; page 1 holds a direct annotation dictionary, an appearance with On and Off states
and an annotation in the alternate-flags mode of the view-mode dictionary."""

import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

SUBTYPES = [
    "Text", "Link", "FreeText", "Line", "Square", "Circle", "Highlight", "Underline",
    "Squiggly", "StrikeOut", "Stamp", "Ink", "Popup", "FileAttachment", "Sound", "Movie",
    "Widget", "PrinterMark", "TrapNet", "Polygon", "PolyLine", "Caret", "Screen", "Watermark",
    "3D", "Redact", "Projection", "RichMedia", "Foo",
]


def main(folder):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(600, 800))
    pdf.add_blank_page(page_size=(600, 800))
    annots = Array()
    for i, subtype in enumerate(SUBTYPES):
        x = 10 + 20 * i
        rect = [x, 100, x + 15, 130] if i % 3 else [x + 15, 130, x, 100]
        annot = Dictionary(Type=Name.Annot, Subtype=Name("/" + subtype), Rect=rect, F=i % 8 * 4)
        if subtype in ("Highlight", "Underline", "Squiggly", "StrikeOut"):
            count = {"Highlight": 8, "Underline": 16, "Squiggly": 12, "StrikeOut": 8}[subtype]
            annot.QuadPoints = [x + k * 0.5 for k in range(count)]
        if i % 4 == 1:
            annot.C = [0.25, 0.5, 0.75]
        if i % 5 == 2:
            annot.CA = 0.5
        if subtype == "Line":
            annot.L = [1, 2, 3, 4]
        annots.append(pdf.make_indirect(annot))
        if i == 3:
            annots.append(None)
        if i == 7:
            annots.append(5)
    pdf.pages[0].obj.Annots = pdf.make_indirect(annots)

    on = pdf.make_stream(b"0 0 m 10 0 l S")
    off = pdf.make_stream(b"0 0 m 0 10 l S")
    view_mode = pdf.make_indirect(Dictionary(UsingAltFlags=True, F=4))
    second = Array([
        Dictionary(Type=Name.Annot, Subtype=Name.Square, Rect=[5, 5, 50, 50], F=2),
        pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Widget, Rect=[60, 5, 80, 25],
                                     AS=Name.On, AP=Dictionary(N=Dictionary(On=on, Off=off)))),
        pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Circle, Rect=[90, 5, 99, 14],
                                     F=6, IC=[0.1, 0.2, 0.3, 0.4])),
    ])
    second[2]["/TOLK:ViewModeSupport"] = view_mode
    pdf.pages[1].obj.Annots = second
    pdf.save(folder + "/annotations.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
