"""Writes the metadata-consistency fixtures with pikepdf into the folder given as argument:
one file per case, <case>.pdf, with the Info entries and the XMP properties of the table below
(no packet where the XMP column is None).
"""
import sys

import pikepdf
from pikepdf import Dictionary, Name, Stream, String

folder = sys.argv[1]

NAMESPACES = (' xmlns:dc="http://purl.org/dc/elements/1.1/"'
              ' xmlns:xmp="http://ns.adobe.com/xap/1.0/"'
              ' xmlns:pdf="http://ns.adobe.com/pdf/1.3/"'
              ' xmlns:xmpMM="http://ns.adobe.com/xap/1.0/mm/"')


def alt(name, text):
    return (f'<dc:{name}><rdf:Alt><rdf:li xml:lang="x-default">{text}</rdf:li></rdf:Alt>'
            f'</dc:{name}>')


def seq(name, items):
    return (f'<dc:{name}><rdf:Seq>' + ''.join(f'<rdf:li>{i}</rdf:li>' for i in items)
            + f'</rdf:Seq></dc:{name}>')


IDS = ('<xmpMM:DocumentID>uuid:1</xmpMM:DocumentID><xmpMM:VersionID>1</xmpMM:VersionID>'
       '<xmpMM:RenditionClass>default</xmpMM:RenditionClass>')

CASES = {
    # Info entries, XMP elements of rdf:Description.
    'title-same': ({'/Title': 'A'}, alt('title', 'A')),
    'title-differs': ({'/Title': 'A'}, alt('title', 'B')),
    'producer-xmp-only': ({}, '<pdf:Producer>P</pdf:Producer>'),
    'two-authors': ({'/Author': 'A'}, seq('creator', ['A', 'B'])),
    'created-same-instant': ({'/CreationDate': "D:20240105120000+02'00'"},
                             '<xmp:CreateDate>2024-01-05T10:00:00Z</xmp:CreateDate>'),
    'created-other-instant': ({'/CreationDate': "D:20240105120000+02'00'"},
                              '<xmp:CreateDate>2024-01-05T10:00:00+02:00</xmp:CreateDate>'),
    'modified-no-offset': ({'/ModDate': 'D:20240105120000'},
                           '<xmp:ModifyDate>2024-01-05T12:00:00Z</xmp:ModifyDate>'),
    'modified-other-zone': ({'/ModDate': 'D:20240105120000'},
                            '<xmp:ModifyDate>2024-01-05T12:00:00+01:00</xmp:ModifyDate>'),
    'created-fraction': ({'/CreationDate': 'D:20240105100000Z'},
                         '<xmp:CreateDate>2024-01-05T10:00:00.75Z</xmp:CreateDate>'),
    'created-info-no-date': ({'/CreationDate': 'yesterday'},
                             '<xmp:CreateDate>2020-01-01T10:00:00Z</xmp:CreateDate>'),
    'created-info-number': ({'/CreationDate': 5},
                            '<xmp:CreateDate>2020-01-01T10:00:00Z</xmp:CreateDate>'),
    'modified-xmp-no-date': ({'/ModDate': 'D:20240105120000Z'},
                             '<xmp:ModifyDate>soon</xmp:ModifyDate>'),
    'trapped-differs': ({'/Trapped': Name('/True')}, '<pdf:Trapped>False</pdf:Trapped>'),
    'trapped-same': ({'/Trapped': Name('/True')}, '<pdf:Trapped>True</pdf:Trapped>'),
    'no-xmp': ({'/Title': 'A'}, None),
    'keywords-same': ({'/Keywords': 'print; PDF'}, '<pdf:Keywords>print,PDF</pdf:Keywords>'),
    'keywords-reordered': ({'/Keywords': 'PDF; print'}, '<pdf:Keywords>print,PDF</pdf:Keywords>'),
    'authors-reversed': ({'/Author': 'Ann'}, seq('creator', ['Bob', 'Ann'])),
    'author-empty': ({'/Author': ''}, seq('creator', ['Ann'])),
    'created-zone': ({'/CreationDate': "D:20200101120000+01'00'"},
                     '<xmp:CreateDate>2020-01-01T12:00:00Z</xmp:CreateDate>'),
    'trapped-lower': ({'/Trapped': Name('/True')}, '<pdf:Trapped>true</pdf:Trapped>'),
    'title-info-only': ({'/Title': 'A'}, ''),
    'trapped-info-false': ({'/Trapped': Name('/False')}, None),
    'no-info': ({}, None),
    'dated-with-ids': ({}, '<xmp:MetadataDate>2024-01-05T10:00:00Z</xmp:MetadataDate>' + IDS),
    'undated-one-id': ({}, '<xmpMM:DocumentID>uuid:1</xmpMM:DocumentID>'),
}

for name, (info, xmp) in CASES.items():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 100))
    if info:
        entries = {}
        for key, value in info.items():
            entries[key] = String(value) if isinstance(value, str) else value
        pdf.trailer.Info = pdf.make_indirect(Dictionary(entries))
    if xmp is not None:
        packet = ('<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>'
                  '<x:xmpmeta xmlns:x="adobe:ns:meta/">'
                  '<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">'
                  f'<rdf:Description rdf:about=""{NAMESPACES}>{xmp}</rdf:Description>'
                  '</rdf:RDF></x:xmpmeta><?xpacket end="w"?>').encode()
        stream = Stream(pdf, packet)
        stream.Type = Name.Metadata
        stream.Subtype = Name.XML
        pdf.Root.Metadata = pdf.make_indirect(stream)
    pdf.save(f'{folder}/{name}.pdf')
