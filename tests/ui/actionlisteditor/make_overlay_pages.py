#!/usr/bin/env python3
"""Writes the overlay pane's editor fixtures with pikepdf into a folder (argument 1).

overlay-source.pdf: one 300 x 300 page reading "WATERMARK SOURCE" in Helvetica 24 at (40, 150).
overlay-target.pdf: three 300 x 300 pages, page n reading "Target page n" in Helvetica 12 at
(40, 40).

Usage: make_overlay_pages.py OUT_FOLDER
"""
import os
import sys

import pikepdf


def text_page(pdf, text, size, x, y):
    font = pdf.make_indirect(
        pikepdf.Dictionary(
            Type=pikepdf.Name.Font,
            Subtype=pikepdf.Name.Type1,
            BaseFont=pikepdf.Name.Helvetica,
            Encoding=pikepdf.Name.WinAnsiEncoding,
        )
    )
    content = "BT /F1 {} Tf {} {} Td ({}) Tj ET".format(size, x, y, text).encode("ascii")
    page = pikepdf.Dictionary(
        Type=pikepdf.Name.Page,
        MediaBox=[0, 0, 300, 300],
        Resources=pikepdf.Dictionary(Font=pikepdf.Dictionary(F1=font)),
        Contents=pdf.make_stream(content),
    )
    pdf.pages.append(pikepdf.Page(page))


def main():
    folder = sys.argv[1]
    source = pikepdf.new()
    text_page(source, "WATERMARK SOURCE", 24, 40, 150)
    source.save(os.path.join(folder, "overlay-source.pdf"))
    target = pikepdf.new()
    for n in (1, 2, 3):
        text_page(target, "Target page {}".format(n), 12, 40, 40)
    target.save(os.path.join(folder, "overlay-target.pdf"))


main()
