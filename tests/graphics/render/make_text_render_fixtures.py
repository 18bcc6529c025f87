#!/usr/bin/python3
"""Writes one-page PDF files of text into the folder given, 200 x 60 points each, in DejaVu Sans
(embedded, WinAnsi): the word "Raster" in size 36 in each text render mode 0 to 7 (mode<n>.pdf;
red fill, blue stroke of width 1, modes 4 to 7 clipping a gray square painted after the text),
the overlapping pair "AV" in size 48 at fill alpha 0.5 with text knockout (knockout.pdf) and
without (overprinted.pdf), and "Raster" filled with an axial shading pattern (shaded.pdf).
pages.txt names the files. Not in the list: lines of text, 300 x 300 points, whose glyphs lie far
apart, each followed by an image, a blend mode, soft masks, groups, a tiling pattern, a shading
or an overprinted fill over its columns (holed.pdf).

Type 3 pages, 200 x 60 points, named in type3pages.txt: a glyph that takes the text's colour
("d1") and sets red, shown in blue (stencil.pdf); a glyph of its own colours ("d0") painting red
while the text is blue (coloured.pdf); a glyph setting fill alpha 0.3 inside its procedure
(glyphalpha.pdf, compared with the same glyph without it, plainglyph.pdf); text in the invisible
render mode (invisible.pdf); a glyph clipped by the text's clip (clipped.pdf). Not in the list: two glyphs inside a clip, their edges
between pixels (clippedinside.pdf), a glyph painting twice beyond its d1 box (boxed.pdf), two overlapping square glyphs at fill alpha
0.5 with and without text knockout (type3knockout.pdf, type3overprinted.pdf), a glyph that
paints a square and shows itself again at the same size, 25 units to the right
(selfshowing.pdf), and glyphs apart from each other (a stencil square, a coloured d0 square) at
fill alpha 0.5 under Multiply over a red bar, knocking out in one text (type3apart.pdf) and one
text per glyph (type3single.pdf).

Not in the list either, 300 x 300 points: a stencil square of 250 points shown alone, then shown
again at the same place in one text with 24 stencil glyphs of 62 thin stripes each (the stripes
of each glyph a little to the right of the one before), every glyph a quarter point right of the
one before, not knocking out (crowdedshapes.pdf): the shapes of the second text are far more than a glyph store of
32 MiB holds, so the square's entry goes before the text is painted."""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
names = []


def font(pdf):
    data = open(FONT, "rb").read()
    file = Stream(pdf, data)
    file.Length1 = len(data)
    descriptor = Dictionary(Type=Name.FontDescriptor, FontName=Name.DejaVuSans, Flags=32,
                            FontBBox=[-1021, -463, 1793, 1232], ItalicAngle=0, Ascent=928,
                            Descent=-236, CapHeight=729, StemV=80, FontFile2=file)
    from fontTools.ttLib import TTFont
    tt = TTFont(FONT)
    cmap = tt.getBestCmap()
    hmtx = tt["hmtx"]
    scale = 1000.0 / tt["head"].unitsPerEm
    widths = [int(round(hmtx[cmap[c]][0] * scale)) if c in cmap else 0 for c in range(32, 127)]
    return pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.TrueType,
                                        BaseFont=Name.DejaVuSans, FirstChar=32, LastChar=126,
                                        Widths=widths, FontDescriptor=descriptor,
                                        Encoding=Name.WinAnsiEncoding))


def page(name, content, extra=None):
    pdf = pikepdf.new()
    pg = pdf.add_blank_page(page_size=(200, 60))
    resources = Dictionary(Font=Dictionary(F=font(pdf)))
    if extra:
        for k, v in extra(pdf).items():
            resources[k] = v
    pg.obj.Resources = resources
    pg.obj.Contents = Stream(pdf, content.encode("latin-1"))
    pdf.save(folder + "/" + name + ".pdf")
    names.append(name)


for mode in range(8):
    after = " 0.5 g 0 0 200 60 re f" if mode >= 4 else ""
    page("mode%d" % mode,
         "1 0 0 rg 0 0 1 RG 1 w BT /F 36 Tf %d Tr 10 15 Td (Raster) Tj ET%s" % (mode, after))


def alpha(pdf):
    return {"/ExtGState": Dictionary(A=Dictionary(Type=Name.ExtGState, ca=0.5, TK=True),
                                     N=Dictionary(Type=Name.ExtGState, ca=0.5, TK=False))}


