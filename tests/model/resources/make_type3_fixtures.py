#!/usr/bin/env python3
"""Type 3 font fixtures written by pikepdf into the folder given: type3.pdf.

Page 1 shows text in font /T1. The fonts sit under the page's /Font resources:
  T1  glyphs a (d0 500), b (d1 600 with a 1 x 1 box; own Resources), .notdef (d0 250);
      Differences [97 /a /b]; Widths [504 600] for codes 97..98; FontBBox [0 0 1000 1000].
  T2  every code is glyph x (d1 700 with a 1 x 1 box, painting 100 200 300 400 re);
      FontBBox [0 0 0 0].
  T3  CharProcs is a number.
  T4  glyph s shows T4 itself (through the font's Resources).
  T5  glyphs w5 (d0 500) on code 2 and w6 (d0 600) on code 4, no .notdef; codes 0..5 thus
      have the widths 0 0 500 0 600 0.
  T6  T1's glyphs with Widths [506 600].
  T7  FontBBox [0 0 0 0]; glyph s (d1 with a 1 x 1 box) shows "ss" in T7 itself, then paints
      0 0 100 100 re.
  T8  glyphs a (a FlateDecode procedure whose data is no Flate data) and b (d0 600, painting
      0 0 600 700 re); Differences [97 /a /b].
ExtGState /GA is in the glyph b's Resources (LW 1), in T1's Resources (LW 2) and in the
page's (LW 3); /GF only in the font's (LW 2), /GP only in the page's (LW 3).
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
pdf = pikepdf.new()


def stream(data, **entries):
    s = pikepdf.Stream(pdf, data.encode("latin-1"))
    for key, value in entries.items():
        s[Name("/" + key)] = value
    return pdf.make_indirect(s)


def gstate(width):
    return pdf.make_indirect(Dictionary(Type=Name.ExtGState, LW=width))


def font(char_procs, differences, first=None, widths=None, bbox=(0, 0, 1000, 1000),
         resources=None):
    d = Dictionary(
        Type=Name.Font,
        Subtype=Name.Type3,
        FontMatrix=Array([0.001, 0, 0, 0.001, 0, 0]),
        FontBBox=Array(list(bbox)),
        CharProcs=char_procs,
        Encoding=Dictionary(Type=Name.Encoding, Differences=Array(differences)),
    )
    if first is not None:
        d.FirstChar = first
        d.LastChar = first + len(widths) - 1
        d.Widths = Array(widths)
    if resources is not None:
        d.Resources = resources
    return pdf.make_indirect(d)


g_glyph, g_font, g_page = gstate(1), gstate(2), gstate(3)
t1_procs = Dictionary()
t1_procs[Name("/a")] = stream("500 0 d0 0 0 500 700 re f")
t1_procs[Name("/b")] = stream(
    "600 0 0 0 1 1 d1 /GA gs /GF gs /GP gs 50 50 m 550 650 l S",
    Resources=Dictionary(ExtGState=Dictionary(GA=g_glyph)),
)
t1_procs[Name("/.notdef")] = stream("250 0 d0")
t1_procs = pdf.make_indirect(t1_procs)
font_resources = Dictionary(ExtGState=Dictionary(GA=g_font, GF=g_font))
t1 = font(t1_procs, [97, Name("/a"), Name("/b")], 97, [504, 600], resources=font_resources)
t6 = font(t1_procs, [97, Name("/a"), Name("/b")], 97, [506, 600], resources=font_resources)

t2_procs = Dictionary(x=stream("700 0 0 0 1 1 d1 100 200 300 400 re f"))
t2 = font(t2_procs, [0] + [Name("/x")] * 256, bbox=(0, 0, 0, 0))

t3 = font(7, [97, Name("/a")])

t4_resources = Dictionary(Font=Dictionary())
t4 = font(Dictionary(s=stream("500 0 d0 BT /T4 10 Tf (s) Tj ET")), [115, Name("/s")],
          resources=t4_resources)
t4_resources.Font.T4 = t4

t5 = font(Dictionary(w5=stream("500 0 d0"), w6=stream("600 0 d0")),
          [2, Name("/w5"), 4, Name("/w6")])

t7_resources = Dictionary(Font=Dictionary())
t7 = font(Dictionary(s=stream("500 0 0 0 1 1 d1 BT /T7 10 Tf (ss) Tj ET 0 0 100 100 re f")),
          [115, Name("/s")], bbox=(0, 0, 0, 0), resources=t7_resources)
t7_resources.Font.T7 = t7

t8_bad = pikepdf.Stream(pdf, b"\x78\x9c\xff\xfe\xfd this is no deflate data")
t8_bad.Filter = Name.FlateDecode
t8 = font(Dictionary(a=pdf.make_indirect(t8_bad), b=stream("600 0 d0 0 0 600 700 re f")),
          [97, Name("/a"), Name("/b")])

content = b"BT /T1 40 Tf 20 20 Td (abab) Tj ET"
page = pdf.add_blank_page(page_size=(200, 100))
page.Contents = pdf.make_stream(content)
page.Resources = Dictionary(
    Font=Dictionary(T1=t1, T2=t2, T3=t3, T4=t4, T5=t5, T6=t6, T7=t7, T8=t8),
    ExtGState=Dictionary(GA=g_page, GP=g_page),
)
pdf.save(folder + "/type3.pdf")
