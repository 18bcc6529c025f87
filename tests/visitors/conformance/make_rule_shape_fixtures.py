#!/usr/bin/env python3
"""Writes the file shapes of the conformance rule tests into a folder (argument 1) with pikepdf,
a writer other than ours. Every file has one 100 x 100 page.

content-<name>.pdf   the page content of CONTENTS[name], with a Helvetica font F1 and a form Fm0
v17.pdf v20.pdf      header versions 1.7 and 2.0, a grey square
pdfa-<k>.pdf         a GTS_PDFA1 output intent with the CMYK profile P (Resources/ICC/WAN-IFRA/
                     ISOcoated_v2_eci.icc); k = cmyk (a DeviceCMYK square), rgb (a DeviceRGB
                     square), icc (ICCBased squares over the intent's very stream, over a copy of P
                     and over another CMYK profile)
jpeg-crlf.pdf        a 2 x 2 gray JPEG inline image whose data follows "ID" and CR LF
widgets.pdf          three widget annotations: a button field whose /N is a stream, a button
                     field whose /N is a subdictionary of states, a text field without /AP
xmp-<k>.pdf          catalog metadata of the shape XMP[k] (page metadata of the shape PAGE_XMP[k] where
                     given), in UTF-8 unless k names UTF-32
inline-<f>.pdf       a 1 x 1 gray inline image whose data is LZW-coded under /F /LZW (lzw-short),
                     under /Filter /LZWDecode (lzw-long), Flate-coded under /F /Fl (flate)

Usage: make_rule_shape_fixtures.py OUT_FOLDER
"""
import io
import os
import sys

import pikepdf
from PIL import Image

OUT = sys.argv[1]
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
P_PATH = os.path.join(ROOT, "Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc")
Q_PATH = "/usr/share/color/icc/ghostscript/default_cmyk.icc"

PATHS = b"0 0 m 10 10 l S 20 20 10 10 re f"
BROKEN_JPEG = b"BI /W 2 /H 2 /BPC 8 /CS /G /F /DCT ID \xff\xd8junk EI"
BROKEN_LZW = b"BI /W 2 /H 2 /BPC 8 /CS /G /F /LZW ID \xff\xff\xff EI"

# name: content. Each shape is followed by the two paths, so that a reader that goes on past the
# shape paints them.
CONTENTS = {
    "plain": PATHS,
    "unknown": b"1 2 foo " + PATHS,
    "unknown-bx": b"BX 1 2 foo EX " + PATHS,
    "unknown-both": b"foo BX bar EX " + PATHS,
    "broken-jpeg": BROKEN_JPEG + b" " + PATHS,
    "broken-jpeg-unknown": BROKEN_JPEG + b" foo " + PATHS,
    "broken-lzw-unknown": BROKEN_LZW + b" foo " + PATHS,
    "missing-xobject-unknown": b"/Nothing Do foo " + PATHS,
    "dict-in-array": b"[3 << /A 1 >> 2] 0 d " + PATHS,
    "dict-in-text-array": b"BT /F1 12 Tf 10 50 Td [(a) << /K [1 2] >> -250 (b)] TJ ET " + PATHS,
}


def page_with(pdf, content, resources=None):
    pdf.add_blank_page(page_size=(100, 100))
    page = pdf.pages[-1]
    page.obj.Contents = pdf.make_stream(content)
    font = pdf.make_indirect(pikepdf.Dictionary(Type=pikepdf.Name.Font,
                                                Subtype=pikepdf.Name.Type1,
                                                BaseFont=pikepdf.Name.Helvetica))
    form = pdf.make_stream(b"0 0 5 5 re f", Type=pikepdf.Name.XObject,
                           Subtype=pikepdf.Name.Form, BBox=[0, 0, 5, 5])
    page.obj.Resources = resources or pikepdf.Dictionary(
        Font=pikepdf.Dictionary(F1=font), XObject=pikepdf.Dictionary(Fm0=form))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_pdfa(kind):
    pdf = pikepdf.new()
    profile = pdf.make_stream(read(P_PATH), N=4)
    pdf.Root.OutputIntents = pikepdf.Array([pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.OutputIntent, S=pikepdf.Name.GTS_PDFA1,
        OutputConditionIdentifier=pikepdf.String("Custom"), DestOutputProfile=profile))])
    resources = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(
        Same=pikepdf.Array([pikepdf.Name.ICCBased, profile]),
        Copy=pikepdf.Array([pikepdf.Name.ICCBased, pdf.make_stream(read(P_PATH), N=4)]),
        Other=pikepdf.Array([pikepdf.Name.ICCBased, pdf.make_stream(read(Q_PATH), N=4)])))
    content = {
        "cmyk": b"0 0 0 1 k 10 10 50 50 re f",
        "rgb": b"1 0 0 rg 10 10 50 50 re f",
        "icc": b"/Same cs 1 scn 5 10 10 10 re f /Copy cs 1 scn 20 10 10 10 re f "
               b"/Other cs 1 scn 35 10 10 10 re f 0 0 0 1 k 50 10 10 10 re f",
    }[kind]
    page_with(pdf, content, resources)
    pdf.save(f"{OUT}/pdfa-{kind}.pdf")


