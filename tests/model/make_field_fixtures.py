#!/usr/bin/env python3
"""Writes the form-field fixtures of the field tests into a folder (argument 1) with pikepdf, so
that the files come from a writer other than ours.

fields.pdf: /AcroForm /SigFlags 2 over the fields
  A (no /FT) with /Kids [B (/Tx, merged with its widget), C (/Tx, no /T, a widget of its own)]
  Sig1 (/Sig, merged with its widget)
  Radio (/Btn) with /Kids [two widgets without /T]
  Loop1 and Loop2: two /Tx fields whose /Parent entries name each other
  Listed: a top-level field whose /Kids starts with Sig1, itself a top-level field
and a page whose /Annots hold the widgets.
empty.pdf: one page, no /AcroForm."""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]


def widget(pdf, page, rect, **entries):
    return pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Widget, Rect=Array(rect),
                                        P=page, **entries))


def fields(path):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(300, 300))
    page = pdf.pages[0].obj
    a = pdf.make_indirect(Dictionary(T=String("A")))
    b = widget(pdf, page, [10, 10, 60, 30], FT=Name.Tx, T=String("B"), Parent=a,
               V=pdf.make_indirect(Dictionary(Kind=Name.Value)))
    c = widget(pdf, page, [10, 40, 60, 60], FT=Name.Tx, Parent=a)
    a.Kids = Array([b, c])
    sig = widget(pdf, page, [10, 70, 60, 90], FT=Name.Sig, T=String("Sig1"))
    radio = pdf.make_indirect(Dictionary(FT=Name.Btn, T=String("Radio"), Ff=49152))
    r1 = widget(pdf, page, [70, 10, 90, 30], Parent=radio)
    r2 = widget(pdf, page, [70, 40, 90, 60], Parent=radio)
    radio.Kids = Array([r1, r2])
    loop1 = pdf.make_indirect(Dictionary(FT=Name.Tx, T=String("Loop1")))
    loop2 = pdf.make_indirect(Dictionary(FT=Name.Tx, T=String("Loop2"), Parent=loop1))
    loop1.Parent = loop2
    listed = pdf.make_indirect(Dictionary(T=String("Listed"), Kids=Array([sig])))
    pdf.Root.AcroForm = pdf.make_indirect(Dictionary(
        Fields=Array([a, sig, radio, loop1, listed]), SigFlags=2))
    page.Annots = Array([b, c, sig, r1, r2])
    pdf.save(path)


def empty(path):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(300, 300))
    pdf.save(path)


fields(OUT + "/fields.pdf")
empty(OUT + "/empty.pdf")
