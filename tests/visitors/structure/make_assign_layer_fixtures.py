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
