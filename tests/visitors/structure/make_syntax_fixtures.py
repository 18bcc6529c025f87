"""Writes the syntax and metadata-type fixtures with pikepdf into the folder given as argument.

header0.pdf    the header at offset 0; header1.pdf the same file behind one byte.
inline.pdf     one page of six 10 x 10 grey inline images (100 bytes of data each, 99 for the
               third): L 100; no length entry; L 100 over 99 bytes (11 x 9); L a name; Length 7;
               L 100 with Length 7.
types-*.pdf    catalog packets: sound (a proper xmp:CreateDate), baddate (xmp:CreateDate
               "yesterday"), deprecated (the bad date and pdf:Author), none (no /Metadata).
pdfxid-*.pdf   catalog packets: foo (pdfxid:GTS_PDFXVersion and pdfxid:Foo), bare (no pdfxid
               property), none (no /Metadata).
metadata-number.pdf  a catalog /Metadata entry holding the number 5.
dparts.pdf     a document-part hierarchy: /DPartRoot whose root node starts at the one page,
               which names it under /DPart.
pdfaid-*.pdf   catalog packets identifying PDF/A: 2u (part 2, conformance "u"), 1B (part 1,
               conformance "B").
"""
import sys

import pikepdf
from pikepdf import Name, Stream

folder = sys.argv[1]


def packet(attributes, namespaces=''):
    return ('<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>'
            '<x:xmpmeta xmlns:x="adobe:ns:meta/">'
            '<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">'
            '<rdf:Description rdf:about="" xmlns:xmp="http://ns.adobe.com/xap/1.0/"'
            ' xmlns:pdf="http://ns.adobe.com/pdf/1.3/"'
            f' xmlns:pdfxid="http://www.npes.org/pdfx/ns/id/"{namespaces} {attributes}/>'
            '</rdf:RDF></x:xmpmeta><?xpacket end="w"?>').encode()


def document(name, metadata=None, contents=b''):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    pdf.pages[0].obj.Contents = pdf.make_stream(contents)
    if metadata is not None:
        stream = Stream(pdf, metadata)
        stream.Type = Name.Metadata
        stream.Subtype = Name.XML
        pdf.Root.Metadata = pdf.make_indirect(stream)
    pdf.save(f'{folder}/{name}')


document('header0.pdf')
with open(f'{folder}/header0.pdf', 'rb') as source:
    data = source.read()
with open(f'{folder}/header1.pdf', 'wb') as out:
    out.write(b'X' + data)


def inline(entries, width=10, height=10):
    return (b'q 10 0 0 10 10 10 cm BI /W %d /H %d /BPC 8 /CS /G %s ID ' % (width, height, entries)
            + b'\x80' * (width * height) + b' EI Q\n')


document('inline.pdf', contents=inline(b'/L 100') + inline(b'') + inline(b'/L 100', 11, 9)
         + inline(b'/L /Some') + inline(b'/Length 7') + inline(b'/L 100 /Length 7'))

document('types-sound.pdf', packet('xmp:CreateDate="2021-06-15T08:30:00-04:00"'))
document('types-baddate.pdf', packet('xmp:CreateDate="yesterday"'))
document('types-deprecated.pdf', packet('xmp:CreateDate="yesterday" pdf:Author="Ann"'))
document('types-none.pdf')

document('pdfxid-foo.pdf', packet('pdfxid:GTS_PDFXVersion="PDF/X-4" pdfxid:Foo="bar"'))
document('pdfxid-bare.pdf', packet('xmp:CreateDate="2021-06-15T08:30:00-04:00"'))
document('pdfxid-none.pdf')

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 100))
pdf.Root.Metadata = 5
# pikepdf would otherwise put a packet stream in place of the number.
pdf.save(f'{folder}/metadata-number.pdf', fix_metadata_version=False)

PDFAID = ' xmlns:pdfaid="http://www.aiim.org/pdfa/ns/id/"'
document('pdfaid-2u.pdf', packet('pdfaid:part="2" pdfaid:conformance="u"', PDFAID))
document('pdfaid-1B.pdf', packet('pdfaid:part="1" pdfaid:conformance="B"', PDFAID))

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 100))
pdf.pages[0].obj.Contents = pdf.make_stream(b'0 0 1 rg 10 10 50 50 re f\n')
root = pdf.make_indirect(pikepdf.Dictionary(Type=Name.DPartRoot))
node = pdf.make_indirect(pikepdf.Dictionary(Type=Name.DPart, Parent=root, Start=pdf.pages[0].obj))
root.DPartRootNode = node
pdf.pages[0].obj.DPart = node
pdf.Root.DPartRoot = root
pdf.save(f'{folder}/dparts.pdf')
