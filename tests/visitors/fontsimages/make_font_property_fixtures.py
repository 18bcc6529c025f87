#!/usr/bin/python3
"""Fixtures of the font property selects and the artificial-style visitors, written by pikepdf
into the folder given as the first argument, one page each.

Font property files show "Hello" in the font F1:
  std-times-tagged   Type 1 "ABCDEF+Times-Roman", not embedded
  std-helv-comma     Type 1 "Helvetica,Bold"
  std-times-new      Type 1 "TimesNewRoman"
  tt-times-psmt      TrueType "TimesNewRomanPSMT", not embedded
  type3              a Type 3 font
  tt-subset          TrueType "ABCDEF+DejaVuSans" embedded
  tt-tag-unembedded  TrueType "ABCDEF+DejaVuSans" not embedded
  tt-whole           TrueType "DejaVuSans" embedded
  tt-symbol-nodesc   TrueType "SymbolMT" without descriptor, not embedded
  tt-arial-nodesc    TrueType "Arial" without descriptor, not embedded
  tt-flags36         TrueType "DejaVuSans", /Flags 36, not embedded
  tt-flags36-emb     the same embedded
  tt-flags4          TrueType "DejaVuSans", /Flags 4, not embedded

Artificial-style files show the glyph "H" of an embedded DejaVuSans subset ("ABCDEF+DejaVuSans")
at 24 points; the shifts are fractions of the glyph's box width as fontTools reads it:
  art-shift3          two black filled copies, the second 3 % to the right
  art-shifthalf       the same shifted by half the glyph width
  art-fill-stroke     one copy filled and stroked in black (Tr 2)
  art-fill-red-stroke filled black, stroked red
  art-same-filled     two filled copies at one place
  art-same-mixed      a filled and a stroked copy at one place
  art-colours         black and red filled copies 3 % apart
  art-stroked         one stroked copy (Tr 1)
  art-filled          one filled copy
  art-skewed          one copy skewed by 20 degrees and one upright copy
  parent-form         page 1: a path drawn inside a form XObject and a text; page 2: a form
                      that only clips
  collect-form        "H" drawn in a form under a cm; collect.txt holds its glyph box on the page
The file glyph.txt holds the glyph box width in text space units at 24 points.
"""
import io
import math
import os
import sys

import pikepdf
from fontTools.ttLib import TTFont
from pikepdf import Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "output"))
import font_fixture_programs as programs  # noqa: E402

folder = sys.argv[1]
HELLO = programs.TEXT.encode("latin-1")
WINANSI = Name.WinAnsiEncoding


def save(pdf, name):
    pdf.save(os.path.join(folder, name))


def one_font(name, make, content=None):
    pdf = pikepdf.new()
    font = make(pdf)
    programs.new_page(pdf, content or programs.show_text("F1", HELLO), {"/F1": font})
    save(pdf, name)


def type1(name):
    return lambda pdf: programs.type1_font(pdf, None, encoding=WINANSI, name=name)


tt_program = programs.truetype_program()


def tt(name, program=None, flags=32):
    return lambda pdf: programs.truetype_font(pdf, program, flags=flags, encoding=WINANSI,
                                              name=name)


def tt_nodesc(name):
    def make(pdf):
        font = programs.truetype_font(pdf, None, encoding=WINANSI, name=name)
        del font["/FontDescriptor"]
        return font
    return make


one_font("std-times-tagged.pdf", type1("ABCDEF+Times-Roman"))
one_font("std-helv-comma.pdf", type1("Helvetica,Bold"))
one_font("std-times-new.pdf", type1("TimesNewRoman"))
one_font("tt-times-psmt.pdf", tt("TimesNewRomanPSMT"))
one_font("type3.pdf", lambda pdf: programs.type3_font(pdf, pikepdf.Dictionary(
    Type=Name.Encoding, Differences=[72, Name.H, 101, Name.e, 108, Name.l, 111, Name.o])))
one_font("tt-subset.pdf", tt("ABCDEF+DejaVuSans", tt_program))
one_font("tt-tag-unembedded.pdf", tt("ABCDEF+DejaVuSans"))
one_font("tt-whole.pdf", tt("DejaVuSans", tt_program))
one_font("tt-symbol-nodesc.pdf", tt_nodesc("SymbolMT"))
one_font("tt-arial-nodesc.pdf", tt_nodesc("Arial"))
one_font("tt-flags36.pdf", tt("DejaVuSans", None, 36))
one_font("tt-flags36-emb.pdf", tt("DejaVuSans", tt_program, 36))
one_font("tt-flags4.pdf", tt("DejaVuSans", None, 4))

