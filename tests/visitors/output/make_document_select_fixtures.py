"""Writes the documents of the document-level select run-list tests with pikepdf into the
folder given as argument.

plain.pdf   one blank page: no Info dictionary, no XMP, not linearized.
marked.pdf  one page, linearized: Info /Title (Report) and /Trapped /True; XMP declaring Dublin
            Core under the prefix "d" with the title "Other" (so Info and XMP disagree) and all
            three xmpMM identifiers; /ViewerPreferences /Direction /R2L; a document-level
            JavaScript in the /Names tree; an /Outlines dictionary with one item.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]

DC = 'http://purl.org/dc/elements/1.1/'
MM = 'http://ns.adobe.com/xap/1.0/mm/'

PACKET = ('<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>'
          '<x:xmpmeta xmlns:x="adobe:ns:meta/">'
          '<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">'
          f'<rdf:Description rdf:about="" xmlns:d="{DC}">'
          '<d:title><rdf:Alt><rdf:li xml:lang="x-default">Other</rdf:li></rdf:Alt></d:title>'
          '</rdf:Description>'
          f'<rdf:Description rdf:about="" xmlns:xmpMM="{MM}">'
          '<xmpMM:DocumentID>uuid:1b6e2a4c-0d1f-4a8e-9c55-3f2e1d0c9b8a</xmpMM:DocumentID>'
          '<xmpMM:VersionID>1</xmpMM:VersionID>'
          '<xmpMM:RenditionClass>default</xmpMM:RenditionClass>'
          '</rdf:Description>'
          '</rdf:RDF></x:xmpmeta><?xpacket end="w"?>').encode()

plain = pikepdf.new()
plain.add_blank_page(page_size=(200, 100))
plain.save(f'{folder}/plain.pdf')

pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 100))
pdf.docinfo[Name.Title] = String('Report')
pdf.docinfo[Name.Trapped] = Name('/True')
metadata = pikepdf.Stream(pdf, PACKET)
metadata.Type = Name.Metadata
metadata.Subtype = Name.XML
pdf.Root.Metadata = metadata
pdf.Root.ViewerPreferences = Dictionary(Direction=Name.R2L)
script = pdf.make_indirect(Dictionary(S=Name.JavaScript, JS=String('app.alert("x");')))
pdf.Root.Names = Dictionary(JavaScript=Dictionary(Names=Array([String('start'), script])))
outlines = pdf.make_indirect(Dictionary(Type=Name.Outlines, Count=1))
item = pdf.make_indirect(Dictionary(Title=String('One'), Parent=outlines,
                                    Dest=Array([pdf.pages[0].obj, Name.Fit])))
outlines.First = item
outlines.Last = item
pdf.Root.Outlines = outlines
pdf.save(f'{folder}/marked.pdf', linearize=True)
