#!/usr/bin/env python3
"""Writes the page-import fixtures into a folder (argument 1) with pikepdf, a writer other than
ours.

forms.pdf: three pages. Pages 0 and 1 share one indirect /Resources dictionary with one indirect
font; page 0 has a link to page 1, a /DPart entry, crop and trim boxes and the widget of the
text field "name"; page 1 has the widget of the field "other"; page 2 sits below an
intermediate node and takes /Resources, /CropBox and /Rotate from it. Labels: roman from page
0, "A-" decimal from page 2. The form has /DA, /DR and /NeedAppearances.

target.pdf: one page with the widget of its own text field "name" (no kids) and a form of its
own /DA, /DR and /NeedAppearances false.

layers.pdf: page 0 names the layers Inner (under the order label "Collection"), Twin A and
Twin B (equal dictionaries) and Hidden (off); page 1 names only a membership dictionary. The
default configuration is named "Source"; alternate configurations "Alt" and "Other".

layered_target.pdf: one page, the layer Twin (equal to Twin A), the order
[["Collection" Twin]] and an alternate configuration "Alt" without /Order.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]


def content(pdf, text):
    return pdf.make_stream(text.encode())


def widget(pdf, page, name, rect):
    field = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Widget, FT=Name.Tx,
                                         T=String(name), Rect=Array(rect), P=page,
                                         V=String(name + " value")))
    page.Annots = Array([field]) if "/Annots" not in page else page.Annots
    if field not in list(page.Annots):
        page.Annots.append(field)
    return field


def forms(path):
    pdf = pikepdf.new()
    font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica))
    shared = pdf.make_indirect(Dictionary(Font=Dictionary(F1=font)))
    draw = "BT /F1 24 Tf 20 50 Td (page %d) Tj ET 0 0 1 rg 10 10 30 30 re f"
    p0 = pdf.make_indirect(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 150]),
                                      CropBox=Array([5, 5, 195, 145]),
                                      TrimBox=Array([10, 10, 190, 140]), Resources=shared,
                                      Contents=content(pdf, draw % 0)))
    p1 = pdf.make_indirect(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 150]),
                                      Resources=shared, Contents=content(pdf, draw % 1)))
    p2 = pdf.make_indirect(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 300, 150]),
                                      Contents=content(pdf, draw % 2)))
    inherited = pdf.make_indirect(Dictionary(Font=Dictionary(F1=font)))
    middle = pdf.make_indirect(Dictionary(Type=Name.Pages, Kids=Array([p2]), Count=1,
                                          Resources=inherited,
                                          CropBox=Array([0, 0, 250, 150]), Rotate=90))
    root = pdf.make_indirect(Dictionary(Type=Name.Pages, Kids=Array([p0, p1, middle]), Count=3))
    for kid in (p0, p1, middle):
        kid.Parent = root
    p2.Parent = middle
    pdf.Root.Pages = root
    p0.Annots = Array([pdf.make_indirect(Dictionary(
        Type=Name.Annot, Subtype=Name.Link, Rect=Array([0, 0, 50, 50]),
        Dest=Array([p1, Name.XYZ, 0, 0, 0])))])
    p0.DPart = pdf.make_indirect(Dictionary(Type=Name.DPart))
    name = widget(pdf, p0, "name", [100, 100, 180, 120])
    other = widget(pdf, p1, "other", [100, 100, 180, 120])
    pdf.Root.AcroForm = pdf.make_indirect(Dictionary(
        Fields=Array([name, other]), DA=String("/F1 9 Tf 0 g"),
        DR=Dictionary(Font=Dictionary(F1=font)), NeedAppearances=True,
        CO=Array([name])))
    pdf.Root.PageLabels = Dictionary(Nums=Array([
        0, Dictionary(S=Name.r), 2, Dictionary(S=Name.D, P=String("A-"))]))
    pdf.save(path)


def target(path):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    page = pdf.pages[0].obj
    name = widget(pdf, page, "name", [10, 10, 90, 30])
    name.AA = Dictionary(K=Dictionary(S=Name.JavaScript, JS=String("1;")))
    pdf.Root.AcroForm = pdf.make_indirect(Dictionary(
        Fields=Array([name]), DA=String("/Helv 12 Tf 0 g"),
        DR=Dictionary(Font=Dictionary(Helv=Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                                      BaseFont=Name.Helvetica))),
        NeedAppearances=False))
    pdf.save(path)


def group(pdf, name):
    return pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(name)))


def layers(path):
    pdf = pikepdf.new()
    inner, twin_a, twin_b, hidden = (group(pdf, n) for n in ("Inner", "Twin", "Twin", "Hidden"))
    unused = group(pdf, "Unused")
    member = pdf.make_indirect(Dictionary(Type=Name.OCMD, OCGs=Array([unused])))
    draw = b"/OC /L1 BDC 0 0 10 10 re f EMC"
    p0 = pdf.make_indirect(Dictionary(
        Type=Name.Page, MediaBox=Array([0, 0, 100, 100]), Contents=pdf.make_stream(draw),
        Resources=Dictionary(Properties=Dictionary(L1=inner, L2=twin_a, L3=twin_b,
                                                   L4=hidden, M=member))))
    p1 = pdf.make_indirect(Dictionary(
        Type=Name.Page, MediaBox=Array([0, 0, 100, 100]), Contents=pdf.make_stream(draw),
        Resources=Dictionary(Properties=Dictionary(M=member))))
    pdf.pages.append(pikepdf.Page(p0))
    pdf.pages.append(pikepdf.Page(p1))
    everything = [inner, twin_a, twin_b, hidden, unused]
    pdf.Root.OCProperties = Dictionary(
        OCGs=Array(everything),
        D=Dictionary(Name=String("Source"), Order=Array([String("Collection"), inner]),
                     OFF=Array([hidden])),
        Configs=Array([
            Dictionary(Name=String("Alt"), Order=Array([inner]), OFF=Array([inner])),
            Dictionary(Name=String("Other"), Order=Array([inner]))]))
    pdf.Root.OCProperties.D.Order = Array([Array([String("Collection"), inner]), twin_a,
                                           twin_b, hidden])
    pdf.save(path)


def layered_target(path):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    twin = group(pdf, "Twin")
    pdf.Root.OCProperties = Dictionary(
        OCGs=Array([twin]),
        D=Dictionary(Name=String("Target"), Order=Array([Array([String("Collection"), twin])])),
        Configs=Array([Dictionary(Name=String("Alt"))]))
    pdf.save(path)


forms(OUT + "/forms.pdf")
target(OUT + "/target.pdf")
layers(OUT + "/layers.pdf")
layered_target(OUT + "/layered_target.pdf")
