#!/usr/bin/env python3
"""Writes the documents of the standards-items run tests into a folder (argument 1) with pikepdf,
a writer other than ours. Each is one page painting a CMYK square, with a CMYK output intent
(Ghostscript's default CMYK profile), XMP metadata that matches the document information, a
document ID and no fonts; every document but the base breaks one rule.

pdfa-base.pdf: the PDF/A-1b claim (pdfaid part 1, conformance B), PDF 1.4.
pdfa-transparency.pdf: the square painted with a constant alpha of 0.5.
pdfa-javascript.pdf: a document-level JavaScript action opens the document.
pdfa-encrypted.pdf: encrypted (RC4, 128 bits, the metadata left in the clear) with an empty user password.
pdfa-no-intent.pdf: no output intent.
pdfa-no-pdfaid.pdf: no pdfaid properties in the XMP metadata.
pdfa-unprinted-annotation.pdf: a square annotation with an appearance and no Print flag.
pdfx-base.pdf: the PDF/X-4 claim (GTS_PDFXVersion in /Info and XMP, pdfxid), the XMP file
  identifiers, PDF 1.6, a trim box inside the media box.
pdfx-no-version.pdf: no GTS_PDFXVersion anywhere.
pdfx-trapnet.pdf: a trap network annotation on the page.

Usage: make_standards_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]
PROFILE = "/usr/share/color/icc/ghostscript/default_cmyk.icc"
DATE = "D:20240101120000Z"
XMP_DATE = "2024-01-01T12:00:00Z"


def output_intent(pdf, subtype):
    with open(PROFILE, "rb") as f:
        icc = pdf.make_stream(f.read(), N=4)
    return pdf.make_indirect(Dictionary(Type=Name.OutputIntent, S=Name("/" + subtype),
                                        OutputConditionIdentifier=String("FOGRA39"),
                                        RegistryName=String("http://www.color.org"),
                                        Info=String("Ghostscript CMYK"),
                                        DestOutputProfile=icc))


def xmp(pdfa, pdfx, trapped):
    extra = ""
    if pdfa:
        extra += ('<rdf:Description rdf:about="" xmlns:pdfaid="http://www.aiim.org/pdfa/ns/id/">'
                  '<pdfaid:part>1</pdfaid:part><pdfaid:conformance>B</pdfaid:conformance>'
                  '</rdf:Description>')
    if trapped:
        extra += ('<rdf:Description rdf:about="" xmlns:xmpMM="http://ns.adobe.com/xap/1.0/mm/">'
                  '<xmpMM:DocumentID>uuid:6f1b2c3d-0000-4000-8000-000000000001</xmpMM:DocumentID>'
                  '<xmpMM:InstanceID>uuid:6f1b2c3d-0000-4000-8000-000000000002</xmpMM:InstanceID>'
                  '<xmpMM:VersionID>1</xmpMM:VersionID>'
                  '<xmpMM:RenditionClass>default</xmpMM:RenditionClass>'
                  '</rdf:Description>')
    if pdfx:
        extra += ('<rdf:Description rdf:about="" xmlns:pdfxid="http://www.npes.org/pdfx/ns/id/">'
                  '<pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>'
                  '</rdf:Description>')
    return ('<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?>'
            '<x:xmpmeta xmlns:x="adobe:ns:meta/">'
            '<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">'
            '<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/">'
            '<dc:title><rdf:Alt><rdf:li xml:lang="x-default">Square</rdf:li></rdf:Alt></dc:title>'
            '<dc:format>application/pdf</dc:format>'
            '</rdf:Description>'
            '<rdf:Description rdf:about="" xmlns:xmp="http://ns.adobe.com/xap/1.0/">'
            f'<xmp:CreateDate>{XMP_DATE}</xmp:CreateDate>'
            f'<xmp:ModifyDate>{XMP_DATE}</xmp:ModifyDate>'
            f'<xmp:MetadataDate>{XMP_DATE}</xmp:MetadataDate>'
            '<xmp:CreatorTool>make_standards_fixtures</xmp:CreatorTool>'
            '</rdf:Description>'
            '<rdf:Description rdf:about="" xmlns:pdf="http://ns.adobe.com/pdf/1.3/">'
            '<pdf:Producer>pikepdf</pdf:Producer>'
            + ('<pdf:Trapped>False</pdf:Trapped>' if trapped else '') +
            '</rdf:Description>'
            + extra +
            '</rdf:RDF></x:xmpmeta><?xpacket end="w"?>').encode("utf-8")


def write(name, pdfx=False, alpha=False, javascript=False, encrypt=False, intent=True,
          claim=True, unprinted=False, trapnet=False):
    pdf = pikepdf.new()
    content = b"0 0 0 1 k 100 100 200 200 re f\n"
    resources = Dictionary()
    if alpha:
        resources.ExtGState = Dictionary(GS0=Dictionary(Type=Name.ExtGState, ca=0.5, CA=0.5))
        content = b"/GS0 gs " + content
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=resources,
                      Contents=pdf.make_stream(content))
    if pdfx:
        page.TrimBox = Array([20, 20, 580, 780])
    pdf.pages.append(pikepdf.Page(page))
    page = pdf.pages[0].obj
    annotations = []
    if unprinted:
        appearance = pdf.make_stream(b"0 0 0 1 K 1 1 48 48 re S\n", Type=Name.XObject,
                                     Subtype=Name.Form, BBox=Array([0, 0, 50, 50]))
        annotations.append(Dictionary(Type=Name.Annot, Subtype=Name.Square,
                                      Rect=Array([400, 400, 450, 450]), F=0,
                                      AP=Dictionary(N=appearance)))
    if trapnet:
        appearance = pdf.make_stream(b"", Type=Name.XObject, Subtype=Name.Form,
                                     BBox=Array([0, 0, 600, 800]), PCM=Name.DeviceCMYK)
        annotations.append(Dictionary(Type=Name.Annot, Subtype=Name.TrapNet,
                                      Rect=Array([0, 0, 600, 800]), F=4,
                                      AP=Dictionary(N=appearance), LastModified=DATE))
    if annotations:
        page.Annots = Array([pdf.make_indirect(a) for a in annotations])
    root = pdf.Root
    if intent:
        root.OutputIntents = Array([output_intent(pdf, "GTS_PDFX" if pdfx else "GTS_PDFA1")])
    if javascript:
        root.OpenAction = Dictionary(S=Name.JavaScript, JS=String("app.alert('x');"))
    root.Metadata = pdf.make_stream(xmp(claim and not pdfx, claim and pdfx, pdfx), Type=Name.Metadata,
                                    Subtype=Name.XML)
    info = Dictionary(Title=String("Square"), Producer=String("pikepdf"),
                      Creator=String("make_standards_fixtures"), CreationDate=String(DATE),
                      ModDate=String(DATE))
    if pdfx:
        info.Trapped = Name("/False")
        if claim:
            info.GTS_PDFXVersion = String("PDF/X-4")
    pdf.trailer.Info = pdf.make_indirect(info)
    kwargs = dict(static_id=False, min_version="1.6" if pdfx else "1.4",
                  force_version="1.6" if pdfx else "1.4", qdf=False,
                  object_stream_mode=pikepdf.ObjectStreamMode.disable,
                  fix_metadata_version=False)
    if encrypt:
        kwargs["encryption"] = pikepdf.Encryption(owner="owner", user="", R=3, aes=False,
                                                  metadata=False)
        # Saved encrypted, qpdf would compress the metadata, which PDF/A-1 forbids as well.
        kwargs["compress_streams"] = False
    pdf.save(os.path.join(OUT, name), **kwargs)


write("pdfa-base.pdf")
write("pdfa-transparency.pdf", alpha=True)
write("pdfa-javascript.pdf", javascript=True)
write("pdfa-encrypted.pdf", encrypt=True)
write("pdfa-no-intent.pdf", intent=False)
write("pdfa-no-pdfaid.pdf", claim=False)
write("pdfa-unprinted-annotation.pdf", unprinted=True)
write("pdfx-base.pdf", pdfx=True)
write("pdfx-no-version.pdf", pdfx=True, claim=False)
write("pdfx-trapnet.pdf", pdfx=True, trapnet=True)
