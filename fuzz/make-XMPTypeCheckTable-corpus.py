#!/usr/bin/env python3
"""Writes the seed corpus of the XMPTypeCheckTable fuzz target into
fuzz/corpus/XMPTypeCheckTable/.

Each seed is an XMP packet of predefined properties: values of the right form for every kind of
value type (simple values, arrays, language alternatives, structures, arrays of structures with
nested arrays), the same properties in the wrong forms, qualifiers and an empty packet.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "corpus", "XMPTypeCheckTable")

HEAD = ('<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?>'
        '<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF '
        'xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description rdf:about="" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/" '
        'xmlns:xmp="http://ns.adobe.com/xap/1.0/" '
        'xmlns:xmpMM="http://ns.adobe.com/xap/1.0/mm/" '
        'xmlns:stRef="http://ns.adobe.com/xap/1.0/sType/ResourceRef#" '
        'xmlns:stEvt="http://ns.adobe.com/xap/1.0/sType/ResourceEvent#" '
        'xmlns:pdf="http://ns.adobe.com/pdf/1.3/" '
        'xmlns:xmpTPg="http://ns.adobe.com/xap/1.0/t/pg/" '
        'xmlns:stDim="http://ns.adobe.com/xap/1.0/sType/Dimensions#" '
        'xmlns:xmpDM="http://ns.adobe.com/xmp/1.0/DynamicMedia/" '
        'xmlns:exif="http://ns.adobe.com/exif/1.0/">')
TAIL = '</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end="w"?>'

SEEDS = {
    "right-forms.xmp":
        '<dc:title><rdf:Alt><rdf:li xml:lang="x-default">T</rdf:li></rdf:Alt></dc:title>'
        '<dc:creator><rdf:Seq><rdf:li>A</rdf:li><rdf:li>B</rdf:li></rdf:Seq></dc:creator>'
        '<dc:subject><rdf:Bag><rdf:li>s</rdf:li></rdf:Bag></dc:subject>'
        '<xmp:CreateDate>2021-03-04T05:06Z</xmp:CreateDate><xmp:Rating>2.5</xmp:Rating>'
        '<pdf:Trapped>True</pdf:Trapped><xmpTPg:NPages>3</xmpTPg:NPages>'
        '<xmpTPg:MaxPageSize rdf:parseType="Resource"><stDim:w>8.5</stDim:w>'
        '<stDim:h>11</stDim:h><stDim:unit>inch</stDim:unit></xmpTPg:MaxPageSize>'
        '<xmpMM:DerivedFrom rdf:parseType="Resource"><stRef:documentID>uuid:1</stRef:documentID>'
        '</xmpMM:DerivedFrom>',
    "wrong-forms.xmp":
        '<dc:creator>A</dc:creator><dc:subject><rdf:Seq><rdf:li>s</rdf:li></rdf:Seq></dc:subject>'
        '<xmp:CreateDate>2021-3-4</xmp:CreateDate><xmp:Rating>high</xmp:Rating>'
        '<pdf:Trapped>yes</pdf:Trapped><xmpTPg:NPages><rdf:Bag><rdf:li>3</rdf:li></rdf:Bag>'
        '</xmpTPg:NPages><xmpTPg:MaxPageSize rdf:parseType="Resource"><stDim:w>wide</stDim:w>'
        '</xmpTPg:MaxPageSize><xmpMM:DerivedFrom>uuid:1</xmpMM:DerivedFrom>',
    "nested-structures.xmp":
        '<xmpMM:History><rdf:Seq><rdf:li rdf:parseType="Resource"><stEvt:action>saved'
        '</stEvt:action><stEvt:when>2021-03-04</stEvt:when></rdf:li><rdf:li '
        'rdf:parseType="Resource"><stEvt:when>never</stEvt:when></rdf:li></rdf:Seq>'
        '</xmpMM:History><xmpDM:Tracks><rdf:Bag><rdf:li rdf:parseType="Resource">'
        '<xmpDM:trackName>t</xmpDM:trackName><xmpDM:markers><rdf:Seq><rdf:li '
        'rdf:parseType="Resource"><xmpDM:probability>0.5</xmpDM:probability>'
        '<xmpDM:cuePointParams><rdf:Seq><rdf:li rdf:parseType="Resource"><xmpDM:key>k'
        '</xmpDM:key><xmpDM:value>v</xmpDM:value></rdf:li></rdf:Seq></xmpDM:cuePointParams>'
        '</rdf:li></rdf:Seq></xmpDM:markers></rdf:li></rdf:Bag></xmpDM:Tracks>',
    "qualifiers.xmp":
        '<exif:Flash rdf:parseType="Resource"><exif:Fired>True</exif:Fired>'
        '<exif:Mode>2</exif:Mode></exif:Flash><exif:ISOSpeedRatings><rdf:Seq>'
        '<rdf:li><rdf:Description><rdf:value>100</rdf:value><xmp:note>q</xmp:note>'
        '</rdf:Description></rdf:li></rdf:Seq></exif:ISOSpeedRatings>'
        '<dc:description><rdf:Alt><rdf:li>no language</rdf:li></rdf:Alt></dc:description>',
    "empty.xmp": "",
}

os.makedirs(FOLDER, exist_ok=True)
for name, body in SEEDS.items():
    with open(os.path.join(FOLDER, name), "w", encoding="utf-8") as out:
        out.write(HEAD + body + TAIL)
