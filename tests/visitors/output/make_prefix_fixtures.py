"""Writes the XMP prefix fixtures with pikepdf into the folder given as argument.

prefix-d.pdf     rdf:Description declares Dublin Core as "d" (dc:format application/pdf) and the
                 PDF/A identification name space as "id".
prefix-two.pdf   rdf:Description declares Dublin Core as "d", then XMP basic as "x2".
prefix-rdf.pdf   Dublin Core declared as "d" on rdf:RDF only.
prefix-good.pdf  every name space under its customary prefix.
prefix-none.pdf  no XMP metadata.
"""
import sys

import pikepdf
from pikepdf import Name, Stream

folder = sys.argv[1]

DC = 'http://purl.org/dc/elements/1.1/'
XMP = 'http://ns.adobe.com/xap/1.0/'
PDFAID = 'http://www.aiim.org/pdfa/ns/id/'


def packet(rdf_attributes, description):
    return ('<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>'
            '<x:xmpmeta xmlns:x="adobe:ns:meta/">'
            f'<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"{rdf_attributes}>'
            f'{description}</rdf:RDF></x:xmpmeta><?xpacket end="w"?>').encode()


CASES = {
    'prefix-d': packet('', f'<rdf:Description rdf:about="" xmlns:d="{DC}" xmlns:id="{PDFAID}"'
                       ' id:part="2"><d:format>application/pdf</d:format></rdf:Description>'),
    'prefix-two': packet('', f'<rdf:Description rdf:about="" xmlns:d="{DC}" xmlns:x2="{XMP}"'
                         ' x2:CreatorTool="T"><d:format>application/pdf</d:format>'
                         '</rdf:Description>'),
    'prefix-rdf': packet(f' xmlns:d="{DC}"', '<rdf:Description rdf:about="">'
                         '<d:format>application/pdf</d:format></rdf:Description>'),
    'prefix-good': packet('', f'<rdf:Description rdf:about="" xmlns:dc="{DC}" xmlns:xmp="{XMP}"'
                          ' xmp:CreatorTool="T"><dc:format>application/pdf</dc:format>'
                          '</rdf:Description>'),
    'prefix-none': None,
}

for name, data in CASES.items():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    pdf.pages[0].obj.Contents = pdf.make_stream(b'0 0 1 rg 10 10 50 50 re f\n')
    if data is not None:
        stream = Stream(pdf, data)
        stream.Type = Name.Metadata
        stream.Subtype = Name.XML
        pdf.Root.Metadata = pdf.make_indirect(stream)
    pdf.save(f'{folder}/{name}.pdf')
