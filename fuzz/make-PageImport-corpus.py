#!/usr/bin/env python3
"""Writes the seed corpus of the PageImport fuzz target into fuzz/corpus/PageImport/, with
pikepdf (run it with the system's /usr/bin/python3).

Seeds: pages sharing resources, with a link between them, a document part, inherited
resources, crop box and rotation, labels and a form whose fields share names; pages with layers
(equal ones, one under an order label, one off, alternate configurations, a membership
dictionary); and hostile ones: a field listed in its own kids, a field without a partial name,
a form that is a number, layer properties and optional content of the wrong kinds, and a
page-tree node listed among its own kids above a page without a media box.
"""
import os

import pikepdf
from pikepdf import Array, Dictionary, Name, String

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "PageImport")


def save(pdf, name):
    pdf.save(os.path.join(OUT, name + ".pdf"), compress_streams=False)


def widget(pdf, page, name):
    field = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Widget, FT=Name.Tx,
                                         T=String(name), Rect=Array([0, 0, 50, 20]), P=page))
    page.Annots = Array([field])
    return field


def forms():
    pdf = pikepdf.new()
    font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica))
    shared = pdf.make_indirect(Dictionary(Font=Dictionary(F1=font)))
    pages = [pdf.make_indirect(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 100, 100]),
                                          Resources=shared)) for _ in range(2)]
    inner = pdf.make_indirect(Dictionary(Type=Name.Page))
    middle = pdf.make_indirect(Dictionary(Type=Name.Pages, Kids=Array([inner]), Count=1,
                                          MediaBox=Array([0, 0, 80, 80]), Resources=shared,
                                          Rotate=90, CropBox=Array([0, 0, 70, 70])))
    inner.Parent = middle
    root = pdf.make_indirect(Dictionary(Type=Name.Pages, Kids=Array(pages + [middle]), Count=3))
    for kid in pages + [middle]:
        kid.Parent = root
    pdf.Root.Pages = root
    pages[0].DPart = pdf.make_indirect(Dictionary(Type=Name.DPart))
    first = widget(pdf, pages[0], "name")
    second = widget(pdf, pages[1], "name")
    pages[0].Annots.append(Dictionary(Type=Name.Annot, Subtype=Name.Link,
                                      Rect=Array([0, 0, 9, 9]),
                                      Dest=Array([pages[1], Name.Fit])))
    pdf.Root.AcroForm = Dictionary(Fields=Array([first, second]), CO=Array([first]),
                                   DA=String("/F1 9 Tf 0 g"))
    pdf.Root.PageLabels = Dictionary(Nums=Array([0, Dictionary(S=Name.r), 1,
                                                 Dictionary(S=Name.D, P=String("A-"))]))
    save(pdf, "forms")
    return pdf


def layers():
    pdf = pikepdf.new()
    groups = [pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(n)))
              for n in ("Inner", "Twin", "Twin", "Hidden")]
    member = pdf.make_indirect(Dictionary(Type=Name.OCMD, OCGs=Array(groups[:1])))
    props = Dictionary(L1=groups[0], L2=groups[1], L3=groups[2], L4=groups[3], M=member)
    pdf.add_blank_page(page_size=(100, 100))
    pdf.pages[0].obj.Resources = Dictionary(Properties=props)
    pdf.Root.OCProperties = Dictionary(
        OCGs=Array(groups),
        D=Dictionary(Name=String("Default"), Order=Array([Array([String("Label"), groups[0]]),
                                                          groups[1], groups[2], groups[3]]),
                     OFF=Array([groups[3]])),
        Configs=Array([Dictionary(Name=String("Alt"), OFF=Array([groups[0]])),
                       Dictionary(Name=String("Other"), Order=Array([groups[0]]))]))
    save(pdf, "layers")


def hostile():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    page = pdf.pages[0].obj
    looped = widget(pdf, page, "loop")
    looped.Kids = Array([looped])
    untitled = pdf.make_indirect(Dictionary(FT=Name.Tx))
    pdf.Root.AcroForm = Dictionary(Fields=Array([looped, untitled]))
    save(pdf, "fields-looping-and-untitled")

    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    pdf.Root.AcroForm = 7
    pdf.pages[0].obj.Resources = Dictionary(Properties=Dictionary(A=3, B=Array([1])))
    pdf.Root.OCProperties = Dictionary(OCGs=5, D=Array([]))
    save(pdf, "form-and-layers-of-wrong-kinds")

    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    page = pdf.pages[0].obj
    del page["/MediaBox"]
    page.Parent.Kids.append(page.Parent)
    page.Parent.Count = 2
    save(pdf, "tree-with-itself-as-kid")


def main():
    os.makedirs(OUT, exist_ok=True)
    forms()
    layers()
    hostile()


if __name__ == "__main__":
    main()
