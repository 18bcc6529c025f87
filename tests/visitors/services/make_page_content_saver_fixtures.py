#!/usr/bin/python3
"""Writes saver.pdf into the folder given, with pikepdf: two pages of the same content, a red
stroked line 2 units wide between a graphics-state save and restore, then a blue filled
rectangle, the first page's content stream Flate-compressed, the second's not."""
import sys
import zlib

import pikepdf
from pikepdf import Name

CONTENT = b"q\n1 0 0 RG\n2 w\n10 10 m\n90 90 l\nS\nQ\n0 0 1 rg\n20 20 50 50 re\nf\n"

pdf = pikepdf.new()
for compress in (True, False):
    page = pdf.add_blank_page(page_size=(100, 100))
    if compress:
        stream = pikepdf.Stream(pdf, zlib.compress(CONTENT))
        stream.Filter = Name.FlateDecode
    else:
        stream = pikepdf.Stream(pdf, CONTENT)
    page.obj.Contents = pdf.make_indirect(stream)
pdf.save(sys.argv[1] + "/saver.pdf", compress_streams=False)
