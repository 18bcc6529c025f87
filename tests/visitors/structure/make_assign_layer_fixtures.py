#!/usr/bin/env python3
"""Writes the fixture of the tests that put content into layers with pikepdf into the folder
given as argument.

layers.pdf  layers "A" and "B", both on. Objects to put into layers are wrapped in a "Sel"
            sequence: a square in no layer (at 10 10), one in A (40 10) and one in B (70 10); a
            square in no layer stays unselected (100 10). Annotations whose /NM starts with "sel"
            are selected: one without /OC, one in A, one under a membership dictionary
            /VE [/Not A]; an unselected one has no /OC.
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]
pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 100))
page = pdf.pages[0]
groups = {n: pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(n))) for n in "AB"}
pdf.Root.OCProperties = Dictionary(OCGs=Array([groups["A"], groups["B"]]),
                                   D=Dictionary(Order=Array([groups["A"], groups["B"]])))
not_a = pdf.make_indirect(Dictionary(Type=Name.OCMD, VE=Array([Name.Not, groups["A"]])))


def annotation(name, x, oc=None):
    dictionary = Dictionary(Type=Name.Annot, Subtype=Name.Square, NM=String(name),
                            Rect=Array([x, 60, x + 20, 80]), F=4)
    if oc is not None:
        dictionary.OC = oc
    return pdf.make_indirect(dictionary)


page.obj.Annots = Array([annotation("sel-none", 10), annotation("sel-a", 40, groups["A"]),
                         annotation("sel-not-a", 70, not_a), annotation("other", 100)])
page.obj.Resources = Dictionary(Properties=Dictionary(A=groups["A"], B=groups["B"]))
page.obj.Contents = pdf.make_stream(
    b"/Sel BMC 0 0 1 rg 10 10 20 20 re f EMC\n"
    b"/OC /A BDC /Sel BMC 0 1 0 rg 40 10 20 20 re f EMC EMC\n"
    b"/OC /B BDC /Sel BMC 1 0 0 rg 70 10 20 20 re f EMC EMC\n"
    b"0 0 0 rg 100 10 20 20 re f\n")
pdf.save(os.path.join(folder, "layers.pdf"))


def small(name, layer_names, content, form_layer=None):
    """A page with the layers named (one dictionary each, names may repeat) and the content; with
    form_layer, a form /Fm1 in the first layer of that name that draws a selected square."""
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    page = pdf.pages[0]
    groups = [pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(n))) for n in layer_names]
    pdf.Root.OCProperties = Dictionary(OCGs=Array(groups), D=Dictionary(Order=Array(groups)))
    resources = Dictionary(Properties=Dictionary(A=groups[0]))
    if form_layer is not None:
        form = pikepdf.Stream(pdf, b"/Sel BMC 1 0 1 rg 130 10 20 20 re f EMC")
        form.Type = Name.XObject
        form.Subtype = Name.Form
        form.BBox = Array([0, 0, 200, 100])
        form.OC = groups[layer_names.index(form_layer)]
        resources.XObject = Dictionary(Fm1=pdf.make_indirect(form))
    page.obj.Resources = resources
    page.obj.Contents = pdf.make_stream(content)
    pdf.save(os.path.join(folder, name))


# form.pdf: a selected square in A, and a form in B drawing a selected square.
small("form.pdf", ["A", "B"],
      b"/OC /A BDC /Sel BMC 0 1 0 rg 10 10 20 20 re f EMC EMC\nq /Fm1 Do Q\n", form_layer="B")
# twice.pdf: two layers named B; a selected square in A.
small("twice.pdf", ["A", "B", "B"], b"/OC /A BDC /Sel BMC 0 1 0 rg 10 10 20 20 re f EMC EMC\n")
