"""Writes the annotation fixtures with pikepdf into the folder given as argument.

annotations.pdf  one page, annotations in this order:
                 0 Text, /F 4 (prints)              1 Link to a URI, no /F
                 2 Link with a GoToR action, /F 6   3 Square, /F 2 (hidden)
                 4 Redact, /F 4|0x200               5 Caret, /F 0x10
                 6 Unknown subtype "Blob", /F 4     7 FileAttachment, /F 4
                 8 Link with a Launch action         9 Widget, /F 4
attachments.pdf  an /EmbeddedFiles tree beside a JavaScript tree whose names are
                 "ADBE::FileAttachmentsCompatibility" and "keep", a FileAttachment and a Text
                 annotation.
collection.pdf   the same with a /Collection in the catalog.
onlyfiles.pdf    a names dictionary holding nothing but /EmbeddedFiles.
names.pdf        three pages drawing one image XObject with a /Name; the first page also draws a
                 form XObject with a /Name and one without.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]


def annot(pdf, subtype, rect, flags=None, **extra):
    d = Dictionary(Type=Name.Annot, Rect=Array(rect), **extra)
    if subtype is not None:
        d.Subtype = Name(subtype)
    if flags is not None:
        d.F = flags
    return pdf.make_indirect(d)


def annotations():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(300, 300))
    page = pdf.pages[0]
    uri = Dictionary(S=Name.URI, URI=String("http://127.0.0.1:9/"))
    gotor = Dictionary(S=Name.GoToR, F=String("other.pdf"), D=Array([0, Name.Fit]))
    launch = Dictionary(S=Name.Launch, F=String("run.exe"))
    page.obj.Annots = Array(
        [
            annot(pdf, "/Text", [10, 10, 30, 30], 4),
            annot(pdf, "/Link", [40, 10, 60, 30], None, A=uri),
            annot(pdf, "/Link", [70, 10, 90, 30], 6, A=gotor),
            annot(pdf, "/Square", [100, 10, 120, 30], 2),
            annot(pdf, "/Redact", [130, 10, 150, 30], 4 | 0x200),
            annot(pdf, "/Caret", [160, 10, 180, 30], 0x10),
            annot(pdf, "/Blob", [190, 10, 210, 30], 4),
            annot(pdf, "/FileAttachment", [220, 10, 240, 30], 4),
            annot(pdf, "/Link", [250, 10, 270, 30], None, A=launch),
            annot(pdf, "/Widget", [10, 50, 30, 70], 4, FT=Name.Btn),
        ]
    )
    pdf.save(folder + "/annotations.pdf")


def attachments(name, collection, only_files):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    spec = pikepdf.AttachedFileSpec(pdf, b"attached bytes", filename="a.txt")
    pdf.attachments["a.txt"] = spec
    if not only_files:
        js = lambda text: pdf.make_indirect(Dictionary(S=Name.JavaScript, JS=String(text)))
        pdf.Root.Names.JavaScript = Dictionary(
            Names=Array(
                [
                    String("ADBE::FileAttachmentsCompatibility"),
                    js("compat();"),
                    String("keep"),
                    js("keep();"),
                ]
            )
        )
        pdf.pages[0].obj.Annots = Array(
            [
                annot(pdf, "/FileAttachment", [10, 10, 30, 30], 4, FS=spec.obj),
                annot(pdf, "/Text", [40, 10, 60, 30], 4),
            ]
        )
    if collection:
        pdf.Root.Collection = Dictionary(Type=Name.Collection, View=Name.D)
    pdf.save(folder + "/" + name)


def names():
    pdf = pikepdf.new()
    image = pdf.make_stream(b"\x80")
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 1
    image.Height = 1
    image.ColorSpace = Name.DeviceGray
    image.BitsPerComponent = 8
    image.Name = Name.Im0
    named = pdf.make_stream(b"0 0 1 rg 0 0 5 5 re f")
    named.Type = Name.XObject
    named.Subtype = Name.Form
    named.BBox = Array([0, 0, 10, 10])
    named.Name = Name.Fm0
    plain = pdf.make_stream(b"1 0 0 rg 5 5 5 5 re f")
    plain.Type = Name.XObject
    plain.Subtype = Name.Form
    plain.BBox = Array([0, 0, 10, 10])
    for index in range(3):
        pdf.add_blank_page(page_size=(100, 100))
        page = pdf.pages[index].obj
        xobjects = Dictionary(Im0=image)
        content = b"q 20 0 0 20 10 10 cm /Im0 Do Q"
        if index == 0:
            xobjects.Fm0 = named
            xobjects.Fm1 = plain
            content += b" /Fm0 Do /Fm1 Do"
        page.Resources = Dictionary(XObject=xobjects)
        page.Contents = pdf.make_stream(content)
    pdf.save(folder + "/names.pdf")


annotations()
names()
attachments("attachments.pdf", False, False)
attachments("collection.pdf", True, False)
attachments("onlyfiles.pdf", False, True)