page("knockout", "/A gs 0 0 1 rg BT /F 48 Tf 20 10 Td [(A) 500 (V)] TJ ET", alpha)
page("overprinted", "/N gs 0 0 1 rg BT /F 48 Tf 20 10 Td [(A) 500 (V)] TJ ET", alpha)


def shaded(pdf):
    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=[10, 0, 150, 0],
                         Function=Dictionary(FunctionType=2, Domain=[0, 1], C0=[1, 0, 0],
                                             C1=[0, 0, 1], N=1), Extend=[True, True])
    return {"/Pattern": Dictionary(P=Dictionary(PatternType=2, Shading=shading))}


page("shaded", "/Pattern cs /P scn BT /F 36 Tf 10 15 Td (Raster) Tj ET", shaded)


def holed(pdf):
    """Resources of holed.pdf: an image, graphics states, soft masks, groups and a pattern."""
    f = font(pdf)
    fonts = Dictionary(F=f)
    image = Stream(pdf, bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 30, 60, 90,
                               200, 100, 50]))
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 3
    image.Height = 2
    image.ColorSpace = Name.DeviceRGB
    image.BitsPerComponent = 8

    def form(content, group, bbox=(0, 0, 300, 300), resources=None):
        stream = Stream(pdf, content.encode("latin-1"))
        stream.Type = Name.XObject
        stream.Subtype = Name.Form
        stream.BBox = list(bbox)
        stream.Resources = resources if resources is not None else Dictionary(Font=fonts)
        if group is not None:
            stream.Group = group
        return stream

    mask_group = form("1 g BT /F 24 Tf 20 Tc 10 175 Td (Mask) Tj ET",
                      Dictionary(S=Name.Transparency, CS=Name.DeviceGray, I=True),
                      bbox=(0, 165, 300, 200))
    alpha_group = form("0 g BT /F 24 Tf 20 Tc 10 150 Td (Mask) Tj ET",
                       Dictionary(S=Name.Transparency, I=True), bbox=(0, 140, 300, 170))
    isolated = form("0 0.6 0 rg BT /F 20 Tf 16 Tc 8 125 Td (Group) Tj ET "
                    "0 0 1 rg 150 120 40 20 re f",
                    Dictionary(S=Name.Transparency, I=True), bbox=(0, 115, 300, 145))
    knockout = form("0.2 0.2 0.8 rg BT /F 20 Tf 16 Tc 8 100 Td (Knock) Tj ET "
                    "/H gs 1 0.5 0 rg 40 95 60 20 re f",
                    Dictionary(S=Name.Transparency, K=True), bbox=(0, 90, 300, 120),
                    resources=Dictionary(Font=fonts, ExtGState=Dictionary(
                        H=Dictionary(Type=Name.ExtGState, ca=0.5))))
    cell = Stream(pdf, b"0 0.4 0.4 rg BT /F 10 Tf 8 Tc 1 4 Td (Tile) Tj ET")
    cell.PatternType = 1
    cell.PaintType = 1
    cell.TilingType = 1
    cell.BBox = [0, 0, 60, 20]
    cell.XStep = 60
    cell.YStep = 20
    cell.Resources = Dictionary(Font=fonts)
    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=[0, 0, 300, 0],
                         Function=Dictionary(FunctionType=2, Domain=[0, 1], C0=[1, 1, 0],
                                             C1=[0, 0, 1], N=1), Extend=[True, True])
    states = Dictionary(
        M=Dictionary(Type=Name.ExtGState, ca=0.7, BM=Name.Multiply),
        L=Dictionary(Type=Name.ExtGState, SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity,
                                                             G=mask_group)),
        A=Dictionary(Type=Name.ExtGState, SMask=Dictionary(Type=Name.Mask, S=Name.Alpha,
                                                             G=alpha_group)),
        G=Dictionary(Type=Name.ExtGState, ca=0.6),
        O=Dictionary(Type=Name.ExtGState, OP=True, op=True, OPM=1),
        N=Dictionary(Type=Name.ExtGState, SMask=Name("/None"), ca=1, BM=Name.Normal))
    return {"/Font": fonts, "/ExtGState": states,
            "/XObject": Dictionary(I=image, Iso=isolated, Ko=knockout),
            "/Pattern": Dictionary(T=cell), "/Shading": Dictionary(S=shading)}


