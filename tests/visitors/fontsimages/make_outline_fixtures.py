#!/usr/bin/python3
"""Fixtures of text to outlines and of the Type 3 fixes, written by pikepdf into the folder given
as the first argument. One page of 300 x 100 points each; the TrueType fonts embed DejaVuSans
(fonts-dejavu-core) completely, texts at 24 points:

  to-fill      "Hello" filled in red, "World" stroked (render mode 1) in blue, 0.8 wide
  to-form      "Hello" inside a form XObject drawn twice, the second time moved up
  to-blank     a text of three spaces and, apart, "Hi"
  to-clip      "CLIP" as a clip (render mode 7) over which a green rectangle is filled
  to-type3     "AB" in a Type 3 font of boxes (stays text)
  to-notdef    "Hz" in an embedded DejaVuSans subset of "Hi" only: z has no glyph (.notdef)
  to-fstype    "Hi" in QzvRestricted, an embedded DejaVuSans subset with OS/2 fsType 0x0002
               (restricted licence embedding), no installed font of that name
  to-vertical  "H" and a full block (U+2588) at 40 points in DejaVuSans as a composite font
               written top to bottom (Identity-V)
  t3-zero      Type 3 font, FontBBox 0 0 0 0, glyph boxes 0 0 0 0 (d1), glyphs 400 x 700 boxes
  t3-tiny      Type 3 font, FontBBox 0 0 1 1, glyph boxes of 1000 units; one glyph box 1.4 x 1.6
  t3-colour    Type 3 font whose glyphs are coloured (d0, a red box) used by two texts
  t3-pages     the coloured glyph of t3-colour shown once on each of two pages
  t3-knockout  a one-glyph Type 3 text under a knockout graphics state (/TK true)
  t3-invisible an uncoloured Type 3 box glyph at 100 points, shown invisibly (render mode 3) and
               then filled in blue
  t3-mask      Type 3 font of uncoloured glyphs (d1) that paint stencil masks of 8 x 8 samples,
               the left half marked: A an inline image, B an image XObject of the font's
               resources; "AB" filled in green and "B" in red, at 100 points (mask edges on whole points)
  t3-mask-rg   the same, B's procedure setting a colour of its own first (which an uncoloured
               glyph ignores)
"""
import os
import sys

import pikepdf
from pikepdf import Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "output"))
import font_fixture_programs as programs  # noqa: E402

folder = sys.argv[1]
DEJAVU_FULL = open(programs.DEJAVU, "rb").read()


def dejavu(pdf):
    return programs.truetype_font(pdf, DEJAVU_FULL, encoding=Name.WinAnsiEncoding)


def text(key, words, x, y, before=b""):
    return b"BT " + before + b" /%s 24 Tf %d %d Td (%s) Tj ET\n" % (key.encode(), x, y, words)


def save(pdf, name):
    pdf.save(os.path.join(folder, name))


pdf = pikepdf.new()
programs.new_page(pdf, b"1 0 0 rg " + text("F1", b"Hello", 10, 60) +
                  b"0 0 1 RG 0.8 w " + text("F1", b"World", 10, 20, b"1 Tr"),
                  {"/F1": dejavu(pdf)})
save(pdf, "to-fill.pdf")

pdf = pikepdf.new()
font = dejavu(pdf)
form = pdf.make_stream(text("F1", b"Hello", 10, 10), Type=Name.XObject, Subtype=Name.Form,
                       BBox=[0, 0, 300, 50],
                       Resources=pikepdf.Dictionary(Font=pikepdf.Dictionary(F1=font)))
programs.new_page(pdf, b"q /X1 Do Q q 1 0 0 1 0 45 cm /X1 Do Q\n", {"/F1": font}, {"/X1": form})
save(pdf, "to-form.pdf")

pdf = pikepdf.new()
programs.new_page(pdf, text("F1", b"   ", 10, 60) + text("F1", b"Hi", 150, 20),
                  {"/F1": dejavu(pdf)})
save(pdf, "to-blank.pdf")

pdf = pikepdf.new()
programs.new_page(pdf, b"q " + text("F1", b"CLIP", 20, 30, b"7 Tr") +
                  b"0 0.6 0 rg 0 0 300 100 re f Q\n", {"/F1": dejavu(pdf)})
save(pdf, "to-clip.pdf")

pdf = pikepdf.new()
encoding = pikepdf.Dictionary(Type=Name.Encoding, Differences=[65, Name.A, Name.B])
programs.new_page(pdf, b"0 0 1 rg " + text("T3", b"AB", 20, 30), {"/T3": programs.type3_font(pdf, encoding)})
save(pdf, "to-type3.pdf")

pdf = pikepdf.new()
vertical = programs.type0_font(pdf, DEJAVU_FULL, False, "DejaVuSans")
vertical.Encoding = Name("/Identity-V")
programs.new_page(pdf, b"BT /F1 40 Tf 150 95 Td <%s> Tj ET\n" % b"".join(
    b"%04X" % g for g in programs.cid_glyphs(DEJAVU_FULL, "H\u2588")), {"/F1": vertical})
save(pdf, "to-vertical.pdf")

