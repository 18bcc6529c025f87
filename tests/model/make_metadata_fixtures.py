#!/usr/bin/env python3
"""Writes the document-information fixtures of the metadata tests into a folder (argument 1) with
pikepdf, so that /Info and the catalog packet come from a writer other than ours:

- agree.pdf: /Info and XMP hold the same values;
- xmp-newer.pdf: they disagree and the XMP metadata date is the later date;
- info-newer.pdf: they disagree and the /Info modification date is the later date;
- info-only.pdf: /Info without a packet;
- xmp-only.pdf: a packet without /Info."""
import sys

import pikepdf
from pikepdf import Dictionary, Name, String

OUT = sys.argv[1]


def new_pdf():
    pdf = pikepdf.new()
    pdf.add_blank_page()
    return pdf


def set_info(pdf, **entries):
    info = pdf.make_indirect(Dictionary())
    for key, value in entries.items():
        info["/" + key] = Name("/" + value[1:]) if value.startswith("/") else String(value)
    pdf.trailer.Info = info


def set_xmp(pdf, values):
    with pdf.open_metadata(set_pikepdf_as_editor=False, update_docinfo=False) as meta:
        for key, value in values.items():
            meta[key] = value


def write(name, info=None, xmp=None):
    pdf = new_pdf()
    if info is not None:
        set_info(pdf, **info)
    if xmp is not None:
        set_xmp(pdf, xmp)
    pdf.save(f"{OUT}/{name}")


write("agree.pdf",
      info=dict(Title="Annual report \u00e9", Author="Ann Lee", Subject="Figures",
                Keywords="print, proof", Creator="Layout tool", Producer="Maker 1.0",
                CreationDate="D:20210615083000Z", ModDate="D:20220102030405Z",
                Trapped="/True"),
      xmp={"dc:title": "Annual report \u00e9", "dc:creator": ["Ann Lee"],
           "dc:description": "Figures", "pdf:Keywords": "print, proof",
           "dc:subject": {"print", "proof"}, "xmp:CreatorTool": "Layout tool",
           "pdf:Producer": "Maker 1.0", "xmp:CreateDate": "2021-06-15T08:30:00Z",
           "xmp:ModifyDate": "2022-01-02T03:04:05Z", "xmp:MetadataDate": "2022-01-02T03:04:05Z",
           "pdf:Trapped": "True"})

write("xmp-newer.pdf",
      info=dict(Title="Info title", Author="Info Author", Producer="Info producer",
                ModDate="D:20200101000000Z", Trapped="/False"),
      xmp={"dc:title": "XMP title", "dc:creator": ["Xavier", "Yvonne"],
           "pdf:Producer": "XMP producer", "xmp:CreatorTool": "XMP tool",
           "xmp:MetadataDate": "2023-05-06T07:08:09Z", "xmp:ModifyDate": "2023-05-06T07:08:09Z",
           "pdf:Trapped": "True"})

write("info-newer.pdf",
      info=dict(Title="Info title", Author="Info Author", Producer="Info producer",
                Subject="Info subject", ModDate="D:20240101000000Z", Trapped="/False"),
      xmp={"dc:title": "XMP title", "dc:creator": ["Xavier", "Yvonne"],
           "pdf:Producer": "XMP producer", "xmp:MetadataDate": "2021-01-01T00:00:00Z",
           "xmp:ModifyDate": "2021-01-01T00:00:00Z", "pdf:Trapped": "True"})

write("info-only.pdf",
      info=dict(Title="Only in Info", Author="Smith; Jones", Keywords="x; y",
                Creator="Info tool", CreationDate="D:20190203040506+01'00'",
                ModDate="D:20190203040506+01'00'", Trapped="/True"))

write("xmp-only.pdf",
      xmp={"dc:title": "Only in XMP", "dc:creator": ["A", "B", "C"], "pdf:Keywords": "k",
           "xmp:CreateDate": "2018-01-01T10:00:00+02:00", "pdf:Producer": "XMP producer"})
