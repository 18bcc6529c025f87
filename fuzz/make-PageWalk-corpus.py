#!/usr/bin/env python3
"""Writes the seed corpus of the PageWalk fuzz target into fuzz/corpus/PageWalk/, with pikepdf
(run it with the system's /usr/bin/python3).

Seeds: the field and page-walk fixtures of the model tests (field trees with a /Parent loop,
merged and kid widgets, a page of paths, text, images, a form, a shading and annotations), and
hostile pages: /Annots of nulls, numbers and an annotation whose /AP is no dictionary, a content
that fails half way, /Kids that is no array, a field that is its own parent and a form that
paints itself.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import pikepdf
from pikepdf import Array, Dictionary, Name, String

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "PageWalk")
TESTS = os.path.join(HERE, "..", "tests", "model")


def fixtures():
    with tempfile.TemporaryDirectory() as folder:
        for script in ("make_field_fixtures.py", "make_page_walk_fixtures.py"):
            subprocess.run([sys.executable, os.path.join(TESTS, script), folder], check=True)
        for name in ("fields.pdf", "walk.pdf"):
            shutil.copy(os.path.join(folder, name), os.path.join(OUT, name))


def hostile(path):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    page = pdf.pages[0].obj
    page.Contents = pdf.make_stream(b"0 0 m 10 10 l S q 1 0 0 1 5 5 cm /Missing Do Q 5 5 m S\n")
    bad_ap = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Square,
                                          Rect=Array([0, 0, 10, 10]), AP=5))
    self_parent = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Widget,
                                               FT=Name.Tx, T=String("Self"),
                                               Rect=Array([0, 0, 5, 5])))
    self_parent.Parent = self_parent
    bad_kids = pdf.make_indirect(Dictionary(FT=Name.Btn, T=String("BadKids"), Kids=7))
    page.Annots = Array([None, 3, bad_ap, self_parent])
    pdf.Root.AcroForm = Dictionary(Fields=Array([self_parent, bad_kids, None, 4]),
                                   SigFlags=Name.Two)
    pdf.save(path)


def painting_itself(path):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    form = pikepdf.Stream(pdf, b"0 0 m 1 1 l S /Me Do\n")
    form.Subtype = Name.Form
    form.BBox = Array([0, 0, 10, 10])
    form = pdf.make_indirect(form)
    form.Resources = Dictionary(XObject=Dictionary(Me=form))
    page = pdf.pages[0].obj
    page.Resources = Dictionary(XObject=Dictionary(Me=form))
    page.Contents = pdf.make_stream(b"/Me Do\n")
    page.Group = Dictionary(S=Name.Transparency, CS=Array([Name.ICCBased, 5]))
    pdf.Root.AcroForm = 9
    pdf.save(path)


os.makedirs(OUT, exist_ok=True)
fixtures()
hostile(os.path.join(OUT, "hostile.pdf"))
painting_itself(os.path.join(OUT, "paints-itself.pdf"))
