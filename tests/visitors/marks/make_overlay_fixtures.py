#!/usr/bin/env python3
"""Writes the files of the overlay tests into a folder (argument 1) with pikepdf, with the pages
the overlaid documents must render like, made by pikepdf's own add_overlay and add_underlay or,
where those cannot say it, by a content stream written by hand around the source page as a form.

source.pdf      two 200 x 100 pages: 1 red with a black square at 20..60 x 20..60, 2 blue with a
                white square at 140..180 x 40..80
encrypted.pdf   source.pdf encrypted with the user password "secret"
target.pdf      five 300 x 300 pages, each with a gray square at 10..30 x 10..30
one.pdf         the first page of target.pdf alone
layered.pdf     one 200 x 100 page: a red square at 20..60 x 20..60, and a green fill of the page
                in the layer "Hidden", which is off
ref-layered.pdf one.pdf with the red square of layered.pdf fitted and centred (at 30..90 x
                105..165), and nothing green
ref-policy0.pdf target.pdf with source pages 1, 2 overlaid on pages 1, 2 (fitted, proportions
                kept, centred: add_overlay)
ref-policy1.pdf the same, pages 3 to 5 with source page 2
ref-policy2.pdf the same, pages 3, 4, 5 with source pages 1, 2, 1
ref-underlay.pdf one.pdf with source page 1 under its content (add_underlay)
ref-clipped.pdf one.pdf with source page 1 unscaled at 50, 50, clipped to 50..150 x 50..100
ref-alpha.pdf   one.pdf with source page 1 fitted and centred at 30 % opacity, as one group
ref-fill.pdf    one.pdf with source page 1 scaled by 3 to fill the page, centred (overflowing)

Usage: make_overlay_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
SOURCE_PAGES = [b"1 0 0 rg 0 0 200 100 re f 0 g 20 20 40 40 re f\n",
                b"0 0 1 rg 0 0 200 100 re f 1 g 140 40 40 40 re f\n"]


def path(name):
    return os.path.join(OUT, name)


def new_page(pdf, media, content):
    return pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array(media),
                                   Contents=pdf.make_stream(content), Resources=Dictionary()))


def document(media, contents):
    pdf = pikepdf.new()
    for content in contents:
        pdf.pages.append(new_page(pdf, media, content))
    return pdf


source = document([0, 0, 200, 100], SOURCE_PAGES)
source.save(path("source.pdf"))
source.save(path("encrypted.pdf"), encryption=pikepdf.Encryption(user="secret", owner="owner"))
TARGET = b"0.5 g 10 10 20 20 re f\n"
document([0, 0, 300, 300], [TARGET] * 5).save(path("target.pdf"))
document([0, 0, 300, 300], [TARGET]).save(path("one.pdf"))

for policy, order in ((0, [0, 1]), (1, [0, 1, 1, 1, 1]), (2, [0, 1, 0, 1, 0])):
    pdf = document([0, 0, 300, 300], [TARGET] * 5)
    overlay = pikepdf.open(path("source.pdf"))
    for index, source_page in enumerate(order):
        pdf.pages[index].add_overlay(pdf.copy_foreign(overlay.pages[source_page].as_form_xobject()))
    pdf.save(path("ref-policy%d.pdf" % policy))

pdf = document([0, 0, 300, 300], [TARGET])
overlay = pikepdf.open(path("source.pdf"))
pdf.pages[0].add_underlay(pdf.copy_foreign(overlay.pages[0].as_form_xobject()))
pdf.save(path("ref-underlay.pdf"))


def by_hand(name, placement, resources=None, group=False):
    pdf = document([0, 0, 300, 300], [TARGET])
    overlay = pikepdf.open(path("source.pdf"))
    form = pdf.copy_foreign(overlay.pages[0].as_form_xobject())
    if group:
        # The page is made translucent as a whole: its square over its own red, then the two
        # together over the target.
        form.Group = Dictionary(S=Name.Transparency)
    page = pdf.pages[0]
    page.obj.Resources = Dictionary(XObject=Dictionary(Fx=form), **(resources or {}))
    page.obj.Contents = pdf.make_stream(TARGET + placement)
    pdf.save(path(name))


layered = pikepdf.new()
hidden = layered.make_indirect(Dictionary(Type=Name.OCG, Name=pikepdf.String("Hidden")))
layered_page = new_page(layered, [0, 0, 200, 100],
                        b"/OC /L1 BDC 0 1 0 rg 0 0 200 100 re f EMC 1 0 0 rg 20 20 40 40 re f\n")
layered_page.obj.Resources = Dictionary(Properties=Dictionary(L1=hidden))
layered.pages.append(layered_page)
layered.Root.OCProperties = Dictionary(OCGs=Array([hidden]),
                                       D=Dictionary(Order=Array([hidden]), OFF=Array([hidden])))
layered.save(path("layered.pdf"))
document([0, 0, 300, 300], [TARGET + b"1 0 0 rg 30 105 60 60 re f\n"]).save(path("ref-layered.pdf"))

by_hand("ref-clipped.pdf", b"q 50 50 100 50 re W n 1 0 0 1 50 50 cm /Fx Do Q\n")
by_hand("ref-alpha.pdf", b"q /GS0 gs 1.5 0 0 1.5 0 75 cm /Fx Do Q\n",
        {"ExtGState": Dictionary(GS0=Dictionary(Type=Name.ExtGState, CA=0.3, ca=0.3))},
        group=True)
by_hand("ref-fill.pdf", b"q 3 0 0 3 -150 0 cm /Fx Do Q\n")
