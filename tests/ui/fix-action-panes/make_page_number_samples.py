#!/usr/bin/env python3
"""Writes the sample texts of the page-number pane's tests into a folder (argument 1), one
400 x 300 page each, with pikepdf. Helvetica (WinAnsiEncoding, not embedded) writes every text
but the subset one; each is shown at (45, 15), size 10.

page-3-of-12.pdf  "Page 3 of 12"
no-7.pdf          "No. 7"
page-iv.pdf       "Page iv"
subset.pdf        "Page 7" in a font named as an embedded subset (ABCDEF+Helvetica, FontFile3)
blank3.pdf        three blank pages to number

Usage: make_page_number_samples.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def helvetica(pdf):
    return pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica,
                                        Encoding=Name.WinAnsiEncoding))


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


def write(name, contents, font=helvetica):
    pdf = pikepdf.new()
    for content in contents:
        resources = Dictionary(Font=Dictionary(F1=font(pdf)))
        page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 300]), Resources=resources,
                          Contents=pdf.make_stream(content))
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


def shown(text):
    return b"BT /F1 10 Tf 45 15 Td (" + text + b") Tj ET\n"


def main():
    write("page-3-of-12.pdf", [shown(b"Page 3 of 12")])
    write("no-7.pdf", [shown(b"No. 7")])
    write("page-iv.pdf", [shown(b"Page iv")])
    write("subset.pdf", [shown(b"Page 7")], font=subset_font)
    write("blank3.pdf", [b"", b"", b""])


main()
