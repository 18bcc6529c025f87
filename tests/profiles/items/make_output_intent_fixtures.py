#!/usr/bin/env python3
"""Writes one-page documents with a PDF/X output intent into a folder (argument 1) with pikepdf,
a writer other than ours. Each intent names an output condition and embeds a CMYK printer
profile of Ghostscript's:

intent-match.pdf: FOGRA39 of the ICC registry (http://www.color.org), default_cmyk.icc.
intent-other-profile.pdf: FOGRA39 of the ICC registry, ps_cmyk.icc.
intent-no-registry.pdf: FOGRA39 without a /RegistryName, default_cmyk.icc.
key-x4.pdf: no output intent, the PDF/X-4 version key in the XMP packet and the document
information; key-x4-conformance.pdf the same with /GTS_PDFXConformance PDF/X-1a:2001 besides.

Usage: make_output_intent_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]
PROFILES = "/usr/share/color/icc/ghostscript/"

for name, registry, profile in (("intent-match.pdf", "http://www.color.org", "default_cmyk.icc"),
                                ("intent-other-profile.pdf", "http://www.color.org",
                                 "ps_cmyk.icc"),
                                ("intent-no-registry.pdf", None, "default_cmyk.icc")):
    pdf = pikepdf.new()
    pdf.pages.append(pikepdf.Page(Dictionary(
        Type=Name.Page, MediaBox=Array([0, 0, 200, 200]), Resources=Dictionary(),
        Contents=pdf.make_stream(b"0 0 0 1 k 10 10 50 50 re f\n"))))
    with open(PROFILES + profile, "rb") as f:
        stream = pdf.make_stream(f.read(), N=4)
    intent = Dictionary(Type=Name.OutputIntent, S=Name.GTS_PDFX,
                        OutputConditionIdentifier=String("FOGRA39"), DestOutputProfile=stream)
    if registry:
        intent.RegistryName = String(registry)
    pdf.Root.OutputIntents = Array([intent])
    pdf.save(os.path.join(OUT, name))

# Documents carrying the PDF/X-4 version key in the XMP packet and the document information, one
# of them with a PDF/X-1a conformance key in the document information besides.
XMP = b"""<?xpacket begin="\xef\xbb\xbf" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:pdfxid="http://www.npes.org/pdfx/ns/id/">
<pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>
</rdf:Description></rdf:RDF></x:xmpmeta>
<?xpacket end="w"?>"""
for name, conformance in (("key-x4.pdf", None), ("key-x4-conformance.pdf", "PDF/X-1a:2001")):
    pdf = pikepdf.new()
    pdf.pages.append(pikepdf.Page(Dictionary(
        Type=Name.Page, MediaBox=Array([0, 0, 200, 200]), Resources=Dictionary(),
        Contents=pdf.make_stream(b"0 0 0 1 k 10 10 50 50 re f\n"))))
    pdf.Root.Metadata = pdf.make_stream(XMP, Type=Name.Metadata, Subtype=Name.XML)
    pdf.docinfo[Name.GTS_PDFXVersion] = String("PDF/X-4")
    if conformance:
        pdf.docinfo[Name.GTS_PDFXConformance] = String(conformance)
    pdf.save(os.path.join(OUT, name))
