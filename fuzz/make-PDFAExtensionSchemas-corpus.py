#!/usr/bin/env python3
"""Writes the seed corpus of the PDFAExtensionSchemas fuzz target into
fuzz/corpus/PDFAExtensionSchemas/.

Each seed is an XMP packet (the target also reads it as the description file): the resource
folder's description file, described schemas with properties, value types and fields, unknown
keys, an empty container, a schema without properties, a pdfaid description with the wrong prefix,
and properties of every form (simple values, arrays, structures, qualifiers).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "corpus", "PDFAExtensionSchemas")

HEAD = ('<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF '
        'xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description rdf:about="" '
        'xmlns:pdfaExtension="http://www.aiim.org/pdfa/ns/extension/" '
        'xmlns:pdfaSchema="http://www.aiim.org/pdfa/ns/schema#" '
        'xmlns:pdfaProperty="http://www.aiim.org/pdfa/ns/property#" '
        'xmlns:pdfaType="http://www.aiim.org/pdfa/ns/type#" '
        'xmlns:pdfaField="http://www.aiim.org/pdfa/ns/field#" '
        'xmlns:prt="http://ns.example.com/print/1.0/" '
        'xmlns:fin="http://ns.example.com/print/finish/" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/" '
        'xmlns:xmpMM="http://ns.adobe.com/xap/1.0/mm/" '
        'xmlns:stEvt="http://ns.adobe.com/xap/1.0/sType/ResourceEvent#" '
        'xmlns:pdfxid="http://www.npes.org/pdfx/ns/id/">')
TAIL = '</rdf:Description></rdf:RDF></x:xmpmeta>'


def prop(name, value_type, category="internal"):
    return ('<rdf:li rdf:parseType="Resource">'
            f'<pdfaProperty:name>{name}</pdfaProperty:name>'
            f'<pdfaProperty:valueType>{value_type}</pdfaProperty:valueType>'
            f'<pdfaProperty:category>{category}</pdfaProperty:category>'
            '<pdfaProperty:description>d</pdfaProperty:description></rdf:li>')


def schema(uri, prefix, props, value_types=""):
    return ('<rdf:li rdf:parseType="Resource"><pdfaSchema:schema>s</pdfaSchema:schema>'
            f'<pdfaSchema:namespaceURI>{uri}</pdfaSchema:namespaceURI>'
            f'<pdfaSchema:prefix>{prefix}</pdfaSchema:prefix>'
            f'<pdfaSchema:property><rdf:Seq>{props}</rdf:Seq></pdfaSchema:property>'
            + (f'<pdfaSchema:valueType><rdf:Seq>{value_types}</rdf:Seq></pdfaSchema:valueType>'
               if value_types else "")
            + '</rdf:li>')


FINISH = ('<rdf:li rdf:parseType="Resource"><pdfaType:type>Finish</pdfaType:type>'
          '<pdfaType:namespaceURI>http://ns.example.com/print/finish/</pdfaType:namespaceURI>'
          '<pdfaType:prefix>fin</pdfaType:prefix><pdfaType:description>d</pdfaType:description>'
          '<pdfaType:field><rdf:Seq><rdf:li rdf:parseType="Resource">'
          '<pdfaField:name>gloss</pdfaField:name><pdfaField:valueType>Real</pdfaField:valueType>'
          '<pdfaField:description>d</pdfaField:description></rdf:li></rdf:Seq></pdfaType:field>'
          '</rdf:li>')

USES = ('<prt:jobName>Leaflet</prt:jobName><prt:sheets>12</prt:sheets>'
        '<prt:finish rdf:parseType="Resource"><fin:gloss>0.5</fin:gloss></prt:finish>'
        '<dc:title><rdf:Alt><rdf:li xml:lang="x-default">T</rdf:li></rdf:Alt></dc:title>'
        '<dc:subject><rdf:Bag><rdf:li>1</rdf:li><rdf:li>x</rdf:li></rdf:Bag></dc:subject>'
        '<xmpMM:History><rdf:Seq><rdf:li rdf:parseType="Resource"><stEvt:action>saved'
        '</stEvt:action><stEvt:when>2021-03-04T05:06Z</stEvt:when></rdf:li></rdf:Seq>'
        '</xmpMM:History><pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>')


def schemas(items):
    return f'<pdfaExtension:schemas><rdf:Bag>{items}</rdf:Bag></pdfaExtension:schemas>'


SEEDS = {
    "described": HEAD + USES + schemas(schema(
        "http://ns.example.com/print/1.0/", "prt",
        prop("jobName", "Text") + prop("sheets", "Integer") + prop("finish", "Finish"),
        FINISH)) + TAIL,
    "pdfaid-prefix": HEAD + schemas(schema(
        "http://www.aiim.org/pdfa/ns/id/", "pdfa", prop("part", "Text", "Internal"))) + TAIL,
    "indexes": HEAD
    + '<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType="Resource">'
      '<pdfaSchema:prefix>p</pdfaSchema:prefix><pdfaSchema:comment>x</pdfaSchema:comment>'
      '</rdf:li></rdf:Bag></pdfaExtension:schemas>' + TAIL,
    "no-properties": HEAD + schemas(schema("urn:x", "x", "")) + TAIL,
    "uses-only": HEAD + USES + TAIL,
    "empty-bag": HEAD + '<pdfaExtension:schemas><rdf:Bag/></pdfaExtension:schemas>' + TAIL,
}


def main():
    os.makedirs(FOLDER, exist_ok=True)
    for name, text in SEEDS.items():
        with open(os.path.join(FOLDER, name + ".xmp"), "w", encoding="utf-8") as f:
            f.write(text)
    resource = os.path.join(HERE, "..", "Resources", "xml",
                            "PDFAExtensionSchemasDescriptionSchemas.xml")
    with open(resource, "rb") as f:
        data = f.read()
    with open(os.path.join(FOLDER, "description-file.xmp"), "wb") as f:
        f.write(data)


main()
