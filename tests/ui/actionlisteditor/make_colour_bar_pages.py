#!/usr/bin/env python3
"""Writes the colour-bar pane's editor fixture with reportlab into a folder (argument 1).

inks.pdf: one 400 x 400 page with the trim box (100, 100)-(300, 300): a square in CMYK
(0.2, 0.4, 0.6, 0.8) and one in the spot ink "Gold" (alternate CMYK 0, 0.2, 1, 0.1), both
inside the trim box.

Usage: make_colour_bar_pages.py OUT_FOLDER
"""
import os
import sys

from reportlab.lib.colors import CMYKColorSep
from reportlab.pdfgen import canvas


def main():
    page = canvas.Canvas(os.path.join(sys.argv[1], "inks.pdf"), pagesize=(400, 400))
    page.setTrimBox((100, 100, 300, 300))
    page.setFillColorCMYK(0.2, 0.4, 0.6, 0.8)
    page.rect(120, 120, 60, 60, stroke=0, fill=1)
    page.setFillColor(CMYKColorSep(0, 0.2, 1, 0.1, spotName="Gold", density=1))
    page.rect(200, 200, 60, 60, stroke=0, fill=1)
    page.showPage()
    page.save()


main()
