"""Writes the form XObject fixtures of the form tests with pikepdf into the folder given.

forms.pdf: page 1 paints a form shared with page 2 (with its own /Resources), a form that
paints a form without /Resources, and a transparency-group form; page 2 paints the shared form.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name


def form(pdf, data, resources=None, **extra):
    stream = pikepdf.Stream(pdf, data)
    stream.Type = Name.XObject
    stream.Subtype = Name.Form
    stream.BBox = Array([0, 0, 100, 100])
    if resources is not None:
        stream.Resources = resources
    for key, value in extra.items():
        stream[Name("/" + key)] = value
    return pdf.make_indirect(stream)


def page(pdf, content, xobjects):
    p = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200])))
    p.obj.Contents = pdf.make_stream(content)
    p.obj.Resources = Dictionary(XObject=Dictionary(xobjects))
    pdf.pages.append(p)


def forms(folder):
    pdf = pikepdf.new()
    shared = form(pdf, b"0 0 1 rg 0 0 50 50 re f\n", Dictionary(), Name=Name.Fm1)
    inner = form(pdf, b"0 1 0 rg 10 10 20 20 re f\n")
    outer = form(pdf, b"1 0 0 RG 4 w 0 0 m 100 100 l S\n/In Do\n",
                 Dictionary(XObject=Dictionary(In=inner)),
                 Matrix=Array([0.5, 0, 0, 0.5, 0, 0]))
    group = form(pdf, b"1 0 1 rg 0 0 30 30 re f\n", Dictionary(),
                 Group=Dictionary(S=Name.Transparency, CS=Name.DeviceRGB, I=True))
    page(pdf, b"q /F1 Do Q q 1 0 0 1 100 0 cm /Out Do Q q 1 0 0 1 100 100 cm /G Do Q\n",
         {"/F1": shared, "/Out": outer, "/G": group})
    page(pdf, b"q 1 0 0 1 50 50 cm /F1 Do Q\n", {"/F1": shared})
    pdf.save(folder + "/forms.pdf")


if __name__ == "__main__":
    forms(sys.argv[1])
