#!/usr/bin/env python3
"""Writes the seed corpus of the PDFXIdentity fuzz target into fuzz/corpus/PDFXIdentity/.

Each seed is a small PDF file of two pages with PDF/X or PDF/A identification: /Info version
keys (PDFDocEncoding and UTF-16BE), XMP packets with the identification schemas (one that is no
XML, one compressed), and output intents of the catalog and of a page with embedded profile
streams (a bare ICC header of an output profile, a Flate stream of junk, a truncated header),
destination profile references of every shape the checks tell apart, registry names and
condition identifiers of every kind, and references to objects the file does not hold.
"""
import os
import struct
import zlib

PAGE = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] %s>>"


def icc_header(device_class, space, version):
    """An ICC profile of a header and an empty tag table."""
    body = struct.pack(">I4sI4s4s4s12s4s", 132, b"lcms", version, device_class, space, b"Lab ",
                       b"\0" * 12, b"acsp")
    body += b"\0" * (128 - len(body))
    return body + struct.pack(">I", 0)


def stream(data, extra=""):
    return (b"<< /Length %d %s>>\nstream\n" % (len(data), extra.encode("latin-1")) + data +
            b"\nendstream")


def pdf(catalog, objects, info=None, page_extras=("", "")):
    """Objects 1 catalog, 2 pages, 3 and 4 pages, then the extra objects from 5 on (str or
    bytes); info is the trailer's /Info value."""
    bodies = [("<< /Type /Catalog /Pages 2 0 R %s>>" % catalog).encode("latin-1"),
              b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>"]
    bodies += [(PAGE % extra).encode("latin-1") for extra in page_extras]
    bodies += [o.encode("latin-1") if isinstance(o, str) else o for o in objects]
    out = b"%PDF-1.7\n"
    offsets = []
    for number, body in enumerate(bodies, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(bodies) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    trailer = "/Size %d /Root 1 0 R" % (len(bodies) + 1)
    if info:
        trailer += " /Info " + info
    out += b"trailer\n<< %s >>\nstartxref\n%d\n%%%%EOF\n" % (trailer.encode("latin-1"), xref)
    return out


def packet(properties):
    return ('<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>'
            '<x:xmpmeta xmlns:x="adobe:ns:meta/">'
            '<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">'
            '<rdf:Description rdf:about="" xmlns:pdfxid="http://www.npes.org/pdfx/ns/id/" '
            'xmlns:pdfaid="http://www.aiim.org/pdfa/ns/id/">%s</rdf:Description></rdf:RDF>'
            '</x:xmpmeta><?xpacket end="w"?>' % properties).encode("utf-8")


X4 = packet("<pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>")
X6P = packet("<pdfxid:GTS_PDFXVersion>PDF/X-6p</pdfxid:GTS_PDFXVersion><pdfxid:rev>2020"
             "</pdfxid:rev>")
A2U = packet('<pdfaid:part>2</pdfaid:part><pdfaid:conformance>U</pdfaid:conformance>')
PRESS = icc_header(b"prtr", b"CMYK", 0x04200000)
SUM = "<" + "00112233445566778899aabbccddeeff" + ">"
REF = ("<< /ProfileName (Press) /CheckSum %s /ProfileCS (CMYK) /ICCVersion <04200000> "
       "/URLs [<< /FS /URL /F (http://example.org/p.icc) >> << /Type /Filespec /FS /URL "
       "/F (http://example.org/q.icc) >>] >>" % SUM)


def intent(keys, identifier="(FOGRA39)", registry="(http://www.color.org)"):
    text = "<< /Type /OutputIntent /S /GTS_PDFX /Info (x) "
    if identifier is not None:
        text += "/OutputConditionIdentifier %s " % identifier
    if registry is not None:
        text += "/RegistryName %s " % registry
    return text + keys + " >>"


SEEDS = {
    "x4-embedded": pdf("/Metadata 5 0 R /OutputIntents [6 0 R] ",
                       [stream(X4, "/Type /Metadata /Subtype /XML "),
                        intent("/DestOutputProfile 7 0 R"), stream(PRESS, "/N 4 ")],
                       info="<< /GTS_PDFXVersion <feff005000440046002f0058002d0034> >>"),
    "x6p-both": pdf("/Metadata 5 0 R /OutputIntents [6 0 R] ",
                    [stream(zlib.compress(X6P), "/Type /Metadata /Filter /FlateDecode "),
                     intent("/DestOutputProfile 7 0 R /DestOutputProfileRef " + REF),
                     stream(zlib.compress(PRESS), "/N 4 /Filter /FlateDecode ")]),
    "x4p-references": pdf("/OutputIntents [5 0 R 6 0 R 7 0 R 8 0 R] ", [
        intent("/DestOutputProfileRef " + REF),
        intent("/DestOutputProfileRef << /ProfileName (P) /CheckSum (short) /ICCVersion <05> "
               "/URLs [<< /F (a) /EF << >> >>] /ColorantTable << >> >>"),
        intent("/DestOutputProfileRef << /ProfileName 3 /CheckSum %s /ProfileCS (RGB) "
               "/URLs (x) >>" % SUM),
        intent("/DestOutputProfileRef [1 2]"),
    ]),
    "x1a-info-custom": pdf("/OutputIntents [5 0 R 6 0 R] ", [
        intent("", identifier="(Custom)", registry=None),
        intent("", identifier="()", registry="(http://www.color.org/)"),
    ], info="<< /GTS_PDFXVersion (PDF/X-1:2001) /GTS_PDFXConformance (PDF/X-1a:2001) >>"),
    "a2u-page-intents": pdf("/Metadata 5 0 R ", [
        stream(A2U), "[6 0 R]", intent("/DestOutputProfile 7 0 R", identifier=None),
        stream(b"\x00\x00\x00\x40prtrCMYK", "/N 4 "),
    ], page_extras=("/OutputIntents 6 0 R ", "/OutputIntents [null 5]")),
    "dangling": pdf("/Metadata 40 0 R /OutputIntents [6 0 R 41 0 R] ", [
        "null", intent("/DestOutputProfile 42 0 R /DestOutputProfileRef 43 0 R",
                       identifier="44 0 R", registry="45 0 R"),
    ], info="46 0 R"),
    "junk-profile": pdf("/Metadata 5 0 R /OutputIntents [6 0 R] ", [
        stream(b"<x:xmpmeta <<< not xml"),
        intent("/DestOutputProfile 7 0 R"),
        stream(b"\x78\x9c junk that is no deflate data", "/N 4 /Filter /FlateDecode "),
    ], info="[1 2]"),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "PDFXIdentity")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name + ".pdf"), "wb") as f:
        f.write(data)
