#!/usr/bin/python3
"""Writes the PDF/A extension-schema fixtures into the folder given, each written by pikepdf with
its XMP packet in the catalog's /Metadata stream.

described.pdf   PDF/A-2B: pdfaid part 2, conformance B; its pdfaExtension:schemas describe
                prt (http://ns.example.com/print/1.0/) with the properties jobName (Text),
                sheets (Integer), finish (Finish: fields coating Text, gloss Real) and proofs
                (seq Text), and describe pdfaid again with the prefix pdfa and part as Text.
                The packet uses prt:jobName, prt:sheets, prt:finish and prt:proofs.
plain.pdf       PDF/A-1B: pdfaid part 1, conformance B, dc:title; no extension schemas.
"""
import sys

import pikepdf

folder = sys.argv[1]

RDF_OPEN = (
    '<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?>\n'
    '<x:xmpmeta xmlns:x="adobe:ns:meta/">\n'
    ' <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">\n'
)
RDF_CLOSE = ' </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end="w"?>'


def prop(name, value_type, category, description):
    return (
        '<rdf:li rdf:parseType="Resource">'
        f'<pdfaProperty:name>{name}</pdfaProperty:name>'
        f'<pdfaProperty:valueType>{value_type}</pdfaProperty:valueType>'
        f'<pdfaProperty:category>{category}</pdfaProperty:category>'
        f'<pdfaProperty:description>{description}</pdfaProperty:description>'
        '</rdf:li>\n'
    )


def field(name, value_type, description):
    return (
        '<rdf:li rdf:parseType="Resource">'
        f'<pdfaField:name>{name}</pdfaField:name>'
        f'<pdfaField:valueType>{value_type}</pdfaField:valueType>'
        f'<pdfaField:description>{description}</pdfaField:description>'
        '</rdf:li>\n'
    )


DESCRIBED = (
    RDF_OPEN
    + '  <rdf:Description rdf:about="" xmlns:pdfaid="http://www.aiim.org/pdfa/ns/id/"'
    ' pdfaid:part="2" pdfaid:conformance="B"/>\n'
    '  <rdf:Description rdf:about="" xmlns:prt="http://ns.example.com/print/1.0/"'
    ' xmlns:fin="http://ns.example.com/print/finish/">\n'
    '   <prt:jobName>Leaflet</prt:jobName>\n'
    '   <prt:sheets>12</prt:sheets>\n'
    '   <prt:finish rdf:parseType="Resource"><fin:coating>matt</fin:coating>'
    '<fin:gloss>0.5</fin:gloss></prt:finish>\n'
    '   <prt:proofs><rdf:Seq><rdf:li>first</rdf:li><rdf:li>second</rdf:li></rdf:Seq>'
    '</prt:proofs>\n'
    '  </rdf:Description>\n'
    '  <rdf:Description rdf:about=""'
    ' xmlns:pdfaExtension="http://www.aiim.org/pdfa/ns/extension/"'
    ' xmlns:pdfaSchema="http://www.aiim.org/pdfa/ns/schema#"'
    ' xmlns:pdfaProperty="http://www.aiim.org/pdfa/ns/property#"'
    ' xmlns:pdfaType="http://www.aiim.org/pdfa/ns/type#"'
    ' xmlns:pdfaField="http://www.aiim.org/pdfa/ns/field#">\n'
    '   <pdfaExtension:schemas><rdf:Bag>\n'
    '    <rdf:li rdf:parseType="Resource">\n'
    '     <pdfaSchema:schema>Print job schema</pdfaSchema:schema>\n'
    '     <pdfaSchema:namespaceURI>http://ns.example.com/print/1.0/</pdfaSchema:namespaceURI>\n'
    '     <pdfaSchema:prefix>prt</pdfaSchema:prefix>\n'
    '     <pdfaSchema:property><rdf:Seq>\n'
    + prop("jobName", "Text", "internal", "Name of the job")
    + prop("sheets", "Integer", "internal", "Sheets printed")
    + prop("finish", "Finish", "internal", "Surface finish")
    + prop("proofs", "seq Text", "external", "Proofs made")
    + '     </rdf:Seq></pdfaSchema:property>\n'
    '     <pdfaSchema:valueType><rdf:Seq>\n'
    '      <rdf:li rdf:parseType="Resource">'
    '<pdfaType:type>Finish</pdfaType:type>'
    '<pdfaType:namespaceURI>http://ns.example.com/print/finish/</pdfaType:namespaceURI>'
    '<pdfaType:prefix>fin</pdfaType:prefix>'
    '<pdfaType:description>Surface finish</pdfaType:description>'
    '<pdfaType:field><rdf:Seq>\n'
    + field("coating", "Text", "Coating")
    + field("gloss", "Real", "Gloss level")
    + '</rdf:Seq></pdfaType:field></rdf:li>\n'
    '     </rdf:Seq></pdfaSchema:valueType>\n'
    '    </rdf:li>\n'
    '    <rdf:li rdf:parseType="Resource">\n'
    '     <pdfaSchema:schema>PDF/A ID Schema</pdfaSchema:schema>\n'
    '     <pdfaSchema:namespaceURI>http://www.aiim.org/pdfa/ns/id/</pdfaSchema:namespaceURI>\n'
    '     <pdfaSchema:prefix>pdfa</pdfaSchema:prefix>\n'
    '     <pdfaSchema:property><rdf:Seq>\n'
    + prop("part", "Text", "internal", "Part of PDF/A")
    + prop("conformance", "Text", "internal", "Conformance level")
    + '     </rdf:Seq></pdfaSchema:property>\n'
    '    </rdf:li>\n'
    '   </rdf:Bag></pdfaExtension:schemas>\n'
    '  </rdf:Description>\n'
    + RDF_CLOSE
)

PLAIN = (
    RDF_OPEN
    + '  <rdf:Description rdf:about="" xmlns:pdfaid="http://www.aiim.org/pdfa/ns/id/"'
    ' xmlns:dc="http://purl.org/dc/elements/1.1/" pdfaid:part="1" pdfaid:conformance="B">\n'
    '   <dc:title><rdf:Alt><rdf:li xml:lang="x-default">Plain</rdf:li></rdf:Alt></dc:title>\n'
    '  </rdf:Description>\n'
    + RDF_CLOSE
)


def write(name, packet):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(200, 200))
    stream = pikepdf.Stream(pdf, packet.encode("utf-8"))
    stream.Type = pikepdf.Name.Metadata
    stream.Subtype = pikepdf.Name.XML
    pdf.Root.Metadata = pdf.make_indirect(stream)
    pdf.save(f"{folder}/{name}")


write("described.pdf", DESCRIBED)
write("plain.pdf", PLAIN)
