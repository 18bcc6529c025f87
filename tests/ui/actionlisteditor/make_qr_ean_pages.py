#!/usr/bin/env python3
"""Writes the barcode pages of the editor's scan run into a folder (argument 1) with reportlab,
a writer other than ours: QR codes and EAN-13 symbols drawn as filled rectangles.

codes.pdf, 360 x 300 pt pages:
  page 1  one QR code and one EAN-13 symbol side by side;
  page 2  two QR codes above one EAN-13 symbol;
  page 3  one EAN-13 symbol and no QR code.
"""
import sys

from reportlab.graphics import renderPDF
from reportlab.graphics.barcode import eanbc, qr
from reportlab.graphics.shapes import Drawing
from reportlab.pdfgen import canvas

OUT = sys.argv[1]
WIDTH, HEIGHT = 360, 300


def qr_code(c, text, x, y, size=110):
    widget = qr.QrCodeWidget(text)
    x0, y0, x1, y1 = widget.getBounds()
    drawing = Drawing(size, size, transform=[size / (x1 - x0), 0, 0, size / (y1 - y0), 0, 0])
    drawing.add(widget)
    renderPDF.draw(drawing, c, x, y)


def ean13(c, digits, x, y):
    widget = eanbc.Ean13BarcodeWidget(digits, barHeight=60)
    x0, y0, x1, y1 = widget.getBounds()
    drawing = Drawing(x1 - x0, y1 - y0)
    drawing.add(widget)
    renderPDF.draw(drawing, c, x, y)


c = canvas.Canvas(f"{OUT}/codes.pdf", pagesize=(WIDTH, HEIGHT))
qr_code(c, "QR one 271", 30, 150)
ean13(c, "400638133393", 200, 170)
c.showPage()
qr_code(c, "QR two 271 A", 20, 170)
qr_code(c, "https://example.org/271", 200, 170)
ean13(c, "978020137962", 120, 30)
c.showPage()
ean13(c, "590123412345", 120, 110)
c.showPage()
c.save()
