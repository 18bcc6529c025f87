#!/usr/bin/python3
"""Writes glyphs.pdf into the folder given: pages of 200 x 260 points (the font pages) and
200 x 200 points showing the same words
many times, so that a renderer keeping glyph coverages copies most of them.

Pages 1 to 3 are one font each, embedded: DejaVu Sans as TrueType (FontFile2), Nimbus Sans as
Type 1 (FontFile) and Nimbus Sans as bare CFF (FontFile3 /Type1C, the CFF table of the OpenType
file). Each shows the words at sizes 5, 9, 14 and 27 and at x positions of several fractions of
a point, rotated by 30 and 90 degrees, stretched and skewed, clipped by a rectangle through the
glyphs, filled with an axial shading pattern and in render mode 2 (fill and stroke).

Page 4 puts every glyph origin on a grid of a quarter point (a quarter pixel at 72 dpi): each
glyph of the three fonts is shown on its own with Tm at x = 10 + 6.25 * i and y a multiple of
0.25, at sizes 7, 10 and 13.

Page 5 is Type 3 text: a glyph that takes the text's colour (d1), shown in blue, and a glyph of
its own colours (d0), each at several places and sizes, with ordinary text beside them.

Page 6 is Type 3 text of stencil glyphs (d1): a filled triangle, a dashed stroke, a dashed fill
and stroke (b*), a fill through a clip of the glyph's own, colours of their own (ignored), an
image mask and a fill under a Multiply blend mode; beside a glyph of its own colours (d0). They
are shown at sizes 6 to 30 at several fractions of a point, rotated by 30 and 90 degrees,
clipped by a rectangle through the glyphs, in CMYK, at alpha 0.5 under Multiply, not knocking
out, in render mode 1 and repeated, so that a renderer keeping glyph shapes copies most of them.

Page 7 is 14000 x 520 points: read at 72 dpi in RGB its pixels are two bands of 260 rows
(20,971,520 values a band). The same words of the stencil font and DejaVu Sans are shown above,
across and below the band edge, 260 points from the top.

Page 8 is page 6 unrotated with every glyph origin on a grid of a quarter point (a quarter pixel
at 72 dpi).

Page 9 shows, in blue, a glyph that takes the text's colour (d1) and one of its own colour (d0,
red) that paint the same path, at the same sizes and the same sub-pixel places at 150 dpi (72
points apart): only the d1 glyph may be painted as a shape in the text's colour.

Page 10 shows, in blue at 40 points, a stencil glyph (d1) of one path, filled and stroked 40
units wide: an open sub-path of lines and a curve around a triangle of the same direction, so
that its line width, cap, join, miter limit, dash, fill rule, paint flags, flatness, matrix and
points each show in its pixels.

Page 11 shows a stencil glyph (d1) of 20,000 filled 3-unit squares, one path each, at ten sizes
(8 to 26 points) beside text of DejaVu Sans at three sizes.

Page 12 shows DejaVu Sans where the page's pixels are not the band's: in a transparency group
under a luminosity soft mask, in a knockout group, in the cell of a tiling pattern that fills a
rectangle, and in render mode 4 (fill and clip); each runs across many rows, so that bands of a
few rows cut the glyphs."""
import sys

import pikepdf
from fontTools.ttLib import TTFont
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
TTF = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
T1 = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1"
OTF = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"
WORDS = "Raster glyphs Wave 0123"


def widths_of(path):
    tt = TTFont(path)
    cmap = tt.getBestCmap()
    hmtx = tt["hmtx"]
    scale = 1000.0 / tt["head"].unitsPerEm
    return [int(round(hmtx[cmap[c]][0] * scale)) if c in cmap else 0 for c in range(32, 127)]


def simple_font(pdf, subtype, name, file_key, data, widths, extra):
    file = Stream(pdf, data)
    for k, v in extra.items():
        file[k] = v
    descriptor = Dictionary(Type=Name.FontDescriptor, FontName=Name(name), Flags=32,
                            FontBBox=[-1021, -463, 1793, 1232], ItalicAngle=0, Ascent=928,
                            Descent=-236, CapHeight=729, StemV=80)
    descriptor[file_key] = file
    return pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name(subtype), BaseFont=Name(name),
                                        FirstChar=32, LastChar=126, Widths=widths,
                                        FontDescriptor=descriptor,
                                        Encoding=Name.WinAnsiEncoding))


