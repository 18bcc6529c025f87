#!/usr/bin/env python3
"""Writes none.pdf: a DeviceN [/Magenta /None] square (tints 1, 0.5) lower left and a DeviceN
[/None /None] square (tints 1, 1) upper right, both with a tint transform that turns the None
tint into grey, so that a renderer which paints the None colorant shows it.
Also none-rgb.pdf: the same two spaces over a red page, for an RGB rendering: a space of None
colorants only leaves the red alone.

Usage: make_none_colorant_fixtures.py <folder>.
"""

import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream


def grey_tint(pdf):
    tint = Stream(pdf, b"{ exch pop dup dup }")
    tint.FunctionType = 4
    tint.Domain = Array([0, 1, 0, 1])
    tint.Range = Array([0, 1, 0, 1, 0, 1])
    return pdf.make_indirect(tint)


def main(folder):
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(144, 144))
    tint = grey_tint(pdf)
    spaces = Dictionary(
        N=Array([Name.DeviceN, Array([Name.Magenta, Name("/None")]), Name.DeviceRGB, tint]),
        N2=Array([Name.DeviceN, Array([Name("/None"), Name("/None")]), Name.DeviceRGB, tint]))
    page.obj.Resources = Dictionary(ColorSpace=spaces)
    page.obj.Contents = Stream(
        pdf, b"/N cs 1 0.5 sc 10 10 60 60 re f /N2 cs 1 1 sc 74 74 60 60 re f")
    pdf.save(os.path.join(folder, "none.pdf"))

    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(144, 144))
    tint = grey_tint(pdf)
    spaces = Dictionary(
        N=Array([Name.DeviceN, Array([Name.Magenta, Name("/None")]), Name.DeviceRGB, tint]),
        N2=Array([Name.DeviceN, Array([Name("/None"), Name("/None")]), Name.DeviceRGB, tint]))
    page.obj.Resources = Dictionary(ColorSpace=spaces)
    page.obj.Contents = Stream(
        pdf, b"1 0 0 rg 0 0 144 144 re f "
             b"/N cs 1 0.5 sc 10 10 60 60 re f /N2 cs 1 1 sc 74 74 60 60 re f")
    pdf.save(os.path.join(folder, "none-rgb.pdf"))


if __name__ == "__main__":
    main(sys.argv[1])
