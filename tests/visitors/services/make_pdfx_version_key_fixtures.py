#!/usr/bin/python3
"""Writes one small PDF per case into the folder given: the document information keys
GTS_PDFXVersion and GTS_PDFXConformance and the XMP identification properties of PDF/X
(pdfxid:GTS_PDFXVersion, pdfxid:rev) and PDF/A (pdfaid:part, pdfaid:conformance) that the case
names, written by pikepdf, and two files whose metadata cannot be read (an /Info that names
a missing object, a /Metadata stream that holds no XML) in place of the empty case. Each file is checked after saving: the /Info texts with qpdf --json,
the raw bytes of a UTF-16 version with qpdf --show-object, the XMP properties with exiftool."""
import json
import os
import subprocess
import sys

import pikepdf
from pikepdf import Dictionary, Name, String

folder = sys.argv[1]

PDFX_NS = "http://www.npes.org/pdfx/ns/id/"
PDFA_NS = "http://www.aiim.org/pdfa/ns/id/"

UTF16_X4 = b"\xfe\xff" + "PDF/X-4".encode("utf-16-be")

# name: (Info entries, XMP pdfxid entries, XMP pdfaid entries). A bytes value is written as is.
CASES = {
    "empty": ({}, {}, {}),
    "x4": ({}, {"GTS_PDFXVersion": "PDF/X-4"}, {}),
    "x4_info_x3": ({"GTS_PDFXVersion": "PDF/X-3:2003"}, {"GTS_PDFXVersion": "PDF/X-4"}, {}),
    "x4_info_same": ({"GTS_PDFXVersion": "PDF/X-4"}, {"GTS_PDFXVersion": "PDF/X-4"}, {}),
    "x4_info_utf16": ({"GTS_PDFXVersion": UTF16_X4}, {"GTS_PDFXVersion": "PDF/X-4"}, {}),
    "x4_info_conformance": ({"GTS_PDFXConformance": "PDF/X-1a:2001"},
                            {"GTS_PDFXVersion": "PDF/X-4"}, {}),
    "x6_no_rev": ({}, {"GTS_PDFXVersion": "PDF/X-6"}, {}),
    "x6p_rev": ({}, {"GTS_PDFXVersion": "PDF/X-6p", "rev": "2020"}, {}),
    "x1a2001": ({"GTS_PDFXVersion": "PDF/X-1:2001", "GTS_PDFXConformance": "PDF/X-1a:2001"},
                {}, {}),
    "x32002": ({"GTS_PDFXVersion": "PDF/X-3:2002"}, {}, {}),
    "a1b": ({}, {}, {"part": "1", "conformance": "B"}),
    "a1c": ({}, {}, {"part": "1", "conformance": "C"}),
    "a2a": ({}, {}, {"part": "2", "conformance": "A"}),
    "a2u": ({}, {}, {"part": "2", "conformance": "U"}),
    "a2_no_conformance": ({}, {}, {"part": "2"}),
}


def packet(pdfx, pdfa):
    body = "".join("<pdfxid:%s>%s</pdfxid:%s>" % (k, v, k) for k, v in pdfx.items())
    body += "".join("<pdfaid:%s>%s</pdfaid:%s>" % (k, v, k) for k, v in pdfa.items())
    return ('<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?>'
            '<x:xmpmeta xmlns:x="adobe:ns:meta/">'
            '<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">'
            '<rdf:Description rdf:about="" xmlns:pdfxid="%s" xmlns:pdfaid="%s">%s'
            '</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end="w"?>'
            % (PDFX_NS, PDFA_NS, body)).encode("utf-8")


def write(name, info, pdfx, pdfa):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(72, 72))
    if info:
        entries = Dictionary()
        for key, value in info.items():
            entries[Name("/" + key)] = String(value)
        pdf.trailer.Info = pdf.make_indirect(entries)
    if pdfx or pdfa:
        metadata = pdf.make_stream(packet(pdfx, pdfa))
        metadata.Type = Name.Metadata
        metadata.Subtype = Name.XML
        pdf.Root.Metadata = metadata
    path = os.path.join(folder, name + ".pdf")
    pdf.save(path)
    return path


def check(path, info, pdfx, pdfa):
    objects = json.loads(subprocess.run(["qpdf", "--json", path], check=True,
                                        capture_output=True).stdout)["qpdf"][1]
    trailer = objects["trailer"]["value"]
    found = {}
    if "/Info" in trailer:
        for key, value in objects["obj:" + trailer["/Info"]]["value"].items():
            found[key[1:]] = value
    wanted = {}
    for key, value in info.items():
        text = value.decode("utf-16-be")[1:] if isinstance(value, bytes) else value
        wanted[key] = "u:" + text
    assert found == wanted, (path, found, wanted)
    for key, value in info.items():
        if isinstance(value, bytes):
            shown = subprocess.run(["qpdf", "--show-object=" + trailer["/Info"], path],
                                   check=True, capture_output=True, text=True).stdout
            assert "<" + value.hex() + ">" in shown, (path, shown)
    exif = json.loads(subprocess.run(["exiftool", "-j", "-G1", "-XMP-pdfxid:all",
                                      "-XMP-pdfaid:all", path], check=True,
                                     capture_output=True).stdout)[0]
    exif.pop("SourceFile")
    tags = {"GTS_PDFXVersion": "XMP-pdfxid:GTS_PDFXVersion", "rev": "XMP-pdfxid:Rev",
            "part": "XMP-pdfaid:Part", "conformance": "XMP-pdfaid:Conformance"}
    expected = {tags[k]: v for k, v in list(pdfx.items()) + list(pdfa.items())}
    # exiftool reads the PDF/A part, an integer property, as a number.
    got = {k: str(v) for k, v in exif.items()}
    assert got == expected, (path, got, expected)


for name, (info, pdfx, pdfa) in CASES.items():
    check(write(name, info, pdfx, pdfa), info, pdfx, pdfa)

# /Info names an object the file does not hold: the trailer, after the cross-reference table,
# is rewritten without moving anything the table points at.
damaged = pikepdf.new()
damaged.add_blank_page(page_size=(72, 72))
damaged.trailer.Info = damaged.make_indirect(Dictionary(GTS_PDFXVersion=String("PDF/X-4")))
path = os.path.join(folder, "info_dangling.pdf")
damaged.save(path, object_stream_mode=pikepdf.ObjectStreamMode.disable)
with open(path, "rb") as f:
    data = f.read()
head, tail = data.rsplit(b"trailer", 1)
info = tail[tail.index(b"/Info"):].split(b"R", 1)[0] + b"R"
tail = tail.replace(info, b"/Info 9999 0 R")
with open(path, "wb") as f:
    f.write(head + b"trailer" + tail)
objects = json.loads(subprocess.run(["qpdf", "--json", path],
                                    capture_output=True).stdout)["qpdf"][1]
# qpdf reads the missing object as null and so drops the key.
assert "/Info" not in objects["trailer"]["value"], objects["trailer"]

damaged = pikepdf.new()
damaged.add_blank_page(page_size=(72, 72))
damaged.Root.Metadata = damaged.make_stream(b"<x:xmpmeta <<< not xml")
damaged.Root.Metadata.Type = Name.Metadata
damaged.Root.Metadata.Subtype = Name.XML
path = os.path.join(folder, "metadata_not_xml.pdf")
damaged.save(path, fix_metadata_version=False)
exif = json.loads(subprocess.run(["exiftool", "-j", "-XMP-pdfxid:all", "-XMP-pdfaid:all", path],
                                 capture_output=True).stdout)[0]
assert set(exif) <= {"SourceFile", "Error", "Warning"}, exif
