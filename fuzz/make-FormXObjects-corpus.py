#!/usr/bin/env python3
"""Writes the seed corpus of the FormXObjects fuzz target into fuzz/corpus/FormXObjects/, with
pikepdf (run it with the system's /usr/bin/python3).

Seeds: forms shared by two pages, nested forms and forms without /Resources, a group form,
forms that paint themselves directly or through another form, forms with a broken /Matrix,
/BBox or /Resources, and forms relying on the state they are painted with (colours, alpha, an
inherited shading pattern, a soft mask whose group is a form, a DefaultRGB of the page).
"""
import os

import pikepdf
from pikepdf import Array, Dictionary, Name

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "FormXObjects")


def form(pdf, data, resources=None, **extra):
    stream = pikepdf.Stream(pdf, data)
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


def save(pdf, name):
    pdf.save(os.path.join(OUT, name + ".pdf"), compress_streams=False)


def shared_and_nested():
    pdf = pikepdf.new()
    shared = form(pdf, b"0 0 1 rg 0 0 50 50 re f\n", Dictionary(), Name=Name.Fm1)
    inner = form(pdf, b"0 1 0 rg 10 10 20 20 re f\n")
    outer = form(pdf, b"/In Do\n", Dictionary(XObject=Dictionary(In=inner)),
                 Matrix=Array([0.5, 0, 0, 0.5, 0, 0]))
    group = form(pdf, b"1 0 1 rg 0 0 30 30 re f\n", Dictionary(),
                 Group=Dictionary(S=Name.Transparency, CS=Name.DeviceRGB, K=True))
    page(pdf, b"/F1 Do 2 0 0 2 0 0 cm /Out Do /G Do\n",
         {"/F1": shared, "/Out": outer, "/G": group})
    page(pdf, b"/F1 Do\n", {"/F1": shared})
    save(pdf, "shared-nested-group")


def self_painting():
    pdf = pikepdf.new()
    a = form(pdf, b"/A Do\n")
    a.Resources = Dictionary(XObject=Dictionary(A=a))
    page(pdf, b"/A Do\n", {"/A": a})
    save(pdf, "paints-itself")

    pdf = pikepdf.new()
    a = form(pdf, b"/B Do\n")
    b = form(pdf, b"/A Do 0 0 m 1 1 l S\n")
    resources = pdf.make_indirect(Dictionary(XObject=Dictionary(A=a, B=b)))
    a.Resources = resources
    b.Resources = resources
    page(pdf, b"/A Do /B Do\n", {"/A": a, "/B": b})
    save(pdf, "paint-each-other")


def broken():
    pdf = pikepdf.new()
    bad_matrix = form(pdf, b"0 0 m 5 5 l S\n", Dictionary(), Matrix=Array([1, 0, Name.X]))
    singular = form(pdf, b"0 0 m 5 5 l S\n", Dictionary(), Matrix=Array([0, 0, 0, 0, 0, 0]))
    no_box = form(pdf, b"0 0 m 5 5 l S\n", Dictionary())
    del no_box.BBox
    bad_resources = form(pdf, b"/Z Do\n", pikepdf.String("none"))
    page(pdf, b"/M Do /S Do /N Do /R Do\n",
         {"/M": bad_matrix, "/S": singular, "/N": no_box, "/R": bad_resources})
    save(pdf, "broken-entries")


def inherited_state():
    pdf = pikepdf.new()
    inherits = form(pdf, b"0 0 40 40 re f 0 45 m 40 45 l S\n", Dictionary())
    group = form(pdf, b"0 0 40 40 re f\n", Dictionary(),
                 Group=Dictionary(S=Name.Transparency, CS=Name.DeviceRGB))
    mask_group = form(pdf, b"0 0 100 100 re f\n", Dictionary(),
                      Group=Dictionary(S=Name.Transparency, CS=Name.DeviceGray))
    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=Array([0, 0, 100, 0]),
                         Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                             C0=Array([1, 0, 0]), C1=Array([0, 0, 1]), N=1))
    pattern = pdf.make_indirect(Dictionary(PatternType=2, Shading=shading,
                                           Matrix=Array([1, 0, 0, 1, 5, 5])))
    cal_rgb = Array([Name.CalRGB, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]))])
    p = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200])))
    p.obj.Contents = pdf.make_stream(
        b"1 0 0 rg 0 0 1 RG 6 w q 1 0 0 1 10 10 cm /F Do Q\n"
        b"q /GS0 gs 1 0 0 1 10 110 cm /G Do Q\n"
        b"q /GS1 gs 0 0 50 50 re f Q\n"
        b"/Pattern cs /P0 scn q 2 0 0 2 0 0 cm /F Do Q\n")
    p.obj.Resources = Dictionary(
        XObject=Dictionary(F=inherits, G=group),
        Pattern=Dictionary(P0=pattern),
        ColorSpace=Dictionary(DefaultRGB=cal_rgb),
        ExtGState=Dictionary(
            GS0=Dictionary(ca=0.5, BM=Name.Multiply),
            GS1=Dictionary(SMask=Dictionary(S=Name.Luminosity, G=mask_group))))
    pdf.pages.append(p)
    save(pdf, "inherited-state")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    shared_and_nested()
    self_painting()
    broken()
    inherited_state()
