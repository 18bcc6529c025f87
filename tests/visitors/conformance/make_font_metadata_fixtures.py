#!/usr/bin/python3
"""Fixtures of the font-metadata and file-identifier actions, written by pikepdf into the folder
given as the first argument.

fontmeta-none.pdf      a TrueType subset font "ABCDEF+DejaVuSans" (a fontTools subset of
                       fonts-dejavu-core's DejaVuSans) without /Metadata on its program.
fontmeta-True.pdf      its program carries all five properties, xmpRights:Marked "True".
fontmeta-full.pdf      all five properties, xmpRights:Marked "true".
fontmeta-title.pdf     only xmp:Title.
fontmeta-bad.pdf       a /Metadata stream that is no XMP.
fontmeta-number.pdf    /Metadata holding the number 5.
fontmeta-shared.pdf    two font dictionaries (F1, F2) over one program stream, both shown.
fontmeta-helvetica.pdf a Helvetica that is not embedded.
ids-*.pdf              the same page with the trailer's /ID as pikepdf writes it (both), blanked
                       out (none), or with an empty first string (emptyfirst). The bytes are
                       replaced by spaces of the same length, so that the offsets stay right.
"""
import io
import re
import sys

import pikepdf
from fontTools import subset
from fontTools.ttLib import TTFont
from pikepdf import Name

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
folder = sys.argv[1]


def subset_program():
    font = TTFont(DEJAVU)
    options = subset.Options()
    options.name_IDs = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="Hello")
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


PROGRAM = subset_program()


def packet(body):
    return ('<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>'
            '<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF '
            'xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">'
            '<rdf:Description rdf:about="" xmlns:xmp="http://ns.adobe.com/xap/1.0/" '
            'xmlns:xmpRights="http://ns.adobe.com/xap/1.0/rights/" '
            'xmlns:dc="http://purl.org/dc/elements/1.1/" ' + body +
            '/></rdf:RDF></x:xmpmeta><?xpacket end="w"?>').encode()


ALL = ('xmp:Title="DejaVuSans" xmpRights:Copyright="(c)" xmpRights:Owner="o" '
       'xmpRights:UsageTerms="u" xmpRights:Marked="{}"')


def truetype(pdf, program):
    descriptor = pikepdf.Dictionary(
        Type=Name.FontDescriptor, FontName=Name("/ABCDEF+DejaVuSans"), Flags=32,
        FontBBox=[-1021, -463, 1793, 1232], ItalicAngle=0, Ascent=928, Descent=-236,
        CapHeight=729, StemV=80, FontFile2=program)
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.TrueType, BaseFont=Name("/ABCDEF+DejaVuSans"),
        FirstChar=72, LastChar=111, Widths=[600] * 40, Encoding=Name.WinAnsiEncoding,
        FontDescriptor=pdf.make_indirect(descriptor)))


def document(name, metadata=None, fonts=1, embedded=True):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    page = pdf.pages[0].obj
    if embedded:
        program = pdf.make_stream(PROGRAM)
        program.Length1 = len(PROGRAM)
        if isinstance(metadata, bytes):
            program.Metadata = pdf.make_stream(metadata, Type=Name.Metadata, Subtype=Name.XML)
        elif metadata is not None:
            program.Metadata = metadata
        resources = {f"/F{i + 1}": truetype(pdf, program) for i in range(fonts)}
    else:
        resources = {"/F1": pdf.make_indirect(pikepdf.Dictionary(
            Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))}
    page.Resources = pikepdf.Dictionary(Font=pikepdf.Dictionary(resources))
    content = b"".join(b"BT /F%d 24 Tf 10 %d Td (Hello) Tj ET\n" % (i + 1, 10 + 40 * i)
                       for i in range(len(resources)))
    page.Contents = pdf.make_stream(content)
    pdf.save(f"{folder}/{name}")


document("fontmeta-none.pdf")
document("fontmeta-True.pdf", packet(ALL.format("True")))
document("fontmeta-full.pdf", packet(ALL.format("true")))
document("fontmeta-title.pdf", packet('xmp:Title="DejaVuSans"'))
document("fontmeta-bad.pdf", b"<x:xmpmeta><rdf:RDF unclosed")
document("fontmeta-number.pdf", 5)
document("fontmeta-shared.pdf", fonts=2)
document("fontmeta-helvetica.pdf", embedded=False)

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 100))
pdf.pages[0].obj.Contents = pdf.make_stream(b"0 0 1 rg 10 10 50 50 re f\n")
pdf.save(f"{folder}/ids-both.pdf", object_stream_mode=pikepdf.ObjectStreamMode.disable)
data = open(f"{folder}/ids-both.pdf", "rb").read()
ids = re.search(rb"/ID \[ ?<([0-9a-f]+)> ?<[0-9a-f]+> ?\]", data)
assert ids, "pikepdf wrote no /ID"
blank = data[:ids.start()] + b" " * (ids.end() - ids.start()) + data[ids.end():]
open(f"{folder}/ids-none.pdf", "wb").write(blank)
first = ids.start(1) - 1
emptied = data[:first] + b"<>" + b" " * (len(ids.group(1))) + data[ids.end(1) + 1:]
open(f"{folder}/ids-emptyfirst.pdf", "wb").write(emptied)