# The box of "H" in text space at 24 points.
h_font = TTFont(io.BytesIO(tt_program))
h_glyph = h_font["glyf"][h_font.getBestCmap()[ord("H")]]
scale = 24.0 / h_font["head"].unitsPerEm
width = (h_glyph.xMax - h_glyph.xMin) * scale
with open(os.path.join(folder, "glyph.txt"), "w") as out:
    out.write("%.6f\n" % width)


def h_at(x, mode=0, fill=b"0 g", stroke=b"0 G", matrix=None):
    place = matrix or b"1 0 0 1 %.4f 40" % x
    return b"q %s %s BT %d Tr /F1 24 Tf %s Tm <48> Tj ET Q\n" % (fill, stroke, mode, place)


def art(name, content):
    one_font(name, tt("ABCDEF+DejaVuSans", tt_program), content)


art("art-shift3.pdf", h_at(10) + h_at(10 + 0.03 * width))
art("art-shifthalf.pdf", h_at(10) + h_at(10 + 0.5 * width))
art("art-fill-stroke.pdf", h_at(10, 2))
art("art-fill-red-stroke.pdf", h_at(10, 2, stroke=b"1 0 0 RG"))
art("art-same-filled.pdf", h_at(10) + h_at(10))
art("art-same-mixed.pdf", h_at(10) + h_at(10, 1))
art("art-colours.pdf", h_at(10) + h_at(10 + 0.03 * width, fill=b"1 0 0 rg"))
art("art-stroked.pdf", h_at(10, 1))
art("art-filled.pdf", h_at(10))
skew = math.tan(math.radians(20))
art("art-skewed.pdf", h_at(0, matrix=b"1 0 %.6f 1 10 40" % skew) + h_at(100))

pdf = pikepdf.new()
form = pdf.make_stream(b"0 0 m 50 50 l S\n", Type=Name.XObject, Subtype=Name.Form,
                       BBox=[0, 0, 100, 100])
programs.new_page(pdf, b"q 1 0 0 1 20 20 cm /X1 Do Q\n" + programs.show_text("F1", HELLO),
                  {"/F1": programs.truetype_font(pdf, tt_program, encoding=WINANSI,
                                                 name="ABCDEF+DejaVuSans")},
                  {"/X1": form})
pdf.add_blank_page(page_size=(300, 100))
page2 = pdf.pages[-1]
clip_form = pdf.make_stream(b"0 0 50 50 re W n\n", Type=Name.XObject, Subtype=Name.Form,
                            BBox=[0, 0, 100, 100])
page2.obj.Resources = pikepdf.Dictionary(XObject=pikepdf.Dictionary({"/X2": clip_form}))
page2.obj.Contents = pdf.make_stream(b"q /X2 Do Q\n")
save(pdf, "parent-form.pdf")

# The glyph collector: "H" at 24 points, Tm 1 0 0 1 10 20, in a form whose /Matrix moves by
# (5, 5), drawn under 2 0 0 2 50 10 cm; collect.txt holds the glyph box fontTools gives, mapped
# to the page: x0 y0 x1 y1.
pdf = pikepdf.new()
collect_font = programs.truetype_font(pdf, tt_program, encoding=WINANSI, name="ABCDEF+DejaVuSans")
collect_form = pdf.make_stream(b"BT /F1 24 Tf 1 0 0 1 10 20 Tm <48> Tj ET\n", Type=Name.XObject,
                               Subtype=Name.Form, BBox=[0, 0, 100, 100], Matrix=[1, 0, 0, 1, 5, 5],
                               Resources=pikepdf.Dictionary(Font=pikepdf.Dictionary(F1=collect_font)))
programs.new_page(pdf, b"q 2 0 0 2 50 10 cm /X1 Do Q\n", {"/F1": collect_font}, {"/X1": collect_form})
save(pdf, "collect-form.pdf")
box = [(h_glyph.xMin * scale + 10 + 5) * 2 + 50, (h_glyph.yMin * scale + 20 + 5) * 2 + 10,
       (h_glyph.xMax * scale + 10 + 5) * 2 + 50, (h_glyph.yMax * scale + 20 + 5) * 2 + 10]
with open(os.path.join(folder, "collect.txt"), "w") as out:
    out.write(" ".join("%.6f" % v for v in box) + "\n")
