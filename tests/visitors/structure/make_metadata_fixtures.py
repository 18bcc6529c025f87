"""Writes the metadata-stream fixtures with pikepdf into the folder given as argument, and
each fixture's packets as <fixture>-<place>.xmp beside it.

meta.pdf   catalog: a sound packet (header with begin and id only, unfiltered);
           page 1: a /Metadata stream with /Type /Metadata but no /Subtype (a broken packet);
             its image Im1: a packet the XMP toolkit reads as Latin-1 that is no UTF-8 XML;
             its form Fm1: the sound packet with /Filter [] (an empty array);
             /Extras: an array holding a sound packet whose header has a bytes attribute;
           page 2: a packet that is no XML at all, Flate-compressed, with an encoding attribute.
pdfa.pdf   catalog, page 1 and the array page 1 /Extras: a packet using pdfxid:GTS_PDFXVersion
           without a description of its schema; page 1 image Im1: a packet that declares the
           PDF/A schema and property namespaces and the identification namespace with other
           prefixes than the standard ones and uses pdf:Author as an attribute.
"""
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]

HEADER = b'<?xpacket begin="\xef\xbb\xbf" id="W5M0MpCehiHzreSzNTczkc9d"?>\n'
TRAILER = b'\n<?xpacket end="w"?>'
RDF = b'http://www.w3.org/1999/02/22-rdf-syntax-ns#'


def packet(description, header=HEADER):
    return (header + b'<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="' + RDF + b'">'
            + description + b'</rdf:RDF></x:xmpmeta>' + TRAILER)


SOUND = packet(b'<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/"'
               b' xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmlns:pdf="http://ns.adobe.com/pdf/1.3/"'
               b' xmp:CreateDate="2021-06-15T08:30:00-04:00" pdf:Producer="Hand">'
               b'<dc:format>application/pdf</dc:format></rdf:Description>')
SOUND_BYTES = packet(b'<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/">'
                     b'<dc:format>application/pdf</dc:format></rdf:Description>',
                     header=b'<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d" bytes="1024"?>')
LATIN1 = (b'<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="' + RDF + b'">'
          b'<rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/">'
          b'<dc:format>caf\xe9</dc:format></rdf:Description></rdf:RDF></x:xmpmeta>')
NO_XML = b'<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d" encoding="UTF-8"?>\n%% not XML %%'
PDFXID = packet(b'<rdf:Description rdf:about="" xmlns:pdfxid="http://www.npes.org/pdfx/ns/id/"'
                b' pdfxid:GTS_PDFXVersion="PDF/X-4"/>')
PREFIXES = packet(b'<rdf:Description rdf:about="" xmlns:sch="http://www.aiim.org/pdfa/ns/schema#"'
                  b' xmlns:prop="http://www.aiim.org/pdfa/ns/property#"'
                  b' xmlns:id="http://www.aiim.org/pdfa/ns/id/"'
                  b' xmlns:pdf="http://ns.adobe.com/pdf/1.3/"'
                  b' id:part="2" id:conformance="B" pdf:Author="Ann"/>')


def metadata(pdf, data, subtype=True, filters=None):
    stream = Stream(pdf, data)
    if filters == 'flate':
        stream.write(zlib.compress(data), filter=Name.FlateDecode)
    elif filters == 'empty':
        stream.Filter = Array()
    # qpdf writes the streams it knows as metadata decoded: a filtered one carries a stand-in
    # type of the same length, put right in the written bytes.
    stream.Type = Name('/Metadat_') if filters else Name.Metadata
    if subtype:
        stream.Subtype = Name.XML
    return pdf.make_indirect(stream)


def page_with_objects(pdf, image_metadata, form_metadata=None):
    pdf.add_blank_page(page_size=(200, 100))
    page = pdf.pages[-1]
    image = Stream(pdf, b'\x80')
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 1
    image.Height = 1
    image.ColorSpace = Name.DeviceGray
    image.BitsPerComponent = 8
    image.Metadata = image_metadata
    xobjects = Dictionary(Im1=pdf.make_indirect(image))
    contents = b'q 20 0 0 20 10 10 cm /Im1 Do Q\n'
    if form_metadata is not None:
        form = Stream(pdf, b'0 0 1 rg 50 10 30 30 re f\n')
        form.Type = Name.XObject
        form.Subtype = Name.Form
        form.BBox = Array([0, 0, 200, 100])
        form.Metadata = form_metadata
        xobjects.Fm1 = pdf.make_indirect(form)
        contents += b'/Fm1 Do\n'
    page.obj.Resources = Dictionary(XObject=xobjects)
    page.obj.Contents = pdf.make_stream(contents)
    return page


def write(name, pdf, places):
    # Streams stay as written: the filters are part of the cases.
    pdf.save(f'{folder}/{name}.pdf', compress_streams=False)
    with open(f'{folder}/{name}.pdf', 'rb') as written:
        data = written.read()
    with open(f'{folder}/{name}.pdf', 'wb') as out:
        out.write(data.replace(b'/Metadat_', b'/Metadata'))
    for place, data in places.items():
        with open(f'{folder}/{name}-{place}.xmp', 'wb') as out:
            out.write(data)


pdf = pikepdf.new()
pdf.Root.Metadata = metadata(pdf, SOUND)
page = page_with_objects(pdf, metadata(pdf, LATIN1), metadata(pdf, SOUND, filters='empty'))
page.obj.Metadata = metadata(pdf, NO_XML, subtype=False)
page.obj.Extras = Array([metadata(pdf, SOUND_BYTES)])
page2 = pdf.add_blank_page(page_size=(200, 100))
page2.obj.Metadata = metadata(pdf, NO_XML, filters='flate')
write('meta', pdf, {'catalog': SOUND, 'image': LATIN1, 'array': SOUND_BYTES, 'page2': NO_XML})

pdf = pikepdf.new()
pdf.Root.Metadata = metadata(pdf, PDFXID)
page = page_with_objects(pdf, metadata(pdf, PREFIXES))
page.obj.Metadata = metadata(pdf, PDFXID)
page.obj.Extras = Array([1, metadata(pdf, PDFXID)])
write('pdfa', pdf, {'pdfxid': PDFXID, 'prefixes': PREFIXES})
