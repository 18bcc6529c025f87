#!/usr/bin/python3
"""Writes the composite-font fixtures of the font-resource tests into a folder:

- cairo.pdf: cairo sets Noto Sans CJK (fonts-noto-cjk) and DejaVu Sans (fonts-dejavu-core): an
  embedded CID CFF subset and an embedded CID TrueType subset, each with ToUnicode;
- reportlab.pdf: reportlab's CID fonts HeiseiMin-W3 and STSong-Light, not embedded;
- pikepdf.pdf: a Type 0 font over DejaVu Sans made by hand with pikepdf, not embedded, with a
  ToUnicode stream and W.

Usage: make_font_resource_fixtures.py <folder>
"""
import sys

import cairo
import pikepdf
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.cidfonts import UnicodeCIDFont
from reportlab.pdfgen import canvas

folder = sys.argv[1]

surface = cairo.PDFSurface(folder + "/cairo.pdf", 300, 200)
context = cairo.Context(surface)
context.set_font_size(18)
context.select_font_face("Noto Sans CJK JP")
context.move_to(10, 50)
context.show_text("日本語のテキスト")
context.select_font_face("DejaVu Sans")
context.move_to(10, 100)
context.show_text("Grüße €")
surface.finish()

page = canvas.Canvas(folder + "/reportlab.pdf")
for index, name in enumerate(("HeiseiMin-W3", "STSong-Light")):
    pdfmetrics.registerFont(UnicodeCIDFont(name))
    page.setFont(name, 16)
    page.drawString(72, 700 - 40 * index, "漢字")
page.save()

pdf = pikepdf.new()
to_unicode = pdf.make_stream(
    b"/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CMapName /U def\n"
    b"1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
    b"1 beginbfchar\n<0024> <0041>\nendbfchar\nendcmap\n"
    b"CMapName currentdict /CMap defineresource pop\nend\nend\n")
descriptor = pdf.make_indirect(pikepdf.Dictionary(
    Type=pikepdf.Name.FontDescriptor, FontName=pikepdf.Name("/DejaVuSans"), Flags=32,
    FontBBox=[-1021, -463, 1793, 1232], ItalicAngle=0, Ascent=928, Descent=-236,
    CapHeight=729, StemV=80))
descendant = pdf.make_indirect(pikepdf.Dictionary(
    Type=pikepdf.Name.Font, Subtype=pikepdf.Name.CIDFontType2,
    BaseFont=pikepdf.Name("/DejaVuSans"), FontDescriptor=descriptor,
    CIDSystemInfo=pikepdf.Dictionary(Registry="Adobe", Ordering="Identity", Supplement=0),
    W=[36, [684]]))
font = pdf.make_indirect(pikepdf.Dictionary(
    Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type0, BaseFont=pikepdf.Name("/DejaVuSans"),
    Encoding=pikepdf.Name("/Identity-H"), DescendantFonts=[descendant], ToUnicode=to_unicode))
pdf.add_blank_page(page_size=(200, 200))
pdf.pages[0].Resources = pikepdf.Dictionary(Font=pikepdf.Dictionary(F1=font))
pdf.pages[0].Contents = pdf.make_stream(b"BT /F1 12 Tf 10 10 Td <0024> Tj ET")
pdf.save(folder + "/pikepdf.pdf")
