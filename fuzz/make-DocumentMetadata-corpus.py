#!/usr/bin/env python3
"""Writes the seed corpus of the DocumentMetadata fuzz target into fuzz/corpus/DocumentMetadata/.

Each seed is a whole input: one byte of options (1 keep the author list, 2 erase the packet,
4 synchronise strictly too, 8 leave /Metadata out of the catalog, 16 set values), the /Info
dictionary's text, the line "%%XMP" and the catalog's packet.
"""
import os

PACKET_HEAD = (b'<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF '
               b'xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description '
               b'rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/" '
               b'xmlns:xmp="http://ns.adobe.com/xap/1.0/" '
               b'xmlns:pdf="http://ns.adobe.com/pdf/1.3/" ')
PACKET_TAIL = b'</rdf:Description></rdf:RDF></x:xmpmeta>'


def packet(attributes=b"", children=b""):
    return PACKET_HEAD + attributes + b">" + children + PACKET_TAIL


def seq(name, items, kind=b"Seq"):
    body = b"".join(b"<rdf:li>" + item + b"</rdf:li>" for item in items)
    return b"<" + name + b"><rdf:" + kind + b">" + body + b"</rdf:" + kind + b"></" + name + b">"


def alt(name, text, lang=b"x-default"):
    return (b"<" + name + b'><rdf:Alt><rdf:li xml:lang="' + lang + b'">' + text +
            b"</rdf:li></rdf:Alt></" + name + b">")


def seed(options, info, xmp=None):
    data = bytes([options]) + info
    if xmp is not None:
        data += b"\n%%XMP\n" + xmp
    return data


SEEDS = {
    "agree": seed(0, b"<< /Title (Report) /Author (Ann) /ModDate (D:20220102030405Z) "
                     b"/Trapped /True >>",
                  packet(b'xmp:MetadataDate="2022-01-02T03:04:05Z" pdf:Trapped="True"',
                         alt(b"dc:title", b"Report") + seq(b"dc:creator", [b"Ann"]))),
    "xmp-newer": seed(1, b"<< /Title (Old) /ModDate (D:20000101000000Z) >>",
                      packet(b'xmp:MetadataDate="2023-01-01T00:00:00Z"',
                             alt(b"dc:title", b"New") + seq(b"dc:creator", [b"A", b"B", b"C"]))),
    "info-newer-strict": seed(4, b"<< /Title (Info) /Author (Z) /ModDate (D:20300101000000Z) "
                                 b"/Keywords (x; y) >>",
                              packet(b'xmp:MetadataDate="2021-01-01T00:00:00Z"',
                                     alt(b"dc:title", b"XMP") + seq(b"dc:creator", [b"A"]))),
    "info-only": seed(8, b"<< /Title <FEFF00540069> /Subject (\\336\\255) /Trapped (False) >>"),
    "erase": seed(2, b"<< /Producer (P) >>", packet(b'pdf:Producer="P"')),
    "set-values": seed(16, b"<< /Author (Smith; ; Jones) /Trapped /Unknown >>",
                       packet(b"", seq(b"dc:creator", [b"x"], b"Bag"))),
    "bad-dates": seed(4, b"<< /CreationDate (yesterday) /ModDate (D:2024-13-45) >>",
                      packet(b'xmp:CreateDate="not a date" xmp:MetadataDate="2024-99-99"')),
    "other-forms": seed(0, b"<< /Title [ (a) ] /Author 12 /Trapped true /Keywords << >> >>",
                        packet(b'dc:title="simple" pdf:Keywords="k"',
                               seq(b"xmp:CreatorTool", [b"t"]) + alt(b"dc:description", b"d",
                                                                     b"en"))),
    "info-not-a-dict": seed(0, b"[ /Title (T) ]", packet()),
    "info-loops": seed(0, b"3 0 R", b""),
    "broken-packet": seed(0, b"<< /Title (T) >>", PACKET_HEAD + b"><dc:title><rdf:Alt>"),
    "empty": seed(0, b""),
    "quotes": seed(1, b'<< /Author ("a, b"; "c""d"; e) /Keywords (";;,,") >>',
                   packet(b"", seq(b"dc:subject", [b"p;q", b'"r"'], b"Bag"))),
    "identification": seed(0, b"<< /GTS_PDFXVersion (PDF/X-4) /PDFAVersion (2) >>",
                           packet(b'xmlns:pdfaid="http://www.aiim.org/pdfa/ns/id/" '
                                  b'pdfaid:part="3" pdfaid:conformance="B"')),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "DocumentMetadata")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
