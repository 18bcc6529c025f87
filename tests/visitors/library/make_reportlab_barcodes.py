#!/usr/bin/env python3
"""Draws one barcode per page with reportlab's barcode drawings into barcodes.pdf (360 x 240
pages) in a folder (argument 1), and writes codes.txt beside it: per line the page number, the
drawing's name and the data the symbol holds, tab-separated. Then four more pages:
  11  the QR code of page 9, 90 x 90, its top-left corner at (20, 220)
  12  the Code 128 of page 3 turned by a quarter
  13  the QR code and the Code 128 side by side
  14  nothing
The pages are rendered with pdftoppm -gray by the tests.

Usage: make_reportlab_barcodes.py OUT_FOLDER
"""
import os
import sys

from reportlab.graphics import renderPDF
from reportlab.graphics.barcode import createBarcodeDrawing
from reportlab.pdfgen import canvas

OUT = sys.argv[1]
# Name, data, the digits the symbol shows when the drawing adds a check digit, options.
CODES = [
    ("Standard39", "HELLO-39", "HELLO-39", dict(checksum=0, barWidth=1.5, barHeight=60)),
    ("Standard93", "CODE93", "CODE93", dict(barWidth=1.5, barHeight=60)),
    ("Code128", "Code 128 text", "Code 128 text", dict(barWidth=1.5, barHeight=60)),
    ("Codabar", "A40156B", "A40156B", dict(checksum=0, barWidth=1.5, barHeight=60)),
    ("I2of5", "12345670", "12345670", dict(checksum=0, barWidth=1.5, barHeight=60,
                                          bearers=0)),
    ("EAN8", "9638507", "96385074", dict(barWidth=1.5, barHeight=60)),
    ("EAN13", "400638133393", "4006381333931", dict(barWidth=1.5, barHeight=60)),
    ("UPCA", "03600029145", "036000291452", dict(barWidth=1.5, barHeight=60)),
    ("QR", "https://example.org/qr", "https://example.org/qr", dict(barWidth=150,
                                                                  barHeight=150)),
    ("ECC200DataMatrix", "DataMatrix 42", "DataMatrix 42", dict(cellSize="4mm")),
]

pdf = canvas.Canvas(os.path.join(OUT, "barcodes.pdf"), pagesize=(360, 240))
with open(os.path.join(OUT, "codes.txt"), "w") as listing:
    for page, (name, data, shown, options) in enumerate(CODES, start=1):
        drawing = createBarcodeDrawing(name, value=data, **options)
        scale = min(300.0 / drawing.width, 180.0 / drawing.height, 1.0)
        drawing.scale(scale, scale)
        drawing.width *= scale
        drawing.height *= scale
        renderPDF.draw(drawing, pdf, (360 - drawing.width) / 2, (240 - drawing.height) / 2)
        pdf.showPage()
        listing.write("%d\t%s\t%s\n" % (page, name, shown))


def place(name, data, options, x, y, width, height, turn=0):
    drawing = createBarcodeDrawing(name, value=data, **options)
    pdf.saveState()
    pdf.translate(x, y)
    pdf.rotate(turn)
    sx = width / drawing.width
    sy = height / drawing.height
    pdf.scale(sx, sy)
    renderPDF.draw(drawing, pdf, 0, 0)
    pdf.restoreState()


qr = dict(barWidth=150, barHeight=150)
code128 = dict(barWidth=1.2, barHeight=50)
place("QR", "https://example.org/qr", qr, 20, 130, 90, 90)
pdf.showPage()
place("Code128", "Code 128 text", code128, 230, 20, 200, 60, turn=90)
pdf.showPage()
place("QR", "https://example.org/qr", qr, 20, 60, 120, 120)
place("Code128", "Code 128 text", code128, 160, 90, 190, 60)
pdf.showPage()
pdf.showPage()
pdf.save()
