#!/usr/bin/python3
"""Fixtures of the word splitting, written by pikepdf into the folder given as the first
argument. Each file has one page with one text object in F1, a TrueType DejaVuSans subset made
by fontTools whose Widths give the space 250 units:

  two-words     (Hello world)
  two-spaces    (Hello  world)
  one-word      (Hello)
  spaces-only   three spaces
  tj-500        [(A) -500 (B)]
  tj-150        [(A) -150 (B)]
  tj-plus       [(A) 500 (B)]
  clip-words    (Hello old world) as a clip (render mode 7) over which a green rectangle is
                filled, the text inside q ... Q
  clip-mode4, clip-mode5, clip-mode6  the same painted and clipping: filled in black, stroked
                in red, or both (render modes 4, 5 and 6)
  clip-one-word the same with (Hello)
  clip-two-shows the same shown as (Hello old) and, at 24 points, ( world): two clip texts of
                 one text object
  composite     and composite-cmap, composite-gap and vertical-gap: see below
"""
import os
import sys

import pikepdf
from pikepdf import Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "output"))
import font_fixture_programs as programs  # noqa: E402

folder = sys.argv[1]
program = programs.truetype_program(text="Helo wrdAB")


def write(name, operation):
    pdf = pikepdf.new()
    font = programs.truetype_font(pdf, program, encoding=Name.WinAnsiEncoding,
                                  name="ABCDEF+DejaVuSans")
    widths = list(font.Widths)
    widths[0] = 250
    font.Widths = widths
    programs.new_page(pdf, b"BT /F1 20 Tf 10 40 Td " + operation + b" ET\n", {"/F1": font})
    pdf.save(os.path.join(folder, name + ".pdf"))


write("two-words", b"(Hello world) Tj")
write("two-spaces", b"(Hello  world) Tj")
write("one-word", b"(Hello) Tj")
write("spaces-only", b"(   ) Tj")
write("tj-500", b"[(A) -500 (B)] TJ")
write("tj-150", b"[(A) -150 (B)] TJ")
write("tj-plus", b"[(A) 500 (B)] TJ")


def write_clip(name, shows, mode=7):
    pdf = pikepdf.new()
    font = programs.truetype_font(pdf, program, encoding=Name.WinAnsiEncoding,
                                  name="ABCDEF+DejaVuSans")
    programs.new_page(pdf, b"q 1 0 0 RG BT %d Tr /F1 30 Tf 10 40 Td " % mode + shows + b" ET "
                      b"0 0.6 0 rg 0 0 300 100 re f Q\n", {"/F1": font})
    pdf.save(os.path.join(folder, name + ".pdf"))


write_clip("clip-words", b"(Hello old world) Tj")
write_clip("clip-one-word", b"(Hello) Tj")
write_clip("clip-two-shows", b"(Hello old) Tj /F1 24 Tf ( world) Tj")
for mode in (4, 5, 6):
    write_clip("clip-mode%d" % mode, b"(Hello old world) Tj", mode)

# Composite fonts: Identity-H over a CIDFontType2 DejaVuSans, two-byte codes of the glyph ids.
#   composite       "Hello world" with a ToUnicode map of every code but that of "w"
#   composite-cmap  the same under an /Encoding CMap that does not exist
composite_program = programs.truetype_program(text="Helo wrd")
glyphs = programs.cid_glyphs(composite_program, "Hello world")


def composite(name, encoding=None, operation=None):
    pdf = pikepdf.new()
    font = programs.type0_font(pdf, composite_program, False, "ABCDEF+DejaVuSans")
    pairs = sorted({(g, c) for g, c in zip(glyphs, "Hello world") if c != "w"})
    lines = [b"/CIDInit /ProcSet findresource begin 12 dict begin begincmap",
             b"/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def",
             b"/CMapName /Adobe-Identity-UCS def /CMapType 2 def",
             b"1 begincodespacerange <0000> <FFFF> endcodespacerange",
             b"%d beginbfchar" % len(pairs)]
    lines += [b"<%04X> <%04X>" % (g, ord(c)) for g, c in pairs]
    lines += [b"endbfchar endcmap CMapName currentdict /CMap defineresource pop end end"]
    font.ToUnicode = pdf.make_stream(b"\n".join(lines))
    if encoding:
        font.Encoding = Name(encoding)
    if operation is None:
        operation = b"<%s> Tj" % b"".join(b"%04X" % g for g in glyphs)
    programs.new_page(pdf, b"BT /F1 20 Tf 10 40 Td " + operation + b" ET\n", {"/F1": font})
    pdf.save(os.path.join(folder, name + ".pdf"))


composite("composite")
composite("composite-cmap", "/QzvNoSuchCMap-H")

# "Hel" -2000 "lo world" in TJ: the horizontal font splits at the gap and at the space; the
# vertical one (Identity-V, 8 points) only at the space, its glyphs going down the page from near
# its top.
hex_of = b"".join(b"%04X" % g for g in glyphs)
gap = b"[<" + hex_of[:12] + b"> -2000 <" + hex_of[12:] + b">] TJ"
composite("composite-gap", operation=gap)
composite("vertical-gap", "/Identity-V", b"/F1 8 Tf 30 55 Td " + gap)
