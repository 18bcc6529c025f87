#!/usr/bin/env python3
"""Writes the documents of the profile-run tests into a folder (argument 1) with pikepdf, a
writer other than ours.

clean.pdf: two pages painting squares, contents Flate compressed.
ascii.pdf: one page whose content is ASCIIHex encoded, and no other stream.
fragments.pdf: PostScript in page content (a "PS" operator and a PostScript XObject) and in a
form drawing another PostScript XObject, on page 1 of 2.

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