def truetype(pdf):
    data = open(TTF, "rb").read()
    return simple_font(pdf, "/TrueType", "/DejaVuSans", "/FontFile2", data, widths_of(TTF),
                       {"/Length1": len(data)})


def type1(pdf):
    data = open(T1, "rb").read()
    # The clear part ends after "eexec"; the binary part runs to the 512 zeros of the trailer.
    clear = data.index(b"eexec") + len(b"eexec")
    while data[clear:clear + 1] in (b"\r", b"\n"):
        clear += 1
    trailer = data.rfind(b"0000000000")
    trailer = data.rfind(b"\n", 0, trailer) + 1 if trailer > 0 else len(data)
    return simple_font(pdf, "/Type1", "/NimbusSans-Regular", "/FontFile", data, widths_of(OTF),
                       {"/Length1": clear, "/Length2": trailer - clear,
                        "/Length3": len(data) - trailer})


def cff(pdf):
    data = TTFont(OTF).getTableData("CFF ")
    return simple_font(pdf, "/Type1", "/NimbusSans-Regular", "/FontFile3", data, widths_of(OTF),
                       {"/Subtype": Name.Type1C})


def shading(pdf):
    sh = Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=[0, 0, 200, 0],
                    Function=Dictionary(FunctionType=2, Domain=[0, 1], C0=[1, 0, 0],
                                        C1=[0, 0, 1], N=1), Extend=[True, True])
    return pdf.make_indirect(Dictionary(Type=Name.Pattern, PatternType=2, Shading=sh))


def font_page():
    lines = []
    y = 248
    for size, shifts in ((5, (0, 0.13, 0.37, 0.61)), (9, (0, 0.13, 0.37, 0.61)),
                         (14, (0.13, 0.61)), (27, (0.37,))):
        for dx in shifts:
            lines.append("BT /F %d Tf %.2f %.2f Td (%s) Tj ET" % (size, 4 + dx, y, WORDS))
            y -= size * 1.15
    lines += [
        # Rotated, stretched and skewed.
        "BT /F 8 Tf 0.866 0.5 -0.5 0.866 20 8 Tm (%s) Tj ET" % WORDS,
        "BT /F 8 Tf 0 1 -1 0 195 10 Tm (%s %s) Tj ET" % (WORDS, WORDS),
        "BT /F 8 Tf 1.4 0 0.3 0.8 60 30 Tm (%s) Tj ET" % WORDS,
        # Clipped by a rectangle through the glyphs.
        "q 30 97 70 6 re W n BT /F 11 Tf 20 95 Td (%s %s) Tj ET Q" % (WORDS, WORDS),
        # Filled with a shading, then filled and stroked.
        "BT /Pattern cs /P scn /F 12 Tf 4 80 Td (%s %s) Tj ET" % (WORDS, WORDS),
        "BT 0 0 1 rg 1 0 0 RG 0.3 w 2 Tr /F 10 Tf 4 66 Td (%s) Tj ET" % WORDS,
    ]
    return "\n".join(lines)


def grid_page():
    lines = ["BT"]
    text = "RWag0e"
    y = 190.0
    for font in ("F1", "F2", "F3"):
        for size in (7, 10, 13):
            for repeat in range(3):
                for i, ch in enumerate(text * 4):
                    x = 10 + 6.25 * i + 0.25 * ((i + repeat) % 4)
                    lines.append("/%s %d Tf 1 0 0 1 %.2f %.2f Tm (%s) Tj" % (font, size, x, y, ch))
                y -= size * 0.6 + 0.25 * (repeat + 1)
                y = round(y * 4) / 4
    lines.append("ET")
    return "\n".join(lines)


def type3_font(pdf, coloured):
    square = b"0 0 m 600 0 l 600 600 l 0 600 l h f" if not coloured else \
        b"1 0 0 rg 0 0 600 600 re f 0 1 0 rg 150 150 300 300 re f"
    head = b"1000 0 d0 " if coloured else b"1000 0 0 0 600 600 d1 "
    proc = pdf.make_stream(head + square)
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type3, FontBBox=[0, 0, 600, 600],
        FontMatrix=[0.001, 0, 0, 0.001, 0, 0], CharProcs=Dictionary(sq=proc),
        Encoding=Dictionary(Type=Name.Encoding, Differences=[65, Name.sq]), FirstChar=65,
        LastChar=65, Widths=[1000], Resources=Dictionary()))