# Each line of text, its glyphs far apart (the columns between them left unwritten in a row),
# then what reads or writes those columns next: an image, a Multiply fill at alpha 0.7, fills
# under a luminosity and an alpha soft mask of text, an isolated group of text at alpha 0.6, a
# knockout group of text, a tiling pattern of text, a shading, an overprinted CMYK fill, and a
# second text right of the first in the same rows.
LINE = "BT /F 20 Tf 16 Tc 8 %d Td (Raster) Tj ET "
holed_content = (
    "1 0 0 rg " + LINE % 275 + "q 60 0 0 20 40 270 cm /I Do Q "
    "0 0 1 rg " + LINE % 250 + "q /M gs 0 1 0 rg 20 245 150 20 re f Q "
    "0.5 0 0.5 rg " + LINE % 175 + "q /L gs 1 0.5 0 rg 0 170 300 25 re f Q "
    "0.5 0.5 0 rg " + LINE % 150 + "q /A gs 0 0.5 1 rg 0 145 300 25 re f Q "
    "1 0 0 rg " + LINE % 125 + "q /G gs /Iso Do Q "
    "0 0 0 rg " + LINE % 100 + "/Ko Do "
    "0.8 0.1 0.1 rg " + LINE % 75 + "q /Pattern cs /T scn 10 70 200 25 re f Q "
    "0.1 0.1 0.8 rg " + LINE % 50 + "q 30 45 120 25 re W n /S sh Q "
    "0 0.5 0.5 rg " + LINE % 25 + "q /O gs 0 0 1 0 k 40 20 100 25 re f Q "
    "0.3 0.3 0.3 rg BT /F 20 Tf 16 Tc 8 5 Td (Ras) Tj ET 0.9 0.2 0.2 rg "
    "BT /F 20 Tf 16 Tc 200 5 Td (ter) Tj ET")
pdf = pikepdf.new()
holed_page = pdf.add_blank_page(page_size=(300, 300))
holed_page.obj.Resources = Dictionary({k: v for k, v in holed(pdf).items()})
holed_page.obj.Contents = Stream(pdf, holed_content.encode("latin-1"))
pdf.save(folder + "/holed.pdf")
with open(folder + "/pages.txt", "w") as out:
    out.write("\n".join(names) + "\n")

names = []
SQUARE = b"100 100 600 600 re f"


def type3_font(pdf, procs, resources=None):
    """A Type 3 font of 1000 units an em whose codes 97, 98, ... show the procedures in order."""
    charprocs = Dictionary()
    glyphs = []
    for i, body in enumerate(procs):
        glyph = "g%d" % i
        charprocs[Name("/" + glyph)] = Stream(pdf, body)
        glyphs.append(Name("/" + glyph))
    font = pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type3, FontBBox=[0, 0, 1000, 1000],
        FontMatrix=[0.001, 0, 0, 0.001, 0, 0], CharProcs=charprocs,
        Encoding=Dictionary(Type=Name.Encoding, Differences=Array([97] + glyphs)),
        FirstChar=97, LastChar=96 + len(procs), Widths=[1000] * len(procs),
        Resources=resources if resources is not None else Dictionary()))
    return font


def type3_page(name, procs, content, listed=True, resources=None, extra=None):
    pdf = pikepdf.new()
    pg = pdf.add_blank_page(page_size=(200, 60))
    font = type3_font(pdf, procs, resources(pdf) if resources else None)
    page_resources = Dictionary(Font=Dictionary(T=font))
    if extra:
        for k, v in extra(pdf).items():
            page_resources[k] = v
    pg.obj.Resources = page_resources
    pg.obj.Contents = Stream(pdf, content.encode("latin-1"))
    if name == "selfshowing":
        # The glyph's own resources name the font it belongs to.
        font.Resources = Dictionary(Font=Dictionary(T=font))
    pdf.save(folder + "/" + name + ".pdf")
    if listed:
        names.append(name)


SHOW = "0 0 1 rg BT /T 40 Tf 20 10 Td (ab) Tj ET"
type3_page("stencil", [b"1000 0 0 0 1000 1000 d1 1 0 0 rg " + SQUARE,
                       b"1000 0 0 0 1000 1000 d1 0 1 0 rg 300 300 m 700 300 l 500 700 l f"], SHOW)
type3_page("coloured", [b"1000 0 d0 1 0 0 rg " + SQUARE, b"1000 0 d0 0 1 0 RG 40 w " + SQUARE[:-1]
                        + b"S"], SHOW)


def glyph_alpha(pdf):
    return Dictionary(ExtGState=Dictionary(H=Dictionary(Type=Name.ExtGState, ca=0.3)))


type3_page("glyphalpha", [b"1000 0 d0 /H gs 0 0.5 0 rg " + SQUARE], "BT /T 40 Tf 20 10 Td (aaa) Tj ET",
           resources=glyph_alpha)