def write_jpeg_crlf():
    image = Image.new("L", (2, 2), 128)
    data = io.BytesIO()
    image.save(data, "JPEG")
    jpeg = data.getvalue()
    with open(f"{OUT}/jpeg-crlf.jpg", "wb") as f:
        f.write(jpeg)
    pdf = pikepdf.new()
    page_with(pdf, b"q 50 0 0 50 10 10 cm BI /W 2 /H 2 /BPC 8 /CS /G /F /DCT ID\r\n" + jpeg +
              b"\nEI Q " + PATHS)
    pdf.save(f"{OUT}/jpeg-crlf.pdf")


def lzw_one_byte(value):
    """The LZW code of one byte: clear table, the byte, end of data, in 9-bit codes."""
    bits = "".join(format(code, "09b") for code in (256, value, 257))
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def write_inline_filters():
    import zlib
    for name, entry, data in (("lzw-short", b"/F /LZW", lzw_one_byte(0x7F)),
                              ("lzw-long", b"/Filter /LZWDecode", lzw_one_byte(0x7F)),
                              ("flate", b"/F /Fl", zlib.compress(b"\x7f"))):
        pdf = pikepdf.new()
        page_with(pdf, b"q 50 0 0 50 10 10 cm BI /W 1 /H 1 /BPC 8 /CS /G " + entry + b" ID " +
                  data + b" EI Q " + PATHS)
        pdf.save(f"{OUT}/inline-{name}.pdf")


NS = ('xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" '
      'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:xmp="http://ns.adobe.com/xap/1.0/" '
      'xmlns:xmpTPg="http://ns.adobe.com/xap/1.0/t/pg/" '
      'xmlns:stDim="http://ns.adobe.com/xap/1.0/sType/Dimensions#" '
      'xmlns:pdfaExtension="http://www.aiim.org/pdfa/ns/extension/" '
      'xmlns:pdfaSchema="http://www.aiim.org/pdfa/ns/schema#" '
      'xmlns:pdfaProperty="http://www.aiim.org/pdfa/ns/property#" '
      'xmlns:pdfaType="http://www.aiim.org/pdfa/ns/type#" '
      'xmlns:pdfaField="http://www.aiim.org/pdfa/ns/field#" '
      'xmlns:prt="http://ns.example.com/print/1.0/"')


def packet(body):
    return ('<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?>'
            '<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF ' + NS + '>'
            '<rdf:Description rdf:about="">' + body + '</rdf:Description></rdf:RDF></x:xmpmeta>'
            '<?xpacket end="w"?>')


SOUND = ('<dc:title><rdf:Alt><rdf:li xml:lang="x-default">T</rdf:li></rdf:Alt></dc:title>'
         '<dc:creator><rdf:Seq><rdf:li>A</rdf:li></rdf:Seq></dc:creator>'
         '<dc:subject><rdf:Bag><rdf:li>s</rdf:li></rdf:Bag></dc:subject>'
         '<xmp:CreateDate>2016-02-01T13:19:21+01:00</xmp:CreateDate>')


def schema(properties):
    """An extension schema of the prt namespace; properties: (name, type) pairs, or None for a
    schema without pdfaSchema:property."""
    items = "".join('<rdf:li rdf:parseType="Resource"><pdfaProperty:name>%s</pdfaProperty:name>'
                    '<pdfaProperty:valueType>%s</pdfaProperty:valueType><pdfaProperty:category>'
                    'internal</pdfaProperty:category><pdfaProperty:description>d'
                    '</pdfaProperty:description></rdf:li>' % p for p in properties or ())
    return ('<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType="Resource">'
            '<pdfaSchema:schema>Print</pdfaSchema:schema><pdfaSchema:namespaceURI>'
            'http://ns.example.com/print/1.0/</pdfaSchema:namespaceURI><pdfaSchema:prefix>prt'
            '</pdfaSchema:prefix>' +
            ('<pdfaSchema:property><rdf:Seq>%s</rdf:Seq></pdfaSchema:property>' % items
             if properties is not None else '') +
            '</rdf:li></rdf:Bag></pdfaExtension:schemas>')