def same_path_font(pdf, coloured):
    head = b"1000 0 d0 1 0 0 rg " if coloured else b"1000 0 0 0 600 600 d1 "
    proc = pdf.make_stream(head + b"0 0 m 600 0 l 600 600 l 0 600 l h f")
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type3, FontBBox=[0, 0, 600, 600],
        FontMatrix=[0.001, 0, 0, 0.001, 0, 0], CharProcs=Dictionary(sq=proc),
        Encoding=Dictionary(Type=Name.Encoding, Differences=[65, Name.sq]), FirstChar=65,
        LastChar=65, Widths=[1000], Resources=Dictionary()))


def same_path_page():
    lines = []
    for i, size in enumerate((7, 12)):
        for font, y in (("S", 170.3 - 20 * i), ("C", 98.3 - 20 * i)):
            lines.append("BT 0 0 1 rg /%s %d Tf 10.3 %.2f Td (AAAA) Tj ET" % (font, size, y))
    return "\n".join(lines)


def one_path_font(pdf):
    proc = pdf.make_stream(b"1000 0 0 0 600 600 d1 40 w 0 J 0 j 10 M 60 80 m 540 80 l 300 540 l "
                           b"120 400 180 200 100 250 c 220 200 m 380 200 l 300 360 l h B")
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type3, FontBBox=[0, 0, 600, 600],
        FontMatrix=[0.001, 0, 0, 0.001, 0, 0], CharProcs=Dictionary(one=proc),
        Encoding=Dictionary(Type=Name.Encoding, Differences=[65, Name.one]), FirstChar=65,
        LastChar=65, Widths=[1000], Resources=Dictionary()))


def one_path_page():
    return "BT 0 0 1 rg /T 40 Tf 20.3 20.3 Td (AA) Tj 0 60 Td (A) Tj ET"


def many_paths_font(pdf):
    squares = b"".join(b"%d %d 3 3 re f " % (3 * (i % 200), 3 * (i // 200))
                       for i in range(20000))
    proc = pdf.make_stream(b"1000 0 0 0 600 600 d1 " + squares)
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type3, FontBBox=[0, 0, 600, 600],
        FontMatrix=[0.001, 0, 0, 0.001, 0, 0], CharProcs=Dictionary(many=proc),
        Encoding=Dictionary(Type=Name.Encoding, Differences=[65, Name.many]), FirstChar=65,
        LastChar=65, Widths=[1000], Resources=Dictionary()))


