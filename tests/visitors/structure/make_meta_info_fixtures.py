"""Writes the meta-information removal fixtures with pikepdf into the folder given as argument.

meta-all.pdf   one page carrying every kind of information the removal knows: the catalog's
               SpiderInfo, Threads, Outlines, PageLabels, JT, StructTreeRoot, MarkInfo, Dests and
               Metadata (a packet with the marker "OriginalPacket"), its Names with IDS, URLS and
               Dests; the page's Thumb, StructParents, PieceInfo, Metadata and one borderless link
               with StructParent; a form XObject with StructParents and an image XObject with
               StructParent, drawn inside a /Span marked-content sequence. /Info has a Title.
meta-bare.pdf  one page with a drawing and nothing else (no metadata stream anywhere).
meta-layers.pdf a drawing inside an /OC sequence of a layer, in a document with a layer.
meta-oc-nolayers.pdf the same content without optional-content data.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]

PACKET = (b'<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>'
          b'<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF '
          b'xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">'
          b'<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/">'
          b'<dc:description><rdf:Alt><rdf:li xml:lang="x-default">OriginalPacket</rdf:li>'
          b'</rdf:Alt></dc:description></rdf:Description></rdf:RDF></x:xmpmeta>'
          b'<?xpacket end="w"?>')


def metadata(pdf):
    stream = pdf.make_stream(PACKET)
    stream.Type = Name.Metadata
    stream.Subtype = Name.XML
    return stream


def one_page(content):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    pdf.pages[0].obj.Contents = pdf.make_stream(content)
    return pdf


def meta_all():
    pdf = one_page(b"/Span <</MCID 0>> BDC 0 0 1 rg 20 20 100 50 re f q /Fm0 Do Q "
                   b"q 10 0 0 10 150 40 cm /Im0 Do Q EMC")
    page = pdf.pages[0].obj
    form = pdf.make_stream(b"1 0 0 rg 130 10 20 20 re f")
    form.Type = Name.XObject
    form.Subtype = Name.Form
    form.BBox = Array([0, 0, 200, 100])
    form.StructParents = 1
    form.Metadata = metadata(pdf)
    image = pdf.make_stream(b"\x00\xff\x00")
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 1
    image.Height = 1
    image.ColorSpace = Name.DeviceRGB
    image.BitsPerComponent = 8
    image.StructParent = 3
    page.Resources = Dictionary(XObject=Dictionary(Fm0=form, Im0=image))
    page.StructParents = 0
    page.Thumb = pdf.make_stream(b"\x80")
    page.Thumb.Width = 1
    page.Thumb.Height = 1
    page.Thumb.ColorSpace = Name.DeviceGray
    page.Thumb.BitsPerComponent = 8
    page.PieceInfo = Dictionary(Foo=Dictionary(LastModified=String("D:20200101000000Z"),
                                               Private=1))
    page.Metadata = metadata(pdf)
    page.Annots = Array([pdf.make_indirect(Dictionary(
        Type=Name.Annot, Subtype=Name.Link, Rect=Array([10, 10, 60, 40]),
        Border=Array([0, 0, 0]), StructParent=2))])
    dest = Array([page, Name.Fit])
    root = pdf.Root
    root.SpiderInfo = Dictionary(V=1.0)
    root.Names = Dictionary(IDS=Dictionary(Names=Array([])), URLS=Dictionary(Names=Array([])),
                            Dests=Dictionary(Names=Array([String("a"), dest])))
    root.Dests = pdf.make_indirect(Dictionary(b=dest))
    root.Threads = Array([pdf.make_indirect(Dictionary(Type=Name.Thread,
                                                       I=Dictionary(Title=String("t"))))])
    root.Outlines = pdf.make_indirect(Dictionary(Type=Name.Outlines, Count=0))
    root.PageLabels = Dictionary(Nums=Array([0, Dictionary(S=Name.D)]))
    root.JT = Dictionary(Type=Name.JobTicket)
    root.StructTreeRoot = pdf.make_indirect(Dictionary(Type=Name.StructTreeRoot))
    root.MarkInfo = Dictionary(Marked=True)
    root.Metadata = metadata(pdf)
    pdf.docinfo.Title = String("Kept title")
    pdf.save(folder + "/meta-all.pdf")


def meta_bare():
    one_page(b"0 0 1 rg 20 20 100 50 re f").save(folder + "/meta-bare.pdf")


def meta_layers(with_layers, name):
    pdf = one_page(b"/OC /L0 BDC 0 0 1 rg 20 20 100 50 re f EMC")
    layer = pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String("Layer")))
    pdf.pages[0].obj.Resources = Dictionary(Properties=Dictionary(L0=layer))
    if with_layers:
        pdf.Root.OCProperties = Dictionary(OCGs=Array([layer]), D=Dictionary(ON=Array([layer])))
    pdf.save(folder + "/" + name)


meta_all()
meta_bare()
meta_layers(True, "meta-layers.pdf")
meta_layers(False, "meta-oc-nolayers.pdf")
