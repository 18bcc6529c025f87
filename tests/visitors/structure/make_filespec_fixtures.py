"""Writes the file-specification fixtures with pikepdf into the folder given as argument.

doc/specs.pdf   catalog /Extras: two embedded file specifications (Type Filespec with F and
                UF, Type F with F only and EP), a third embedded one lacking F and UF with
                Thumb, a URL specification (FS URL) with Thumb and AFRelationship, a
                non-embedded one, a dictionary with EF but no Type, and an embedded one in the
                EmbeddedFiles name tree; page 1 /AF [a b], its annotation /AF [c], a structure
                element /AF [d] reachable from the catalog only, and a catalog /AF that is a
                single dictionary.
doc/external.pdf catalog /Extras: external streams naming data.bin beside the document (FFilter
                FlateDecode over its compressed bytes), missing.bin, ../outside.bin, link.bin (a
                link to ../outside.bin), an absolute Unix name, a URL; a stream with a plain
                string F and one whose specification has UF only. data.bin, outside.bin and the
                link are written too.
doc/external-meta.pdf the catalog's XMP /Metadata is an external stream naming data.bin.
doc/objects.pdf page 1: UserUnit 2, an image with Interpolate true, an inline image with /I
                true, a form XObject with /Ref, a path inside two marked-content sections
                tagged AF, an XMP metadata stream with /AF [d]; page 2: UserUnit 2.5 and
                /AF [a b]; page 3: no UserUnit, an image without Interpolate.
doc/filters-NAME.pdf one stream in the catalog's /Extras filtered with the names of NAME.
"""
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream, String

folder = sys.argv[1]
doc = os.path.join(folder, 'doc')
os.makedirs(doc, exist_ok=True)

CONTENT = b'0 0 1 rg 10 10 100 100 re f\n'


def new_pdf():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    pdf.pages[0].obj.Contents = pdf.make_indirect(Stream(pdf, CONTENT))
    return pdf


def embedded(pdf, data):
    return Dictionary(F=pdf.make_indirect(Stream(pdf, data, Type=Name.EmbeddedFile)))


def specs():
    pdf = new_pdf()
    a = pdf.make_indirect(Dictionary(Type=Name.Filespec, F=String('a.txt'), UF=String('a.txt'),
                                     EF=embedded(pdf, b'first')))
    b = pdf.make_indirect(Dictionary(Type=Name.F, F=String('b.txt'), EP=Dictionary(),
                                     EF=embedded(pdf, b'second')))
    c = pdf.make_indirect(Dictionary(Type=Name.Filespec, EF=embedded(pdf, b'third'),
                                     Thumb=pdf.make_indirect(Stream(pdf, b'thumb'))))
    url = pdf.make_indirect(Dictionary(Type=Name.Filespec, FS=Name.URL,
                                       F=String('http://example.com/x'), Thumb=Dictionary(),
                                       AFRelationship=Name.Data))
    plain = Dictionary(Type=Name.Filespec, F=String('plain.txt'))
    untyped = Dictionary(F=String('untyped.txt'), EF=embedded(pdf, b'untyped'))
    tree = pdf.make_indirect(Dictionary(Type=Name.Filespec, F=String('t.txt'),
                                        UF=String('t.txt'), EF=embedded(pdf, b'tree')))
    pdf.Root.Names = Dictionary(EmbeddedFiles=Dictionary(Names=Array([String('t.txt'), tree])))
    pdf.Root.Extras = Array([a, b, c, url, plain, untyped])
    page = pdf.pages[0].obj
    page.AF = Array([a, b])
    annot = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.FileAttachment,
                                         Rect=[0, 0, 10, 10], FS=c, AF=Array([c])))
    page.Annots = Array([annot])
    element = Dictionary(Type=Name.StructElem, S=Name.Figure, AF=Array([tree]))
    pdf.Root.StructTreeRoot = Dictionary(Type=Name.StructTreeRoot, K=element)
    pdf.Root.AF = Dictionary(Type=Name.Filespec, F=String('lone.txt'))
    pdf.save(os.path.join(doc, 'specs.pdf'))


