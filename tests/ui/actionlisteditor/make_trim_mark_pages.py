#!/usr/bin/env python3
"""Writes the boxes-from-marks pane's editor fixture with reportlab into a folder (argument 1).

trim-marks.pdf: one 300 x 300 page without trim box: a grey square filling (100, 100)-(200, 200)
and, around that box, trim marks in the registration colour (CMYK 400 %): at each corner a
horizontal and a vertical line of 15 points, 6 points off the corner, 0.25 points wide.

Usage: make_trim_mark_pages.py OUT_FOLDER
"""
import os
import sys

from reportlab.pdfgen import canvas

X0, Y0, X1, Y1 = 100, 100, 200, 200
GAP, LENGTH = 6, 15


def main():
    page = canvas.Canvas(os.path.join(sys.argv[1], "trim-marks.pdf"), pagesize=(300, 300))
    page.setFillColorCMYK(0, 0, 0, 0.3)
    page.rect(X0, Y0, X1 - X0, Y1 - Y0, stroke=0, fill=1)
    page.setStrokeColorCMYK(1, 1, 1, 1)
    page.setLineWidth(0.25)
    for x, y, sx, sy in ((X0, Y0, -1, -1), (X1, Y0, 1, -1), (X0, Y1, -1, 1), (X1, Y1, 1, 1)):
        page.line(x + sx * GAP, y, x + sx * (GAP + LENGTH), y)
        page.line(x, y + sy * GAP, x, y + sy * (GAP + LENGTH))
    page.showPage()
    page.save()


main()