pdf = pikepdf.new()
subset_hi = programs.truetype_program(text="Hi")
programs.new_page(pdf, text("F1", b"Hz", 20, 30), {"/F1": programs.truetype_font(
    pdf, subset_hi, encoding=Name.WinAnsiEncoding)})
save(pdf, "to-notdef.pdf")

pdf = pikepdf.new()
programs.new_page(pdf, text("F1", b"Hi", 20, 30), {"/F1": programs.truetype_font(
    pdf, programs.truetype_program(fs_type=0x0002, text="Hi"), encoding=Name.WinAnsiEncoding,
    name="QzvRestricted")})
save(pdf, "to-fstype.pdf")


def type3(pdf, font_box, procs):
    """A Type 3 font of the codes 65.. with the glyph procedures given, 1000-unit glyph space."""
    names = [Name("/g%d" % i) for i in range(len(procs))]
    char_procs = pikepdf.Dictionary({str(n): pdf.make_stream(p) for n, p in zip(names, procs)})
    return pdf.make_indirect(pikepdf.Dictionary(
        Type=Name.Font, Subtype=Name.Type3, FontBBox=font_box,
        FontMatrix=[0.001, 0, 0, 0.001, 0, 0], CharProcs=char_procs,
        Encoding=pikepdf.Dictionary(Type=Name.Encoding, Differences=[65] + names),
        FirstChar=65, LastChar=64 + len(procs), Widths=[500] * len(procs),
        Resources=pikepdf.Dictionary()))


def type3_page(name, font, content):
    pdf = font[0]
    programs.new_page(pdf, content, {"/T3": font[1]})
    save(pdf, name)


pdf = pikepdf.new()
type3_page("t3-zero.pdf", (pdf, type3(pdf, [0, 0, 0, 0], [
    b"500 0 0 0 0 0 d1 50 0 400 700 re f", b"500 0 0 0 0 0 d1 0 0 300 300 re f"])),
    b"0 0 1 rg " + text("T3", b"ABA", 20, 30))

pdf = pikepdf.new()
type3_page("t3-tiny.pdf", (pdf, type3(pdf, [0, 0, 1, 1], [
    b"500 0 0 0 1000 1000 d1 50 0 400 700 re f", b"500 0 0 0 1.4 1.6 d1 0 0 300 300 re f"])),
    b"0 0 1 rg " + text("T3", b"AB", 20, 30))

pdf = pikepdf.new()
type3_page("t3-colour.pdf", (pdf, type3(pdf, [0, 0, 500, 700], [
    b"500 0 d0 1 0 0 rg 50 0 400 700 re f", b"500 0 0 0 500 700 d1 0 0 300 300 re f"])),
    b"0 0 1 rg " + text("T3", b"AB", 20, 30) + text("T3", b"A", 150, 30))

pdf = pikepdf.new()
font = type3(pdf, [0, 0, 500, 700], [b"500 0 d0 1 0 0 rg 50 0 400 700 re f"])
programs.new_page(pdf, text("T3", b"A", 20, 30), {"/T3": font})
type3_page("t3-pages.pdf", (pdf, font), text("T3", b"A", 150, 30))

pdf = pikepdf.new()
type3_page("t3-knockout.pdf", (pdf, type3(pdf, [0, 0, 500, 700], [
    b"500 0 0 0 500 700 d1 50 0 400 700 re f"])),
    b"0 0 1 rg " + text("T3", b"A", 20, 30, b"/GS1 gs"))
page = pdf.pages[0]
page.obj.Resources.ExtGState = pikepdf.Dictionary(GS1=pikepdf.Dictionary(Type=Name.ExtGState, TK=True))
save(pdf, "t3-knockout.pdf")

pdf = pikepdf.new()
type3_page("t3-invisible.pdf", (pdf, type3(pdf, [0, 0, 500, 700], [
    b"500 0 0 0 500 700 d1 50 0 400 700 re f"])),
    b"0 0 1 rg BT /T3 100 Tf 20 10 Td 3 Tr (A) Tj ET BT /T3 100 Tf 180 10 Td 0 Tr (A) Tj ET\n")


def mask_page(name, stray_colour):
    pdf = pikepdf.new()
    half = b"\x0f" * 8
    mask = pdf.make_stream(half, Type=Name.XObject, Subtype=Name.Image, Width=8, Height=8,
                           ImageMask=True, BitsPerComponent=1)
    font = type3(pdf, [0, 0, 500, 700], [
        b"500 0 0 0 500 700 d1 q 400 0 0 700 50 0 cm BI /IM true /W 8 /H 8 /BPC 1 ID " + half +
        b" EI Q", b"500 0 0 0 500 700 d1 " + stray_colour + b"q 400 0 0 700 50 0 cm /M1 Do Q"])
    font.Resources = pikepdf.Dictionary(XObject=pikepdf.Dictionary(M1=mask))
    type3_page(name, (pdf, font), b"0 0.6 0 rg BT /T3 100 Tf 20 10 Td (AB) Tj ET "
               b"1 0 0 rg BT /T3 100 Tf 180 10 Td (B) Tj ET\n")


mask_page("t3-mask.pdf", b"")
mask_page("t3-mask-rg.pdf", b"0 0 1 rg ")
