#!/usr/bin/env python3
"""Writes the fixtures of the placement tests into a folder (argument 1) with pikepdf, a writer
other than ours: target pages, source pages to place as forms, and for each placement the page
pikepdf's own overlay (Page.add_overlay, which fits a page into a rectangle keeping its aspect
ratio and centres it) makes of the same source.

Usage: make_placement_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Rectangle

OUT = sys.argv[1]


def page_dict(pdf, media, content, resources=None, rotate=None):
    page = Dictionary(Type=Name.Page, MediaBox=Array(media),
                      Resources=resources if resources is not None else Dictionary(),
                      Contents=pdf.make_stream(content))
    if rotate is not None:
        page.Rotate = rotate
    return page


def write(name, pages):
    pdf = pikepdf.new()
    for media, content, rotate, form in pages:
        resources = Dictionary()
        if form:
            resources.XObject = Dictionary(Fm=pdf.make_stream(
                b"0 1 0 rg 0 0 40 40 re f\n", Type=Name.XObject, Subtype=Name.Form,
                BBox=Array([0, 0, 40, 40]), Resources=Dictionary()))
        pdf.pages.append(pikepdf.Page(page_dict(pdf, media, content, resources, rotate)))
    pdf.save(os.path.join(OUT, name))
    return os.path.join(OUT, name)


# A blank target page, a light grey square on it so that "behind" is seen.
TARGET = b"0.8 g 0 0 200 200 re f\n"
write("target.pdf", [([0, 0, 200, 200], TARGET, None, False)])
# A target page painting a form scaled by 2 at (50, 50): the form's content is entered too.
write("target_form.pdf", [([0, 0, 200, 200], b"q 2 0 0 2 50 50 cm /Fm Do Q\n", None, True)])
# Two target pages for the added-pages marker.
write("two_pages.pdf", [([0, 0, 100, 100], b"0 0 1 rg 10 10 20 20 re f 0 g 40 40 5 5 re f\n",
                         None, False),
                        ([0, 0, 100, 100], b"1 0 0 rg 10 10 20 20 re f\n", None, False)])
# Group markers: two squares of the group g1, one of g2 inside a Span section, a form whose
# content is in the group g1 as well; then two squares sharing one clip.
GROUPS = (b"/TOLK:Group <</GroupID /g1>> BDC 0 0 10 10 re f 20 0 10 10 re f EMC "
          b"/Span BMC /TOLK:Group <</GroupID /g2>> BDC 40 0 10 10 re f EMC EMC /Fg Do "
          b"q 0 0 50 50 re W n 60 0 10 10 re f 80 0 10 10 re f Q\n")
pdf = pikepdf.new()
resources = Dictionary(XObject=Dictionary(Fg=pdf.make_stream(
    b"/TOLK:Group <</GroupID /g1>> BDC 0 0 5 5 re f EMC\n", Type=Name.XObject, Subtype=Name.Form,
    BBox=Array([0, 0, 40, 40]), Resources=Dictionary())))
pdf.pages.append(pikepdf.Page(page_dict(pdf, [0, 0, 200, 200], GROUPS, resources)))
pdf.save(os.path.join(OUT, "groups.pdf"))

# The source: a page of 100 x 200 with a red lower half, a blue upper half and a black bar
# that shows which way is up.
SOURCE = (b"1 0 0 rg 0 0 100 100 re f 0 0 1 rg 0 100 100 100 re f "
          b"0 g 10 170 80 20 re f\n")
write("source.pdf", [([0, 0, 100, 200], SOURCE, None, False),
                     ([0, 0, 100, 200], SOURCE, 90, False)])

# The expected pages: the source overlaid by pikepdf into the rectangle (20 30 180 130).
for index, name in [(0, "overlay-upright.pdf"), (1, "overlay-turned.pdf")]:
    pdf = pikepdf.new()
    source = pikepdf.open(os.path.join(OUT, "source.pdf"))
    target = pikepdf.Page(page_dict(pdf, [0, 0, 200, 200], TARGET))
    pdf.pages.append(target)
    pdf.pages[0].add_overlay(pdf.copy_foreign(source.pages[index].obj) and
                             pikepdf.Page(pdf.copy_foreign(source.pages[index].obj)),
                             Rectangle(20, 30, 180, 130))
    pdf.save(os.path.join(OUT, name))
