#!/usr/bin/env python3
"""Writes the interactive-form fixtures of the form manager's tests into a folder (argument 1)
with pikepdf, so that the files come from a writer other than ours.

form.pdf lists in /AcroForm /Fields, in this order:
  0 name      Tx, field and widget in one dictionary
  1 agree     Btn, two widget kids
  2 choice    Ch, no widget
  3 sig       Sig, field and widget in one dictionary
  4 group     no FT, two kid fields a (Tx) and b (Ch), each with its widget merged
  5 ftstring  FT written as a string
  6 address   Tx, two kid fields street and city, each with its widget merged
  7 sig2      Sig, no widget
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]


def widget(pdf, page, rect, **entries):
    annot = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Widget, Rect=Array(rect),
                                         P=page.obj, F=4, **entries))
    page.obj.Annots.append(annot)
    return annot


def form(path):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(300, 300))
    page = pdf.pages[0]
    page.obj.Annots = pdf.make_indirect(Array())
    fields = []

    fields.append(widget(pdf, page, [10, 10, 100, 30], FT=Name.Tx, T=String("name"),
                         V=String("Ann")))

    agree = pdf.make_indirect(Dictionary(FT=Name.Btn, T=String("agree"), Kids=Array()))
    for x in (10, 50):
        kid = widget(pdf, page, [x, 40, x + 20, 60], Parent=agree)
        agree.Kids.append(kid)
    fields.append(agree)

    fields.append(pdf.make_indirect(Dictionary(FT=Name.Ch, T=String("choice"),
                                               Opt=Array([String("x"), String("y")]))))

    fields.append(widget(pdf, page, [10, 70, 100, 90], FT=Name.Sig, T=String("sig")))

    group = pdf.make_indirect(Dictionary(T=String("group"), Kids=Array()))
    for name, kind, y in (("a", Name.Tx, 100), ("b", Name.Ch, 130)):
        kid = widget(pdf, page, [10, y, 100, y + 20], FT=kind, T=String(name), Parent=group)
        group.Kids.append(kid)
    fields.append(group)

    fields.append(pdf.make_indirect(Dictionary(FT=String("Tx"), T=String("ftstring"))))

    address = pdf.make_indirect(Dictionary(FT=Name.Tx, T=String("address"), Kids=Array()))
    for name, y in (("street", 160), ("city", 190)):
        kid = widget(pdf, page, [10, y, 100, y + 20], T=String(name), Parent=address)
        address.Kids.append(kid)
    fields.append(address)

    fields.append(pdf.make_indirect(Dictionary(FT=Name.Sig, T=String("sig2"))))

    pdf.Root.AcroForm = pdf.make_indirect(Dictionary(Fields=Array(fields), SigFlags=1))
    pdf.save(path, force_version="1.7")


form(OUT + "/form.pdf")