def external():
    data = b'external bytes ' * 20
    with open(os.path.join(doc, 'data.bin'), 'wb') as out:
        out.write(zlib.compress(data))
    with open(os.path.join(folder, 'outside.bin'), 'wb') as out:
        out.write(b'outside')
    link = os.path.join(doc, 'link.bin')
    if not os.path.lexists(link):
        os.symlink(os.path.join('..', 'outside.bin'), link)
    pdf = new_pdf()

    def ext(spec, **extra):
        stream = Stream(pdf, b'')
        stream.F = spec
        for key, value in extra.items():
            stream[Name('/' + key)] = value
        return pdf.make_indirect(stream)

    streams = [
        ext(Dictionary(Type=Name.Filespec, F=String('data.bin')), FFilter=Name.FlateDecode),
        ext(Dictionary(F=String('missing.bin'))),
        ext(Dictionary(F=String('../outside.bin'))),
        ext(Dictionary(Type=Name.Filespec, F=String('link.bin'))),
        ext(Dictionary(Unix=String(os.path.join(folder, 'outside.bin')))),
        ext(Dictionary(FS=Name.URL, F=String('data.bin'))),
        ext(String('data.bin')),
        ext(Dictionary(Type=Name.Filespec, UF=String('data.bin'))),
    ]
    pdf.Root.Extras = Array(streams)
    pdf.save(os.path.join(doc, 'external.pdf'))


def external_meta():
    pdf = new_pdf()
    stream = Stream(pdf, b'', Type=Name.Metadata, Subtype=Name.XML)
    stream.F = Dictionary(F=String('data.bin'))
    pdf.Root.Metadata = pdf.make_indirect(stream)
    pdf.save(os.path.join(doc, 'external-meta.pdf'), fix_metadata_version=False)


def objects():
    pdf = pikepdf.new()
    for _ in range(3):
        pdf.add_blank_page(page_size=(200, 200))
    p1, p2, p3 = (page.obj for page in pdf.pages)
    spec = lambda name: pdf.make_indirect(Dictionary(Type=Name.Filespec, F=String(name)))
    image = lambda **extra: pdf.make_indirect(Stream(
        pdf, b'\x00\xff\x80\x40', Type=Name.XObject, Subtype=Name.Image, Width=2, Height=2,
        ColorSpace=Name.DeviceGray, BitsPerComponent=8, **extra))
    form = pdf.make_indirect(Stream(pdf, b'0 1 0 rg 0 0 10 10 re f', Type=Name.XObject,
                                    Subtype=Name.Form, BBox=[0, 0, 10, 10],
                                    Ref=Dictionary(F=spec('other.pdf'), Page=0)))
    xmp = (b'<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?><x:xmpmeta xmlns:x="adobe:ns:meta/">'
           b'</x:xmpmeta><?xpacket end="w"?>')
    p1.UserUnit = 2
    p1.Metadata = pdf.make_indirect(Stream(pdf, xmp, Type=Name.Metadata, Subtype=Name.XML,
                                           AF=Array([spec('d.txt')])))
    p1.Resources = Dictionary(XObject=Dictionary(Im1=image(Interpolate=True), Fm1=form))
    p1.Contents = pdf.make_indirect(Stream(pdf,
        b'q 50 0 0 50 10 10 cm /Im1 Do Q\n'
        b'q 20 0 0 20 100 100 cm BI /W 2 /H 2 /CS /G /BPC 8 /I true ID \x10\x20\x30\x40 EI Q\n'
        b'q 1 0 0 1 150 10 cm /Fm1 Do Q\n'
        b'/AF <</MCID 0>> BDC /AF BMC 1 0 0 rg 10 150 30 30 re f EMC EMC\n'))
    p2.UserUnit = 2.5
    p2.AF = Array([spec('a.txt'), spec('b.txt')])
    p2.Contents = pdf.make_indirect(Stream(pdf, CONTENT))
    p3.Resources = Dictionary(XObject=Dictionary(Im2=image()))
    p3.Contents = pdf.make_indirect(Stream(pdf, b'q 50 0 0 50 10 10 cm /Im2 Do Q\n'))
    pdf.save(os.path.join(doc, 'objects.pdf'))


def filters():
    for name, chain in {'lzw': [Name.LZWDecode], 'jpx': [Name.JPXDecode],
                        'jbig2': [Name.JBIG2Decode], 'flate-a85': [Name.FlateDecode,
                                                                    Name.ASCII85Decode]}.items():
        pdf = new_pdf()
        stream = Stream(pdf, b'')
        stream.write(b'not decoded', filter=Array(chain))
        pdf.Root.Extras = Array([pdf.make_indirect(stream)])
        pdf.save(os.path.join(doc, 'filters-' + name + '.pdf'),
                 compress_streams=False, stream_decode_level=pikepdf.StreamDecodeLevel.none)


specs()
external()
external_meta()
objects()
filters()
