#!/usr/bin/env python3
"""Writes the resource-dictionary fixtures of the resource manager's tests into a folder
(argument 1) with pikepdf, so that the files come from a writer other than ours."""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def new_pdf(page_count):
    pdf = pikepdf.new()
    for _ in range(page_count):
        pdf.add_blank_page(page_size=(200, 200))
    return pdf


def gstate(width):
    return Dictionary(Type=Name.ExtGState, LW=width)


def inheritance(path):
    """Resources on the page tree's root that the pages borrow, with a page of its own."""
    pdf = new_pdf(2)
    pdf.Root.Pages.Resources = Dictionary(
        ColorSpace=Dictionary(CSa=Name.DeviceRGB, CSb=Name.DeviceGray,
                              DefaultCMYK=Name.DeviceCMYK),
        Properties=Dictionary(P0=Dictionary(MCID=0)),
        ProcSet=Array([Name.PDF]))
    first = pdf.pages[0].obj
    del first["/Resources"]
    first.Resources = Dictionary(ColorSpace=Dictionary(Own=Name.DeviceGray))
    # The second page has no resources of its own.
    del pdf.pages[1].obj["/Resources"]
    pdf.save(path, force_version="1.4")


def taken_names(path):
    """Kinds that already hold names: GS1 and GS5 (two entries), CS1 to CS3."""
    pdf = new_pdf(1)
    pdf.pages[0].obj.Resources = Dictionary(
        ExtGState=Dictionary(GS1=gstate(1), GS5=gstate(5)),
        ColorSpace=Dictionary(CS1=Name.DeviceRGB, CS2=Name.DeviceGray, CS3=Name.DeviceCMYK))
    pdf.save(path, force_version="1.4")


def shared(path):
    """Two pages share one indirect Font dictionary; two more share their whole resources."""
    pdf = new_pdf(4)
    fonts = pdf.make_indirect(Dictionary(
        F1=Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica),
        F2=Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Courier)))
    for page in pdf.pages[:2]:
        page.obj.Resources = Dictionary(Font=fonts, ProcSet=Array([Name.PDF, Name.Text]))
    resources = pdf.make_indirect(Dictionary(
        ColorSpace=Dictionary(CS0=Name.DeviceRGB), ProcSet=Array([Name.PDF])))
    for page in pdf.pages[2:]:
        page.obj.Resources = resources
    pdf.save(path, force_version="1.4")


def defaults(path):
    """A ColorSpace kind with all three default spaces beside an ordinary entry."""
    pdf = new_pdf(1)
    cal = Array([Name.CalRGB, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]))])
    pdf.pages[0].obj.Resources = Dictionary(ColorSpace=Dictionary(
        DefaultRGB=cal, DefaultGray=Name.DeviceGray, DefaultCMYK=Name.DeviceCMYK,
        CSx=Name.DeviceRGB))
    pdf.save(path, force_version="1.4")


def procsets(folder):
    """[/PDF /ImageC] under each version that the by-version mode tells apart."""
    for version in ("1.3", "1.4", "2.0"):
        pdf = new_pdf(1)
        pdf.pages[0].obj.Resources = Dictionary(ProcSet=Array([Name.PDF, Name.ImageC]))
        pdf.save(os.path.join(folder, "procset-" + version + ".pdf"), force_version=version)


def main():
    os.makedirs(OUT, exist_ok=True)
    inheritance(os.path.join(OUT, "inheritance.pdf"))
    taken_names(os.path.join(OUT, "taken-names.pdf"))
    shared(os.path.join(OUT, "shared.pdf"))
    defaults(os.path.join(OUT, "defaults.pdf"))
    procsets(OUT)


if __name__ == "__main__":
    main()
