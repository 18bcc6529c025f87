#!/usr/bin/env python3
"""Writes the fixtures of the path-structure tests into a folder (argument 1) with pikepdf, a
writer other than ours.

paths.pdf, one page of four paths, none over another:
  0. a stroked open triangle (one sub-path);
  1. a filled path of a closed and an open triangle;
  2. a filled path of three rectangles;
  3. a clip path of two rectangles, with a filled square inside it.
combine.pdf: the blue filled paths A (a square), B (a square drawn under "2 0 0 2 50 0 cm") and
C (a triangle) on the page, and a form Fm1 holding the two blue squares D and E.

Usage: make_path_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def page_of(pdf, content, xobjects=None):
    resources = Dictionary()
    if xobjects:
        resources.XObject = xobjects
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]), Resources=resources,
                      Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))


pdf = pikepdf.new()
page_of(pdf, b"q 0 0 1 RG 2 w 10 10 m 60 10 l 35 50 l S Q\n"
             b"q 1 0 0 rg 10 70 m 60 70 l 35 110 l h 70 70 m 120 70 l 95 110 l f Q\n"
             b"q 0 1 0 rg 10 130 20 20 re 40 130 20 20 re 70 130 20 20 re f Q\n"
             b"q 130 10 30 30 re 130 50 30 30 re W n 0 0 0 rg 120 0 60 100 re f Q\n")
pdf.save(os.path.join(OUT, "paths.pdf"))

pdf = pikepdf.new()
form = pdf.make_stream(b"q 0 0 1 rg 10 150 20 20 re f Q\nq 0 0 1 rg 40 150 20 20 re f Q\n",
                       Type=Name.XObject, Subtype=Name.Form, BBox=Array([0, 0, 200, 200]),
                       Resources=Dictionary())
page_of(pdf, b"q 0 0 1 rg 10 10 30 30 re f Q\n"
             b"q 2 0 0 2 50 0 cm 0 0 1 rg 0 5 15 15 re f Q\n"
             b"q 0 0 1 rg 100 10 m 130 10 l 115 40 l h f Q\n"
             b"q /Fm1 Do Q\n", Dictionary(Fm1=form))
pdf.save(os.path.join(OUT, "combine.pdf"))
