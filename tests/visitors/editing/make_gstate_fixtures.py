#!/usr/bin/env python3
"""Writes the fixture of the rendering-parameter tests into a folder (argument 1) with pikepdf, a
writer other than ours.

gstate.pdf, one page of two blue squares: the first drawn under GS1 (a halftone of frequency 60
and the transfer Identity), the second under GS2 (a black generation x^2 and the transfer x^2).
The catalog's /Samples holds what a test grabs: /HT a halftone equal to GS1's in another
object, /TR the transfer x^3.

Usage: make_gstate_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
pdf = pikepdf.new()


def power(n):
    return pdf.make_indirect(Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0]),
                                        C1=Array([1]), N=n))


def halftone():
    return pdf.make_indirect(Dictionary(Type=Name.Halftone, HalftoneType=1, Frequency=60,
                                        Angle=45, SpotFunction=Name.Round))


gs1 = Dictionary(Type=Name.ExtGState, HT=halftone(), TR=Name.Identity)
gs2 = Dictionary(Type=Name.ExtGState, BG=power(2), TR=power(2))
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 100, 50]),
                  Resources=Dictionary(ExtGState=Dictionary(GS1=gs1, GS2=gs2)),
                  Contents=pdf.make_stream(b"q /GS1 gs 0 0 1 rg 10 10 20 20 re f Q\n"
                                           b"q /GS2 gs 0 0 1 rg 40 10 20 20 re f Q\n"))
pdf.pages.append(pikepdf.Page(page))
pdf.Root.Samples = Dictionary(HT=halftone(), TR=power(3))
pdf.save(os.path.join(OUT, "gstate.pdf"))
