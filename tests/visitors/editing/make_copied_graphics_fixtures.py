#!/usr/bin/env python3
"""Writes the fixtures of the copied-graphics tests into a folder (argument 1): the samples and
the pages to add to with pikepdf, and the pages the copies must render like, drawn
independently with reportlab and stamped onto an empty page with pikepdf.

paths.pdf       the sample of two paths: a red 80 x 40 rectangle at (10, 10) and a blue 40 x 60
                one at (100, 10); together a 130 x 60 block from (10, 10)
image.pdf       the sample of one image: 2 x 2 pixels (red, green / blue, yellow) shown 100 x 100
                at (10, 10)
blank.pdf       one empty 400 x 300 page
rotated.pdf     an empty 300 x 400 page turned by /Rotate 90 (shown 400 x 300)
unit2.pdf       blank.pdf with /UserUnit 2
crop300.pdf     a 400 x 300 page whose crop box is 300 wide (50..350)
ref-NAME.pdf    a 400 x 300 page with the expected copies drawn by reportlab:
  paths         the block with its lower left at (50, 50)
  paths-grid    two columns at x 50 and 200, two rows at y 50 and 130 (20 between edges)
  paths-gap     the grid without its upper right block (it touched the ignore region)
  paths-turned  the block turned by 90 degrees and scaled by 150 %, its lower left at (50, 50)
  paths-unit2   the block at half size (in user units of 2) at (25, 25)
  paths-centre  the block at (35, 50): a left margin of 100 measured to its centre (130 wide)
  image         the image at (50, 50), 100 x 100

Usage: make_copied_graphics_fixtures.py OUT_FOLDER
"""
import io
import os
import sys

import pikepdf
from PIL import Image
from pikepdf import Array, Dictionary, Name
from reportlab.lib.colors import blue, red
from reportlab.lib.utils import ImageReader
from reportlab.pdfgen import canvas

OUT = sys.argv[1]
PATHS = b"1 0 0 rg 10 10 80 40 re f 0 0 1 rg 100 10 40 60 re f\n"
PIXELS = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)]


def page(pdf, media, contents=b"", resources=None, **extra):
    dictionary = Dictionary(Type=Name.Page, MediaBox=Array(media),
                            Resources=resources if resources is not None else Dictionary(),
                            Contents=pdf.make_stream(contents))
    for key, value in extra.items():
        dictionary[Name("/" + key)] = value
    pdf.pages.append(pikepdf.Page(dictionary))


def save(name, media, contents=b"", resources=None, **extra):
    pdf = pikepdf.new()
    page(pdf, media, contents, resources, **extra)
    pdf.save(os.path.join(OUT, name))


def image_sample():
    pdf = pikepdf.new()
    data = bytes(v for pixel in PIXELS for v in pixel)
    image = pdf.make_stream(data, Type=Name.XObject, Subtype=Name.Image, Width=2, Height=2,
                            ColorSpace=Name.DeviceRGB, BitsPerComponent=8)
    page(pdf, [0, 0, 200, 200], b"q 100 0 0 100 10 10 cm /Im1 Do Q\n",
         Dictionary(XObject=Dictionary(Im1=image)))
    pdf.save(os.path.join(OUT, "image.pdf"))


def reference(name, draw):
    data = io.BytesIO()
    c = canvas.Canvas(data, pagesize=(400, 300))
    draw(c)
    c.showPage()
    c.save()
    stamp = pikepdf.open(io.BytesIO(data.getvalue()))
    pdf = pikepdf.new()
    page(pdf, [0, 0, 400, 300])
    pdf.pages[0].add_overlay(stamp.pages[0])
    pdf.save(os.path.join(OUT, "ref-" + name + ".pdf"))


def block(c, x, y, scale=1.0):
    """The two rectangles of the sample with the block's lower left at (x, y)."""
    c.setFillColor(red)
    c.rect(x, y, 80 * scale, 40 * scale, stroke=0, fill=1)
    c.setFillColor(blue)
    c.rect(x + 90 * scale, y, 40 * scale, 60 * scale, stroke=0, fill=1)


def turned(c):
    # Turned by 90 degrees about the origin and scaled by 1.5: red x -75..-15, y 15..135; blue
    # x -105..-15, y 150..210; the block from (-105, 15) moved to (50, 50).
    c.setFillColor(red)
    c.rect(80, 50, 60, 120, stroke=0, fill=1)
    c.setFillColor(blue)
    c.rect(50, 185, 90, 60, stroke=0, fill=1)


def image(c):
    picture = Image.new("RGB", (2, 2))
    picture.putdata(PIXELS)
    # Rows of a PDF image run top first, PIL's too.
    c.drawImage(ImageReader(picture), 50, 50, 100, 100)


def main():
    save("paths.pdf", [0, 0, 200, 200], PATHS)
    image_sample()
    save("blank.pdf", [0, 0, 400, 300])
    save("rotated.pdf", [0, 0, 300, 400], Rotate=90)
    save("unit2.pdf", [0, 0, 400, 300], UserUnit=2)
    save("crop300.pdf", [0, 0, 400, 300], CropBox=Array([50, 0, 350, 300]))
    reference("paths", lambda c: block(c, 50, 50))
    grid = [(50, 50), (50, 130), (200, 50), (200, 130)]
    reference("paths-grid", lambda c: [block(c, x, y) for x, y in grid])
    reference("paths-gap", lambda c: [block(c, x, y) for x, y in grid[:3]])
    reference("paths-turned", turned)
    reference("paths-unit2", lambda c: block(c, 25, 25, 0.5))
    reference("paths-centre", lambda c: block(c, 35, 50))
    reference("image", image)


main()
