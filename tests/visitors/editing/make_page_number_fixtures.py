#!/usr/bin/env python3
"""Writes the fixtures of the page-number tests into a folder (argument 1): the samples to grab
and the pages to number with pikepdf, and the pages the numbered output must render like,
drawn independently with reportlab and stamped onto the input page with pikepdf. Helvetica
(WinAnsiEncoding, not embedded) writes every text.

sample.pdf      the footer "page 7 of 12" shown at (45, 15), size 10
framed.pdf      the same footer on a light gray box framed in black, 1 wide, its outer edge
                (40, 10)-(240, 110)
tj.pdf          "page 1", then "2" after a kern of 200, then " of 3", in one TJ
two-texts.pdf   "p 1" and "x 22" shown by two Tj
subset.pdf      "page 7" in a font named as an embedded subset (ABCDEF+Helvetica, FontFile3)
blank3.pdf      three blank 400 x 300 pages
footers.pdf     three 400 x 300 pages; pages 1 and 3 show the footer "page 7 of 12" at (12, 15)
rotated.pdf     a blank 300 x 400 page turned by /Rotate 90 (shown 400 x 300)
cropped.pdf     a blank 700 x 700 page cropped to (200, 200)-(500, 500)
black.pdf       a 400 x 300 page painted black all over
ref-NAME.pdf    the expected pages, drawn by reportlab:
  plain         the framed footer "page 3 of 12" with its frame's outer corner at (10, 10)
  rotated       the framed footer "page 1 of 12" at (10, 10) as the turned page is shown
  cropped       the framed footer "page 1 of 12", its frame's top right 10 inside the top right
                of the 300 x 300 crop box
  background    a black page, a white rectangle reaching 5.67 beyond the frame, the frame and
                "page 1 of 12" at (10, 10)

Usage: make_page_number_fixtures.py OUT_FOLDER
"""
import io
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name
from reportlab.lib.colors import black, white
from reportlab.pdfgen import canvas

OUT = sys.argv[1]
FRAME = b"q 0 G 0.8 g 1 w 40.5 10.5 199 99 re B Q\n"
FOOTER = b"BT /F1 10 Tf 45 15 Td (page 7 of 12) Tj ET\n"


def helvetica(pdf):
    return pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica,
                                        Encoding=Name.WinAnsiEncoding))


def write(name, contents, media=(0, 0, 400, 300), rotate=None, crop=None, font=None):
    pdf = pikepdf.new()
    for content in contents:
        resources = Dictionary(Font=Dictionary(F1=font(pdf) if font else helvetica(pdf)))
        page = Dictionary(Type=Name.Page, MediaBox=Array(list(media)), Resources=resources,
                          Contents=pdf.make_stream(content))
        if rotate is not None:
            page.Rotate = rotate
        if crop is not None:
            page.CropBox = Array(list(crop))
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


def subset_font(pdf):
    program = pdf.make_stream(b"\x00" * 16, Subtype=Name.Type1C)
    descriptor = pdf.make_indirect(Dictionary(
        Type=Name.FontDescriptor, FontName=Name("/ABCDEF+Helvetica"), Flags=32,
        FontBBox=Array([-166, -225, 1000, 931]), ItalicAngle=0, Ascent=718, Descent=-207,
        CapHeight=718, StemV=88, FontFile3=program))
    return pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name("/ABCDEF+Helvetica"),
                                        Encoding=Name.WinAnsiEncoding, FontDescriptor=descriptor,
                                        FirstChar=32, LastChar=126,
                                        Widths=Array([500] * 95)))


def reference(name, draw, width=400, height=300, ground=None):
    data = io.BytesIO()
    c = canvas.Canvas(data, pagesize=(width, height))
    if ground:
        c.setFillColor(ground)
        c.rect(0, 0, width, height, stroke=0, fill=1)
    draw(c)
    c.showPage()
    c.save()
    stamp = pikepdf.open(io.BytesIO(data.getvalue()))
    pdf = pikepdf.new()
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, width, height]),
                      Resources=Dictionary(), Contents=pdf.make_stream(b""))
    pdf.pages.append(pikepdf.Page(page))
    pdf.pages[0].add_overlay(stamp.pages[0])
    pdf.save(os.path.join(OUT, "ref-" + name + ".pdf"))


def framed(text, x, y, background=False):
    """The framed footer with the frame's outer lower-left corner at (x, y)."""
    def draw(c):
        if background:
            c.setFillColor(white)
            c.rect(x - 5.67, y - 5.67, 200 + 11.34, 100 + 11.34, stroke=0, fill=1)
        c.setStrokeColor(black)
        c.setFillGray(0.8)
        c.setLineWidth(1)
        c.rect(x + 0.5, y + 0.5, 199, 99, stroke=1, fill=1)
        c.setFillColor(black)
        c.setFont("Helvetica", 10)
        c.drawString(x + 5, y + 5, text)
    return draw


def main():
    write("sample.pdf", [FOOTER])
    write("framed.pdf", [FRAME + FOOTER])
    write("tj.pdf", [b"BT /F1 10 Tf 45 15 Td [(page 1) -200 (2) ( of 3)] TJ ET\n"])
    write("two-texts.pdf", [b"BT /F1 10 Tf 45 15 Td (p 1) Tj 40 0 Td (x 22) Tj ET\n"])
    write("subset.pdf", [b"BT /F1 10 Tf 45 15 Td (page 7) Tj ET\n"], font=subset_font)
    write("blank3.pdf", [b"", b"", b""])
    old = b"BT /F1 10 Tf 12 15 Td (page 7 of 12) Tj ET\n"
    write("footers.pdf", [old, b"", old])
    write("rotated.pdf", [b""], media=(0, 0, 300, 400), rotate=90)
    write("cropped.pdf", [b""], media=(0, 0, 700, 700), crop=(200, 200, 500, 500))
    write("black.pdf", [b"0 g 0 0 400 300 re f\n"])
    reference("plain", framed("page 3 of 12", 10, 10))
    reference("rotated", framed("page 1 of 12", 10, 10))
    reference("cropped", framed("page 1 of 12", 300 - 10 - 200, 300 - 10 - 100), 300, 300)
    reference("background", framed("page 1 of 12", 10, 10, background=True), ground=black)


main()
