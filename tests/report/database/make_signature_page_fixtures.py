#!/usr/bin/python3
"""Writes two one-page files into the folder given, written by pikepdf.

same.pdf: a page that clips to a rectangle, fills a square in the clip and strokes a line after
it ("q 0 0 10 10 re W n 0 0 1 1 re f Q 0 0 m 5 5 l S").
added.pdf: the same page with one more stroked line at its end.
"""
import sys

import pikepdf

folder = sys.argv[1]
CONTENT = b"q 0 0 10 10 re W n 0 0 1 1 re f Q 0 0 m 5 5 l S"
for name, content in (("same.pdf", CONTENT), ("added.pdf", CONTENT + b" 1 1 m 2 2 l S")):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    pdf.pages[0].Contents = pikepdf.Stream(pdf, content)
    pdf.save(folder + "/" + name)
