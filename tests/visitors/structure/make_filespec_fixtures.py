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


specs()
external()
