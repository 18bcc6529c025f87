#!/usr/bin/env python3
"""Writes the fixtures of the ProcSet tests into a folder (argument 1) with pikepdf, a writer
other than ours, and prints nothing.

v13.pdf, v16.pdf, v20.pdf: PDF 1.3, 1.6 and 2.0 files of one page whose resources hold a form
Fm1 and a Type 3 font T3 whose glyph "a" has resources of its own; in v16.pdf and v20.pdf the
page, the form and the glyph resources carry /ProcSet [/PDF /Text], in v13.pdf none does.
full.pdf: PDF 1.6, the page's /ProcSet already lists the five names, no form and no font.

Usage: make_procset_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
FIVE = [Name.PDF, Name.Text, Name.ImageB, Name.ImageC, Name.ImageI]


def resources(procset, **entries):
    d = Dictionary(**entries)
    if procset is not None:
        d.ProcSet = Array(procset)
    return d


def write(name, version, procset, with_objects=True):
    pdf = pikepdf.new()
    content = b"0 0 1 rg 10 10 20 20 re f\n"
    entries = {}
    if with_objects:
        form = pdf.make_stream(b"1 0 0 rg 40 10 20 20 re f\n", Type=Name.XObject,
                               Subtype=Name.Form, BBox=Array([0, 0, 100, 100]),
                               Resources=resources(procset))
        glyph = pdf.make_stream(b"1000 0 0 0 750 750 d1 0 0 750 750 re f\n")
        glyph.Resources = resources(procset)
        font = Dictionary(Type=Name.Font, Subtype=Name.Type3, FontBBox=Array([0, 0, 750, 750]),
                          FontMatrix=Array([0.001, 0, 0, 0.001, 0, 0]),
                          CharProcs=Dictionary(a=glyph),
                          Encoding=Dictionary(Type=Name.Encoding, Differences=Array([97, Name.a])),
                          FirstChar=97, LastChar=97, Widths=Array([1000]))
        entries = {"XObject": Dictionary(Fm1=form), "Font": Dictionary(T3=font)}
        content += b"q /Fm1 Do Q BT /T3 12 Tf 70 10 Td (a) Tj ET\n"
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 100, 100]),
                      Resources=resources(procset, **entries), Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name), min_version=version, force_version=version)


write("v13.pdf", "1.3", None)
write("v16.pdf", "1.6", [Name.PDF, Name.Text])
write("v20.pdf", "2.0", [Name.PDF, Name.Text])
write("full.pdf", "1.6", FIVE, with_objects=False)
