#!/usr/bin/env python3
"""Writes the fixtures of the empty-page and page-colour-type tests into the folder given.

pages.pdf, one page per case (media box 0 0 200 200 unless said):
 0 nothing at all (no /Contents)
 1 a white DeviceCMYK fill (0 0 0 0 k)
 2 a black DeviceCMYK fill (0 0 0 1 k)
 3 crop and trim box 50 50 150 150; one cyan fill at 0 0 30 30, inside the media box only
 4 a cyan fill of 10 by 10 points in the top right corner
 5 a white DeviceRGB fill (1 1 1 rg) and an empty clip
 6 black text (DeviceGray 0) in Helvetica
 7 no trim box; a black fill at -300 -300 -200 -200, outside the media box
 8 a fill in a layer that is off by default, and a grey line in the default layer
 9 a magenta fill inside a form XObject
media.pdf: pages.pdf without crop and trim boxes, for renderers that show the crop box.
one.pdf: a single page with nothing on it.
huge.pdf: a page of 10^7 by 10^7 points, then one of 200 by 200, both with a black fill.
rgb.pdf: a yellow DeviceRGB fill (1 1 0 rg), then a page with nothing on it.
"""

import sys

import pikepdf
from pikepdf import Array, Dictionary, Name


def content(pdf, text):
    return pdf.make_stream(text.encode("latin-1"))


def main(folder):
    pdf = pikepdf.new()
    helvetica = pdf.make_indirect(
        Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
    )
    hidden = pdf.make_indirect(Dictionary(Type=Name.OCG, Name=pikepdf.String("Hidden")))
    pdf.Root.OCProperties = Dictionary(
        OCGs=Array([hidden]), D=Dictionary(Order=Array([hidden]), OFF=Array([hidden]))
    )
    form = pdf.make_stream(b"0 1 0 0 k 20 20 60 60 re f")
    form.Type = Name.XObject
    form.Subtype = Name.Form
    form.BBox = Array([0, 0, 200, 200])

    pages = [
        (None, {}, {}),
        ("0 0 0 0 k 20 20 100 100 re f", {}, {}),
        ("0 0 0 1 k 20 20 100 100 re f", {}, {}),
        ("1 0 0 0 k 0 0 30 30 re f", {}, {"CropBox": [50, 50, 150, 150], "TrimBox": [50, 50, 150, 150]}),
        ("1 0 0 0 k 190 190 10 10 re f", {}, {}),
        ("1 1 1 rg 20 20 100 100 re f 0 0 m W n", {}, {}),
        ("BT 0 g /F1 24 Tf 20 90 Td (Black) Tj ET", {"Font": Dictionary(F1=helvetica)}, {}),
        ("0 0 0 1 k -300 -300 100 100 re f", {}, {}),
        ("/OC /L1 BDC 1 0 0 0 k 20 20 100 100 re f EMC 0.5 G 4 w 10 10 m 190 10 l S",
         {"Properties": Dictionary(L1=hidden)}, {}),
        ("/Fm1 Do", {"XObject": Dictionary(Fm1=form)}, {}),
    ]
    for text, resources, boxes in pages:
        page = pikepdf.Page(
            Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                       Resources=Dictionary(**resources))
        )
        for key, box in boxes.items():
            page.obj[Name("/" + key)] = Array(box)
        if text is not None:
            page.obj.Contents = content(pdf, text)
        pdf.pages.append(page)
    pdf.save(folder + "/pages.pdf")
    for page in pdf.pages:
        for key in ("/CropBox", "/TrimBox"):
            if key in page.obj:
                del page.obj[key]
    pdf.save(folder + "/media.pdf")

    one = pikepdf.new()
    one.pages.append(pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]))))
    one.save(folder + "/one.pdf")

    huge = pikepdf.new()
    for size in (10000000, 200):
        page = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, size, size])))
        page.obj.Contents = content(huge, "0 0 0 1 k 20 20 100 100 re f")
        huge.pages.append(page)
    huge.save(folder + "/huge.pdf")

    rgb = pikepdf.new()
    for text in ("1 1 0 rg 0 0 200 160 re f", None):
        page = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200])))
        if text is not None:
            page.obj.Contents = content(rgb, text)
        rgb.pages.append(page)
    rgb.save(folder + "/rgb.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