# name: (catalog packet body, page packet body or None)
XMP = {
    "sound": (SOUND, None),
    "title-seq": (SOUND.replace("<rdf:Alt><rdf:li xml:lang=\"x-default\">T</rdf:li></rdf:Alt>",
                                "<rdf:Seq><rdf:li>T</rdf:li></rdf:Seq>"), None),
    "creator-alt": (SOUND.replace("<rdf:Seq><rdf:li>A</rdf:li></rdf:Seq>",
                                  "<rdf:Alt><rdf:li xml:lang=\"x-default\">A</rdf:li></rdf:Alt>"),
                    None),
    "subject-seq": (SOUND.replace("<rdf:Bag><rdf:li>s</rdf:li></rdf:Bag>",
                                  "<rdf:Seq><rdf:li>s</rdf:li></rdf:Seq>"), None),
    "date-label": (SOUND.replace(">2016-02-01T", ">Time: 2016-02-01T"), None),
    "real-integer": (SOUND + '<xmpTPg:MaxPageSize rdf:parseType="Resource"><stDim:w>612</stDim:w>'
                     '<stDim:h>792.5</stDim:h><stDim:unit>Points</stDim:unit>'
                     '</xmpTPg:MaxPageSize>', None),
    "utf32le": (SOUND, None),
    "utf32be": (SOUND, None),
    "custom-catalog": (SOUND + schema([("job", "Text")]), '<prt:job>J</prt:job>'),
    "custom-undeclared": (SOUND, '<prt:job>J</prt:job>'),
    "schema-without-properties": (SOUND + schema(None), None),
}


def metadata_stream(pdf, body, encoding="utf-8"):
    text = packet(body)
    data = text.encode(encoding) if encoding != "utf-8" else text.encode()
    if encoding.startswith("utf-32"):
        data = "\ufeff".encode(encoding) + data
    return pdf.make_stream(data, Type=pikepdf.Name.Metadata, Subtype=pikepdf.Name.XML)


def write_xmp():
    for name, (catalog, page) in XMP.items():
        pdf = pikepdf.new()
        page_with(pdf, PATHS)
        encoding = {"utf32le": "utf-32-le", "utf32be": "utf-32-be"}.get(name, "utf-8")
        pdf.Root.Metadata = metadata_stream(pdf, catalog, encoding)
        if page is not None:
            pdf.pages[0].obj.Metadata = metadata_stream(pdf, page)
        pdf.save(f"{OUT}/xmp-{name}.pdf")


def write_widgets():
    pdf = pikepdf.new()
    page_with(pdf, PATHS)
    stream = lambda: pdf.make_stream(b"")
    def widget(**entries):
        d = pikepdf.Dictionary(Type=pikepdf.Name.Annot, Subtype=pikepdf.Name.Widget,
                               Rect=[10, 10, 30, 30], F=4)
        for key, value in entries.items():
            d[pikepdf.Name("/" + key)] = value
        return pdf.make_indirect(d)
    fields = [
        widget(FT=pikepdf.Name.Btn, T=pikepdf.String("b1"),
               AP=pikepdf.Dictionary(N=stream())),
        widget(FT=pikepdf.Name.Btn, T=pikepdf.String("b2"),
               AP=pikepdf.Dictionary(N=pikepdf.Dictionary(On=stream(), Off=stream())),
               AS=pikepdf.Name.Off),
        widget(FT=pikepdf.Name.Tx, T=pikepdf.String("t1")),
    ]
    pdf.pages[0].obj.Annots = pikepdf.Array(fields)
    pdf.Root.AcroForm = pikepdf.Dictionary(Fields=pikepdf.Array(fields))
    pdf.save(f"{OUT}/widgets.pdf")


def main():
    for name, content in CONTENTS.items():
        pdf = pikepdf.new()
        page_with(pdf, content)
        pdf.save(f"{OUT}/content-{name}.pdf")
    for version in ("1.7", "2.0"):
        pdf = pikepdf.new()
        page_with(pdf, b"0.5 g 20 20 60 60 re f")
        pdf.save(f"{OUT}/v{version.replace('.', '')}.pdf", force_version=version)
    for kind in ("cmyk", "rgb", "icc"):
        write_pdfa(kind)
    write_jpeg_crlf()
    write_inline_filters()
    write_widgets()
    write_xmp()


if __name__ == "__main__":
    main()
