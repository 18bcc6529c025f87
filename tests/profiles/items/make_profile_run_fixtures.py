#!/usr/bin/env python3
"""Writes the documents of the profile-run tests into a folder (argument 1) with pikepdf, a
writer other than ours.

clean.pdf: two pages painting squares, contents Flate compressed.
ascii.pdf: one page whose content is ASCIIHex encoded, and no other stream.
fragments.pdf: PostScript in page content (a "PS" operator and a PostScript XObject) and in a
form drawing another PostScript XObject, on page 1 of 2.
info.pdf: every information field set, dates included.
plain.pdf: no information dictionary, an unfiltered content stream.
objstm.pdf: object streams and a cross-reference stream, a producer and a creation date.
damaged.pdf: clean.pdf with a wrong cross-reference offset.
fixme.pdf: object streams, an ASCIIHex, an unfiltered and a RunLength content stream, a title,
no producer and no dates.

Usage: make_profile_run_fixtures.py OUT_FOLDER
"""
import binascii
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

pdf = pikepdf.new()
for colour in (b"1 0 0 rg", b"0 0 1 rg"):
    data = zlib.compress(colour + b" 100 100 200 200 re f\n")
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=Dictionary(),
                      Contents=pdf.make_stream(data, Filter=Name.FlateDecode))
    pdf.pages.append(pikepdf.Page(page))
pdf.docinfo[Name.Title] = "Profile run"
pdf.save(os.path.join(OUT, "clean.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)

pdf = pikepdf.new()
data = binascii.hexlify(b"0 1 0 rg 50 50 300 300 re f\n") + b">"
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=Dictionary(),
                  Contents=pdf.make_stream(data, Filter=Name.ASCIIHexDecode))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "ascii.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)

pdf = pikepdf.new()


def postscript():
    return pdf.make_stream(b"/Times-Roman findfont 12 scalefont setfont\n",
                           Type=Name.XObject, Subtype=Name.PS)


inner = pdf.make_stream(b"0 1 0 rg 10 10 30 30 re f /PS1 Do\n", Type=Name.XObject,
                        Subtype=Name.Form, BBox=Array([0, 0, 100, 100]),
                        Resources=Dictionary(XObject=Dictionary(PS1=postscript())))
resources = Dictionary(XObject=Dictionary(PS0=postscript(), Fm0=inner))
content = (b"q (gsave 1 0 0 setrgbcolor) PS 1 0 0 rg 100 100 50 50 re f Q\n"
           b"/PS0 Do\n"
           b"q 1 0 0 1 200 200 cm /Fm0 Do Q\n")
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=resources,
                  Contents=pdf.make_stream(content))
pdf.pages.append(pikepdf.Page(page))
plain = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=Dictionary(),
                   Contents=pdf.make_stream(b"0 0 0 rg 50 50 100 100 re f\n"))
pdf.pages.append(pikepdf.Page(plain))
pdf.save(os.path.join(OUT, "fragments.pdf"))


def one_page(pdf, content, **filters):
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=Dictionary(),
                      Contents=pdf.make_stream(content, **filters))
    pdf.pages.append(pikepdf.Page(page))


def flate(colour):
    return zlib.compress(colour + b" 100 100 200 200 re f\n")


# info.pdf: every information field set, contents Flate compressed, no object streams.
pdf = pikepdf.new()
one_page(pdf, flate(b"1 0 0 rg"), Filter=Name.FlateDecode)
pdf.docinfo[Name.Title] = "Profile run draft"
pdf.docinfo[Name.Subject] = "Proof copy"
pdf.docinfo[Name.Author] = "Ann Smith"
pdf.docinfo[Name.Keywords] = "draft, press"
pdf.docinfo[Name.Creator] = "Writer 3"
pdf.docinfo[Name.Producer] = "Maker 1.0"
pdf.docinfo[Name.CreationDate] = "D:20240101120000Z"
pdf.docinfo[Name.ModDate] = "D:20240102120000Z"
pdf.save(os.path.join(OUT, "info.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)

# plain.pdf: no information dictionary, an unfiltered content stream.
pdf = pikepdf.new()
one_page(pdf, b"0 0 1 rg 10 10 100 100 re f\n")
pdf.save(os.path.join(OUT, "plain.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)

# objstm.pdf: objects in object streams, a cross-reference stream, a creation date only.
pdf = pikepdf.new()
for colour in (b"1 0 0 rg", b"0 1 0 rg"):
    one_page(pdf, flate(colour), Filter=Name.FlateDecode)
pdf.docinfo[Name.Producer] = "Maker 2.0"
pdf.docinfo[Name.CreationDate] = "D:20230101120000Z"
pdf.save(os.path.join(OUT, "objstm.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.generate)

# damaged.pdf: clean.pdf whose cross-reference offset points into the middle of the file.
with open(os.path.join(OUT, "clean.pdf"), "rb") as f:
    data = f.read()
at = data.rindex(b"startxref")
end = data.index(b"%%EOF", at)
data = data[:at] + b"startxref\n" + str(len(data) // 2).encode() + b"\n" + data[end:]
with open(os.path.join(OUT, "damaged.pdf"), "wb") as f:
    f.write(data)

# fixme.pdf: what every fix of the document items changes: object streams, an ASCIIHex, an
# unfiltered and a RunLength content stream, a title with "Profile", no producer and no dates.
pdf = pikepdf.new()
one_page(pdf, binascii.hexlify(b"0 1 0 rg 50 50 300 300 re f\n") + b">",
         Filter=Name.ASCIIHexDecode)
one_page(pdf, b"1 0 0 rg 20 20 200 100 re f\n")
# RunLength: one literal run and the end marker.
run = b"0 0 1 rg 200 200 100 300 re f\n"
one_page(pdf, bytes([len(run) - 1]) + run + b"\x80", Filter=Name.RunLengthDecode)
pdf.docinfo[Name.Title] = "Profile run draft"
pdf.save(os.path.join(OUT, "fixme.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.generate)
