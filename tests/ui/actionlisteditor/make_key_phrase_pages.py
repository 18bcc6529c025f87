#!/usr/bin/env python3
"""Writes the key-phrase pane's editor fixture with reportlab into a folder (argument 1).

keyphrase.pdf: one 612 x 792 page in DejaVu Sans, which reportlab embeds as a subset
(WinAnsiEncoding). Its first line is two text objects side by side, "Pay the total " and
"amount due", so that "total amount" runs across them; the line below belongs to the same block,
and a line far below to another.

Usage: make_key_phrase_pages.py OUT_FOLDER
"""
import os
import sys

from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def main():
    pdfmetrics.registerFont(TTFont("DejaVu", DEJAVU))
    page = canvas.Canvas(os.path.join(sys.argv[1], "keyphrase.pdf"), pagesize=(612, 792))
    page.setFont("DejaVu", 12)
    first = "Pay the total "
    page.drawString(72, 700, first)
    page.drawString(72 + pdfmetrics.stringWidth(first, "DejaVu", 12), 700, "amount due")
    page.drawString(72, 686, "Thank you for your order")
    page.drawString(72, 400, "Other block stays")
    page.showPage()
    page.save()


main()