def many_paths_page():
    lines = []
    for i, size in enumerate(range(8, 28, 2)):
        lines.append("BT 0 0 1 rg /H %d Tf %.2f %.2f Td (A) Tj ET"
                     % (size, 10.3 + 18 * (i % 5), 150.3 - 30 * (i // 5)))
    for i, size in enumerate((6, 9, 14)):
        lines.append("BT 0 0 0 rg /F1 %d Tf 10.3 %.2f Td (%s) Tj ET" % (size, 80 - 25 * i, WORDS))
    return "\n".join(lines)


def type3_page():
    lines = []
    for i, size in enumerate((6, 11, 17)):
        y = 180 - 40 * i
        lines.append("BT 0 0 1 rg /S %d Tf 10.3 %.2f Td (AAAA) Tj ET" % (size, y))
        lines.append("BT 0 0 1 rg /C %d Tf 100.7 %.2f Td (AAAA) Tj ET" % (size, y))
        lines.append("BT 0 0 0 rg /F1 %d Tf 10.3 %.2f Td (%s) Tj ET" % (size, y - 15, WORDS))
    return "\n".join(lines)


def stencil_font(pdf):
    """The stencil glyphs of page 6, codes A to G."""
    image_mask = (b"q 750 0 0 750 0 0 cm BI /IM true /W 8 /H 8 /BPC 1 ID "
                  + bytes([0x0F, 0x1E, 0x3C, 0x78, 0xF0, 0xE1, 0xC3, 0x87]) + b" EI Q")
    procs = {
        "tri": b"0 0 m 375 750 l 750 0 l f",
        "dash": b"50 w [150 150] 0 d 30 30 720 720 re S",
        "both": b"20 w [100 100] 0 d 20 20 m 350 730 l 730 20 l b*",
        "clip": b"100 100 400 400 re W n 0 0 750 750 re f",
        "own": b"1 0 0 rg 0 0 750 300 re f 0 1 0 rg 0 400 750 300 re f",
        "mask": image_mask,
        "multiply": b"/M gs 0 0 750 750 re f",
    }
    names = ["tri", "dash", "both", "clip", "own", "mask", "multiply"]
    charprocs = Dictionary()
    for name in names:
        charprocs[Name("/" + name)] = pdf.make_stream(b"1000 0 0 0 750 750 d1 " + procs[name])
    return pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type3, FontBBox=[0, 0, 750, 750],
        FontMatrix=[0.001, 0, 0, 0.001, 0, 0], CharProcs=charprocs,
        Encoding=Dictionary(Type=Name.Encoding,
                            Differences=[65] + [Name("/" + n) for n in names]),
        FirstChar=65, LastChar=65 + len(names) - 1, Widths=[1000] * len(names),
        Resources=Dictionary(ExtGState=Dictionary(M=Dictionary(BM=Name.Multiply)))))


def stencil_page(grid):
    words = "ABCDEFG ABCD"
    lines = []
    y = 188
    shifts = (0, 0.25, 0.5, 0.75) if grid else (0, 0.13, 0.37, 0.61)
    for size, shifts in ((6, shifts), (11, shifts[1::2]), (17, shifts[2:3]), (30, shifts[1:2])):
        for dx in shifts:
            lines.append("BT 0 0 1 rg /M %d Tf %.2f %.2f Td (%s) Tj /K %d Tf (A) Tj ET"
                         % (size, 4 + dx, y, words, size))
            y -= size * 1.1
            y = round(y * 4) / 4 if grid else y
    if not grid:
        lines += [
            # Rotated.
            "BT 0.2 0.6 0.1 rg /M 9 Tf 0.866 0.5 -0.5 0.866 110 60 Tm (ABCABCABC) Tj ET",
            "BT 0 0 0 rg /M 9 Tf 0 1 -1 0 195 10 Tm (ABCDABCDABCD) Tj ET",
        ]
    x = [4.25, 4.5, 4.75, 4] if grid else [4.3, 4.6, 4.2, 4.8]
    lines += [
        # Clipped by a rectangle through the glyphs.
        "q 30 47 70 6 re W n BT 0 0 1 rg /M 11 Tf 20 45 Td (ABCDABCDABCD) Tj ET Q",
        # CMYK, alpha under Multiply (knocking out), not knocking out, render mode 1.
        "BT 0.1 0.7 0.2 0.05 k /M 10 Tf %.2f 34 Td (ABCDEFG ABC) Tj ET" % x[0],
        "q /A gs 1 0 0 rg 0 28 120 8 re f BT 0 0 1 rg /M 10 Tf %.2f 24 Td (AABBCCDD) Tj ET Q"
        % x[1],
        "q /N gs BT 0 0.5 0 rg /M 10 Tf 1 0 0 1 %.2f 14 Tm -3 Tc (AABBCCDD) Tj ET Q" % x[2],
        "BT 0.5 0 0.5 rg 1 Tr /M 10 Tf %.2f 4 Td (ABCDABCD) Tj ET" % x[3],
    ]
    return "\n".join(lines)


def band_page():
    lines = []
    # 260 points from the top is y = 260: above, across and below that edge.
    for y in (300, 276, 255, 230, 200):
        for x in (20, 2000, 9000):
            lines.append("BT 0 0 1 rg /M 14 Tf %.2f %.2f Td (ABCDABCD) Tj ET" % (x + 0.3, y))
            lines.append("BT 0 0 0 rg /F1 14 Tf %.2f %.2f Td (%s) Tj ET" % (x + 150.6, y, WORDS))
    return "\n".join(lines)


def nested_text_page(pdf):
    """The content of page 12 and its resources."""
    words = "BT 0 0 0 rg /F1 %d Tf %.2f %.2f Td (%s) Tj ET"
    mask = Stream(pdf, b"0.7 g 0 0 200 200 re f 1 g 20 20 160 160 re f")
    mask.Type = Name.XObject
    mask.Subtype = Name.Form
    mask.BBox = [0, 0, 200, 200]
    mask.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
    group = Stream(pdf, "\n".join(words % (9 + i, 8.3 + i * 0.4, 170.2 - 11 * i, WORDS)
                                   for i in range(4)).encode("latin-1"))
    group.Type = Name.XObject
    group.Subtype = Name.Form
    group.BBox = [0, 120, 200, 200]
    group.Group = Dictionary(S=Name.Transparency, I=True)
    knockout = Stream(pdf, "\n".join(words % (10, 6.6 + i * 0.3, 110.4 - 9 * i, WORDS)
                                      for i in range(3)).encode("latin-1"))
    knockout.Type = Name.XObject
    knockout.Subtype = Name.Form
    knockout.BBox = [0, 80, 200, 120]
    knockout.Group = Dictionary(S=Name.Transparency, K=True)
    cell = Stream(pdf, b"BT 0 0 1 rg /F1 11 Tf 1.3 3.6 Td (AgW) Tj ET")
    cell.Type = Name.Pattern
    cell.PatternType = 1
    cell.PaintType = 1
    cell.TilingType = 1
    cell.BBox = [0, 0, 24, 15]
    cell.XStep = 24
    cell.YStep = 15
    cell.Resources = Dictionary(Font=Dictionary(F1=truetype(pdf)))
    lines = [
        "q /M gs /G Do Q",
        "/K Do",
        "q /Pattern cs /P scn 4 40 190 38 re f Q",
        "q BT 1 0 0 rg 4 Tr /F1 16 Tf 5.4 18.7 Td (%s) Tj ET Q" % WORDS,
    ]
    resources = Dictionary(
        Font=Dictionary(F1=truetype(pdf)),
        XObject=Dictionary(G=group, K=knockout),
        Pattern=Dictionary(P=cell),
        ExtGState=Dictionary(M=Dictionary(SMask=Dictionary(S=Name.Luminosity, G=mask))))
    group.Resources = Dictionary(Font=Dictionary(F1=truetype(pdf)))
    knockout.Resources = Dictionary(Font=Dictionary(F1=truetype(pdf)))
    return "\n".join(lines), resources


pdf = pikepdf.new()
for make in (truetype, type1, cff):
    page = pdf.add_blank_page(page_size=(200, 260))
    page.obj.Resources = Dictionary(Font=Dictionary(F=make(pdf)),
                                    Pattern=Dictionary(P=shading(pdf)))
    page.obj.Contents = Stream(pdf, font_page().encode("latin-1"))
page = pdf.add_blank_page(page_size=(200, 200))
page.obj.Resources = Dictionary(Font=Dictionary(F1=truetype(pdf), F2=type1(pdf), F3=cff(pdf)))
page.obj.Contents = Stream(pdf, grid_page().encode("latin-1"))
page = pdf.add_blank_page(page_size=(200, 200))
page.obj.Resources = Dictionary(Font=Dictionary(S=type3_font(pdf, False), C=type3_font(pdf, True),
                                                F1=truetype(pdf)))
page.obj.Contents = Stream(pdf, type3_page().encode("latin-1"))
page = pdf.add_blank_page(page_size=(200, 200))
page.obj.Resources = Dictionary(
    Font=Dictionary(M=stencil_font(pdf), K=type3_font(pdf, True)),
    ExtGState=Dictionary(A=Dictionary(ca=0.5, BM=Name.Multiply), N=Dictionary(TK=False)))
page.obj.Contents = Stream(pdf, stencil_page(False).encode("latin-1"))
page = pdf.add_blank_page(page_size=(14000, 520))
page.obj.Resources = Dictionary(Font=Dictionary(M=stencil_font(pdf), F1=truetype(pdf)))
page.obj.Contents = Stream(pdf, band_page().encode("latin-1"))
page = pdf.add_blank_page(page_size=(200, 200))
page.obj.Resources = Dictionary(
    Font=Dictionary(M=stencil_font(pdf), K=type3_font(pdf, True)),
    ExtGState=Dictionary(A=Dictionary(ca=0.5, BM=Name.Multiply), N=Dictionary(TK=False)))
page.obj.Contents = Stream(pdf, stencil_page(True).encode("latin-1"))
page = pdf.add_blank_page(page_size=(200, 200))
page.obj.Resources = Dictionary(Font=Dictionary(S=same_path_font(pdf, False),
                                                C=same_path_font(pdf, True)))
page.obj.Contents = Stream(pdf, same_path_page().encode("latin-1"))
page = pdf.add_blank_page(page_size=(200, 200))
page.obj.Resources = Dictionary(Font=Dictionary(T=one_path_font(pdf)))
page.obj.Contents = Stream(pdf, one_path_page().encode("latin-1"))
page = pdf.add_blank_page(page_size=(200, 200))
page.obj.Resources = Dictionary(Font=Dictionary(H=many_paths_font(pdf), F1=truetype(pdf)))
page.obj.Contents = Stream(pdf, many_paths_page().encode("latin-1"))
page = pdf.add_blank_page(page_size=(200, 200))
content, page.obj.Resources = nested_text_page(pdf)
page.obj.Contents = Stream(pdf, content.encode("latin-1"))
pdf.save(folder + "/glyphs.pdf")
