#!/usr/bin/python3
"""Fixtures of the font name, vendor and city-font visitors, written by pikepdf into the folder
given as the first argument. Each file has one page; each font shows one text "Hello".

  names          F1 ABCDEF+Helvetica, F2 Helvetica-Bold, F3 Courier (Type 1, not embedded)
  cities         Type 1 fonts, not embedded: Geneva, ABCDEF+Monaco, New York, geneva,
                 Geneva-Bold
  v-mono         TrueType DejaVuSans subset embedded, OS/2 vendor id MONO, manufacturer
                 "Acme Type", copyright "Copyright Acme"
  v-manufacturer the same program with the vendor id QZV! (not registered), manufacturer
                 "Acme Type", copyright "Copyright Other"
  v-notice       vendor id QZV!, no manufacturer or designer, copyright "Copyright Acme Foundry"
  v-designer     vendor id QZV!, no manufacturer, designer "Jane Acme", copyright "Other"
  v-bare         vendor id QZV!, no manufacturer, designer or copyright
  v-times        Times-Roman, Type 1 embedded (/FontFile: NimbusRoman-Regular.t1 of
                 fonts-urw-base35, as PFA)
  v-none         QzvNoSuchFont, TrueType, not embedded
"""
import io
import os
import sys

import pikepdf
from fontTools.ttLib import TTFont
from pikepdf import Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "output"))
import font_fixture_programs as programs  # noqa: E402

folder = sys.argv[1]
HELLO = programs.TEXT.encode("latin-1")
TIMES_T1 = "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1"


def save(pdf, name):
    pdf.save(os.path.join(folder, name))


def fonts_document(name, makers):
    pdf = pikepdf.new()
    fonts = {}
    content = b""
    for i, make in enumerate(makers):
        key = "F%d" % (i + 1)
        fonts["/" + key] = make(pdf)
        content += programs.show_text(key, HELLO, y=10 + 15 * i, size=12)
    programs.new_page(pdf, content, fonts)
    save(pdf, name)


def type1(name):
    return lambda pdf: programs.type1_font(pdf, None, encoding=Name.WinAnsiEncoding, name=name)


fonts_document("names.pdf", [type1("ABCDEF+Helvetica"), type1("Helvetica-Bold"),
                             type1("Courier")])
fonts_document("cities.pdf", [type1(n) for n in ("Geneva", "ABCDEF+Monaco", "New York", "geneva",
                                                 "Geneva-Bold")])


def vendor_program(vendor_id, manufacturer=None, designer=None, copyright=None):
    font = TTFont(io.BytesIO(programs.truetype_program()))
    font["OS/2"].achVendID = vendor_id
    table = font["name"]
    table.names = [n for n in table.names if n.nameID not in (0, 8, 9)]
    for name_id, text in ((0, copyright), (8, manufacturer), (9, designer)):
        if text is not None:
            table.setName(text, name_id, 3, 1, 0x409)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def vendor_document(name, program):
    fonts_document(name, [lambda pdf: programs.truetype_font(
        pdf, program, encoding=Name.WinAnsiEncoding, name="ABCDEF+DejaVuSans")])


vendor_document("v-mono.pdf", vendor_program("MONO", "Acme Type", None, "Copyright Acme"))
vendor_document("v-manufacturer.pdf", vendor_program("QZV!", "Acme Type", None, "Copyright Other"))
vendor_document("v-notice.pdf", vendor_program("QZV!", None, None, "Copyright Acme Foundry"))
vendor_document("v-designer.pdf", vendor_program("QZV!", None, "Jane Acme", "Other"))
vendor_document("v-bare.pdf", vendor_program("QZV!"))


def times(pdf):
    data = open(TIMES_T1, "rb").read()
    clear_end = data.index(b"eexec") + len(b"eexec\r") if b"eexec\r" in data else \
        data.index(b"eexec") + len(b"eexec\n")
    stream = pdf.make_stream(data)
    stream.Length1 = clear_end
    stream.Length2 = len(data) - clear_end
    stream.Length3 = 0
    font = programs.type1_font(pdf, None, encoding=Name.WinAnsiEncoding, name="Times-Roman")
    font.FirstChar = 32
    font.LastChar = 127
    font.Widths = [500] * 96
    font.FontDescriptor = programs.descriptor(pdf, "Times-Roman", 34, FontFile=stream)
    return font


fonts_document("v-times.pdf", [times])
fonts_document("v-none.pdf", [lambda pdf: programs.truetype_font(
    pdf, None, encoding=Name.WinAnsiEncoding, name="QzvNoSuchFont")])
