#!/usr/bin/env python3
"""Writes the find-and-replace pane's editor fixture with reportlab into a folder (argument 1).

invoice.pdf: one 612 x 792 page of lines in DejaVu Sans, which reportlab embeds as a subset
(WinAnsiEncoding); "Invoice" stands in three cases, and the letters of "Receipt" are all in the
subset since one line reads "Receipts are kept".

Usage: make_invoice_pages.py OUT_FOLDER
"""
import os
import sys

from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LINES = ["Invoice 1001", "Your invoice is attached", "Receipts are kept", "INVOICE total"]


def main():
    pdfmetrics.registerFont(TTFont("DejaVu", DEJAVU))
    page = canvas.Canvas(os.path.join(sys.argv[1], "invoice.pdf"), pagesize=(612, 792))
    page.setFont("DejaVu", 12)
    for i, line in enumerate(LINES):
        page.drawString(72, 700 - 20 * i, line)
    page.showPage()
    page.save()


main()