type3_page("plainglyph", [b"1000 0 d0 0 0.5 0 rg " + SQUARE], "BT /T 40 Tf 20 10 Td (aaa) Tj ET")
type3_page("invisible", [b"1000 0 d0 1 0 0 rg " + SQUARE, b"1000 0 0 0 1000 1000 d1 " + SQUARE],
           "0 0 1 rg BT /T 40 Tf 3 Tr 20 10 Td (ab) Tj ET")
type3_page("boxed", [b"1000 0 0 0 500 500 d1 0 0 1000 1000 re f"],
           "0 0 1 rg BT /T 40 Tf 20 10 Td (a) Tj ET", False)
type3_page("clipped", [b"1000 0 0 0 1000 1000 d1 " + SQUARE],
           "0 0 0.5 rg 0 0 60 60 re W n BT /T 40 Tf 20 10 Td (aa) Tj ET")
# Both glyphs inside the clip, their edges between pixel rows and columns.
type3_page("clippedinside", [b"1000 0 0 0 1000 1000 d1 " + SQUARE],
           "0 0 0.5 rg 0 0 200 60 re W n BT /T 40 Tf 20.3 10.35 Td (aa) Tj ET", False)


def alpha3(pdf):
    return {"/ExtGState": Dictionary(A=Dictionary(Type=Name.ExtGState, ca=0.5, TK=True),
                                     N=Dictionary(Type=Name.ExtGState, ca=0.5, TK=False))}


OVERLAP = "0 0 1 rg BT /T 40 Tf 20 10 Td [(a) 500 (a)] TJ ET"
type3_page("type3knockout", [b"1000 0 0 0 1000 1000 d1 " + SQUARE], "/A gs " + OVERLAP, False,
           extra=alpha3)
type3_page("type3overprinted", [b"1000 0 0 0 1000 1000 d1 " + SQUARE], "/N gs " + OVERLAP, False,
           extra=alpha3)
type3_page("selfshowing", [b"1000 0 0 0 1000 1000 d1 100 100 300 300 re f "
                           b"BT /T 1000 Tf 1 0 0 1 25 0 Tm (a) Tj ET"],
           "0 0 1 rg BT /T 40 Tf 20 10 Td (a) Tj ET", False)


def apart_state(pdf):
    return {"/ExtGState": Dictionary(A=Dictionary(Type=Name.ExtGState, ca=0.5, BM=Name.Multiply,
                                                  TK=True))}


APART_GLYPHS = [b"1000 0 0 0 1000 1000 d1 " + SQUARE, b"1000 0 d0 0 1 0 rg " + SQUARE]
APART_BAR = "1 0 0 rg 0 15 200 20 re f "
APART_CODES = "abab"
type3_page("type3apart", APART_GLYPHS, APART_BAR + "/A gs 0 0 1 rg BT /T 20 Tf 10.3 10.4 Td "
           "10 Tc (%s) Tj ET" % APART_CODES, False, extra=apart_state)
type3_page("type3single", APART_GLYPHS, APART_BAR + "/A gs 0 0 1 rg " + " ".join(
    "BT /T 20 Tf %.1f 10.4 Td (%s) Tj ET" % (10.3 + 30 * i, c) for i, c in enumerate(APART_CODES)),
           False, extra=apart_state)


def crowded_shapes_page():
    procs = [b"1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f"]
    for c in range(24):
        stripes = b" ".join(b"%.1f 0 2 1000 re" % (16 * i + 0.5 * c) for i in range(62))
        procs.append(b"1000 0 0 0 1000 1000 d1 " + stripes + b" f")
    pdf = pikepdf.new()
    pg = pdf.add_blank_page(page_size=(300, 300))
    pg.obj.Resources = Dictionary(
        Font=Dictionary(T=type3_font(pdf, procs)),
        ExtGState=Dictionary(N=Dictionary(Type=Name.ExtGState, TK=False)))
    codes = "".join(chr(98 + c) * 4 for c in range(24))
    show = "BT /T 250 Tf -249.75 Tc 20 20 Td (%s) Tj ET"
    pg.obj.Contents = Stream(pdf, ("/N gs 0 0 1 rg " + show % "a" + " " + show % ("a" + codes))
                             .encode("latin-1"))
    pdf.save(folder + "/crowdedshapes.pdf")


crowded_shapes_page()
with open(folder + "/type3pages.txt", "w") as out:
    out.write("\n".join(names) + "\n")
