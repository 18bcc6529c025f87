#!/usr/bin/python3
"""Writes the page-slice finding fixtures into the folder given, written by pikepdf.

findings.pdf: three pages of 200 x 200; page i (from 0) fills i + 1 squares, the k-th (from 0)
of width 10 * (k + 1) at (20 * k, 0), and carries one Square annotation of width 30 + i.
damaged.pdf: two pages; the first one's content claims Flate compression but holds bytes that
do not inflate, the second fills one square.
resources.pdf: two pages sharing resources that name a Separation space /Spot (Spot1 over DeviceCMYK),
a DeviceN space /Inks (Cyan and Spot1) and a form XObject /Mark whose content is
"0 0 1 rg 0 0 10 10 re f"; each page shows the form.
"""
import sys

import pikepdf

folder = sys.argv[1]

pdf = pikepdf.new()
for i in range(3):
    pdf.add_blank_page(page_size=(200, 200))
    page = pdf.pages[i]
    content = b"".join(
        b"%d 0 %d %d re f " % (20 * k, 10 * (k + 1), 10 * (k + 1)) for k in range(i + 1)
    )
    page.Contents = pikepdf.Stream(pdf, content)
    annotation = pikepdf.Dictionary(
        Type=pikepdf.Name.Annot,
        Subtype=pikepdf.Name.Square,
        Rect=[100, 100, 130 + i, 150],
    )
    page.Annots = pdf.make_indirect(pikepdf.Array([pdf.make_indirect(annotation)]))
pdf.save(folder + "/findings.pdf")

pdf = pikepdf.new()
for i in range(2):
    pdf.add_blank_page(page_size=(200, 200))
broken = pikepdf.Stream(pdf, b"this is not deflated data at all")
broken.Filter = pikepdf.Name.FlateDecode
pdf.pages[0].Contents = broken
pdf.pages[1].Contents = pikepdf.Stream(pdf, b"0 0 10 10 re f")
pdf.save(folder + "/damaged.pdf")

pdf = pikepdf.new()
tint = pdf.make_stream(b"{0 0 0}")
tint.FunctionType = 4
tint.Domain = [0, 1]
tint.Range = [0, 1, 0, 1, 0, 1, 0, 1]
inks = pdf.make_stream(b"{pop 0 0 0}")
inks.FunctionType = 4
inks.Domain = [0, 1, 0, 1]
inks.Range = [0, 1, 0, 1, 0, 1, 0, 1]
mark = pdf.make_stream(b"0 0 1 rg 0 0 10 10 re f")
mark.Type = pikepdf.Name.XObject
mark.Subtype = pikepdf.Name.Form
mark.BBox = [0, 0, 10, 10]
resources = pdf.make_indirect(pikepdf.Dictionary(
    ColorSpace=pikepdf.Dictionary(
        Spot=pikepdf.Array([pikepdf.Name.Separation, pikepdf.Name.Spot1, pikepdf.Name.DeviceCMYK,
                            tint]),
        Inks=pikepdf.Array([pikepdf.Name.DeviceN,
                            pikepdf.Array([pikepdf.Name.Cyan, pikepdf.Name.Spot1]),
                            pikepdf.Name.DeviceCMYK, inks]),
    ),
    XObject=pikepdf.Dictionary(Mark=mark),
))
for i in range(2):
    pdf.add_blank_page(page_size=(200, 200))
    pdf.pages[i].Resources = resources
    pdf.pages[i].Contents = pikepdf.Stream(pdf, b"/Mark Do")
pdf.save(folder + "/resources.pdf")
