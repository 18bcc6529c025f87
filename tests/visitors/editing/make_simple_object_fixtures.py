#!/usr/bin/env python3
"""Writes the fixtures of the simple-object tests into a folder (argument 1): the pages to add
to with pikepdf, and the pages the added objects must render like, drawn independently with
reportlab (shapes) and stamped onto a copy of the input page with pikepdf.

plain.pdf       one 400 x 300 page holding a small gray square at 300..320
rotated.pdf     a 300 x 400 page turned by /Rotate 90 (shown 400 x 300), the same square
unit2.pdf       plain.pdf with /UserUnit 2
two.pdf         two pages like plain.pdf
font.pdf        a page using Helvetica as /F1 (the font source of the text tests)
subset.pdf      a page using as /F1 an embedded TrueType subset of DejaVu Sans (made with
                fontTools) that holds the glyph of "A" only
ref-NAME.pdf    plain.pdf (or its shown form) with the expected object drawn by reportlab; the
                objects are placed by their painted box, stroke included, so that a 4-wide
                stroke puts the outline 2 inside the box anchor:
  rect          a 200 x 100 rectangle at (52, 52), red fill, black 4-wide stroke
  rounded       the same with rounded corners of radius 20
  rounded-big   rounded corners of radius 50 (half the height)
  inverted      concave corners of radius 10
  chamfered     corners cut by 20
  ellipse       an ellipse in the box (52, 52)-(252, 152)
  line          a black 4-wide line from the page centre (200, 150) to (300, 250)
  unit2         a 100 x 50 rectangle at (26, 26), stroke 2 wide
  unit2-box     a rectangle as wide as the media box (400, not divided) and 50 high at (26, 26)
  unit2-height  a rectangle 100 wide and as high as the media box (300, not divided) at (26, 26)

Usage: make_simple_object_fixtures.py OUT_FOLDER
"""
import io
import math
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name
from reportlab.lib.colors import black, red
from reportlab.pdfgen import canvas

OUT = sys.argv[1]
SQUARE = b"q 0.5 g 300 10 20 20 re f Q\n"


def base(name, media, rotate=None, unit=None, pages=1):
    pdf = pikepdf.new()
    for _ in range(pages):
        page = Dictionary(Type=Name.Page, MediaBox=Array(media), Resources=Dictionary(),
                          Contents=pdf.make_stream(SQUARE))
        if rotate is not None:
            page.Rotate = rotate
        if unit is not None:
            page.UserUnit = unit
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


def font_source():
    pdf = pikepdf.new()
    font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica, Encoding=Name.WinAnsiEncoding))
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=Dictionary(Font=Dictionary(F1=font)),
                      Contents=pdf.make_stream(b"BT /F1 12 Tf 10 10 Td (A) Tj ET\n"))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, "font.pdf"))


def subset_source():
    from fontTools import subset
    from fontTools.ttLib import TTFont
    options = subset.Options()
    options.notdef_outline = True
    font = TTFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="A")
    subsetter.subset(font)
    data = io.BytesIO()
    font.save(data)
    scale = 1000.0 / font["head"].unitsPerEm
    width = int(round(font["hmtx"]["A"][0] * scale))
    pdf = pikepdf.new()
    descriptor = pdf.make_indirect(Dictionary(
        Type=Name.FontDescriptor, FontName=Name("/ABCDEF+DejaVuSans"), Flags=32,
        FontBBox=Array([-1021, -463, 1793, 1232]), ItalicAngle=0, Ascent=928, Descent=-236,
        CapHeight=729, StemV=80, FontFile2=pdf.make_stream(data.getvalue())))
    font_dict = pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.TrueType, BaseFont=Name("/ABCDEF+DejaVuSans"),
        FirstChar=65, LastChar=65, Widths=Array([width]), Encoding=Name.WinAnsiEncoding,
        FontDescriptor=descriptor))
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=Dictionary(Font=Dictionary(F1=font_dict)),
                      Contents=pdf.make_stream(b"BT /F1 12 Tf 10 10 Td (A) Tj ET\n"))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, "subset.pdf"))


def reference(name, draw, width=400, height=300):
    """The plain page with reportlab's drawing stamped over it."""
    data = io.BytesIO()
    c = canvas.Canvas(data, pagesize=(width, height))
    c.setFillColor(red)
    c.setStrokeColor(black)
    c.setLineWidth(4)
    draw(c)
    c.showPage()
    c.save()
    stamp = pikepdf.open(io.BytesIO(data.getvalue()))
    pdf = pikepdf.new()
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, width, height]),
                      Resources=Dictionary(), Contents=pdf.make_stream(SQUARE))
    pdf.pages.append(pikepdf.Page(page))
    pdf.pages[0].add_overlay(stamp.pages[0])
    pdf.save(os.path.join(OUT, "ref-" + name + ".pdf"))


def corners(c, x, y, w, h, r, kind):
    """Inverted (concave) or chamfered corners, drawn with reportlab's path."""
    p = c.beginPath()
    if kind == "chamfered":
        p.moveTo(x + w - r, y)
        for px, py in [(w, r), (w, h - r), (w - r, h), (r, h), (0, h - r), (0, r), (r, 0)]:
            p.lineTo(x + px, y + py)
    else:
        # Each corner a quarter circle around the rectangle's corner, bulging inwards.
        p.moveTo(x + w - r, y)
        p.arcTo(x + w - r, y - r, x + w + r, y + r, startAng=180, extent=-90)
        p.lineTo(x + w, y + h - r)
        p.arcTo(x + w - r, y + h - r, x + w + r, y + h + r, startAng=270, extent=-90)
        p.lineTo(x + r, y + h)
        p.arcTo(x - r, y + h - r, x + r, y + h + r, startAng=0, extent=-90)
        p.lineTo(x, y + r)
        p.arcTo(x - r, y - r, x + r, y + r, startAng=90, extent=-90)
    p.close()
    c.drawPath(p, stroke=1, fill=1)


def main():
    base("plain.pdf", [0, 0, 400, 300])
    base("rotated.pdf", [0, 0, 300, 400], rotate=90)
    base("unit2.pdf", [0, 0, 400, 300], unit=2)
    base("two.pdf", [0, 0, 400, 300], pages=2)
    font_source()
    subset_source()
    reference("rect", lambda c: c.rect(52, 52, 200, 100, stroke=1, fill=1))
    reference("rounded", lambda c: c.roundRect(52, 52, 200, 100, 20, stroke=1, fill=1))
    reference("rounded-big", lambda c: c.roundRect(52, 52, 200, 100, 50, stroke=1, fill=1))
    reference("inverted", lambda c: corners(c, 52, 52, 200, 100, 10, "inverted"))
    reference("chamfered", lambda c: corners(c, 52, 52, 200, 100, 20, "chamfered"))
    reference("ellipse", lambda c: c.ellipse(52, 52, 252, 152, stroke=1, fill=1))
    reference("line", lambda c: c.line(200, 150, 300, 250))

    def unit2(c):
        c.setLineWidth(2)
        c.rect(26, 26, 100, 50, stroke=1, fill=1)
    reference("unit2", unit2)

    def unit2_box(c):
        c.setLineWidth(2)
        c.rect(26, 26, 400, 50, stroke=1, fill=1)
    reference("unit2-box", unit2_box)

    def unit2_height(c):
        c.setLineWidth(2)
        c.rect(26, 26, 100, 300, stroke=1, fill=1)
    reference("unit2-height", unit2_height)


main()
