"""Writes pages of filled text for the glyph fills test into the folder named by the first
argument, each 200 x 60 points in DejaVu Sans (TrueType, embedded, WinAnsi), the glyphs of every
text overlapping ("AVA" kerned back over each other): a plain fill (plain.pdf), fill alpha 0.5
with text knockout and without (knockout.pdf, apart.pdf), a rectangle off the pixel grid and an
ellipse in one clipping path (clipped.pdf), Multiply at alpha 0.7 over a red bar (multiply.pdf),
a luminosity soft mask of an axial shading (softmask.pdf), a coloured tiling pattern
(tiled.pdf), an axial shading pattern (shaded.pdf), a CMYK fill overprinting a cyan bar with
overprint mode 1 (overprint.pdf), a Separation colour (separation.pdf), a word shown twice,
the second time 12 points right and 24 points down (lines.pdf), the same clipped by a rectangle
through the second word (clippedlines.pdf), the two words in CMYK overprinting a cyan bar under
Multiply with overprint mode 1 (overprintlines.pdf), and text in fill-and-clip mode followed by
a fill (fillclip.pdf), and pages of large glyphs in shading patterns of several kinds (shaded*.pdf
beyond shaded.pdf). The names go to pages.txt."""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
names = []
TEXT = "BT /F 24 Tf 10 32 Td (Raster) Tj 100 -26 Td [(A) 600 (V) 700 (A)] TJ ET"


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


def page(name, content, extra=None, listed=True, size=(200, 60)):
    pdf = pikepdf.new()
    pg = pdf.add_blank_page(page_size=size)
    resources = Dictionary(Font=Dictionary(F=font(pdf)))
    if extra:
        for k, v in extra(pdf).items():
            resources[k] = v
    pg.obj.Resources = resources
    pg.obj.Contents = Stream(pdf, content.encode("latin-1"))
    pdf.save(folder + "/" + name + ".pdf")
    if listed:
        names.append(name)


def states(pdf):
    mask_group = Stream(pdf, b"/Sh sh")
    mask_group.Type = Name.XObject
    mask_group.Subtype = Name.Form
    mask_group.BBox = [0, 0, 200, 60]
    mask_group.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
    mask_group.Resources = Dictionary(Shading=Dictionary(Sh=axial(Name.DeviceGray, [0], [1])))
    return {"/ExtGState": Dictionary(
        K=Dictionary(Type=Name.ExtGState, ca=0.5, TK=True),
        A=Dictionary(Type=Name.ExtGState, ca=0.5, TK=False),
        M=Dictionary(Type=Name.ExtGState, ca=0.7, BM=Name.Multiply),
        S=Dictionary(Type=Name.ExtGState, SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity,
                                                          G=pdf.make_indirect(mask_group))),
        O=Dictionary(Type=Name.ExtGState, op=True, OP=True, OPM=1),
        P=Dictionary(Type=Name.ExtGState, op=True, OP=True, OPM=1, BM=Name.Multiply))}


def axial(space, c0, c1):
    return Dictionary(ShadingType=2, ColorSpace=space, Coords=[10, 0, 190, 0],
                      Function=Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=1),
                      Extend=[True, True])


def tiled(pdf):
    cell = Stream(pdf, b"1 0 0 rg 0 0 4 4 re f 0 0 1 rg 4 4 4 4 re f")
    cell.PatternType = 1
    cell.PaintType = 1
    cell.TilingType = 1
    cell.BBox = [0, 0, 8, 8]
    cell.XStep = 8
    cell.YStep = 8
    cell.Resources = Dictionary()
    return {"/Pattern": Dictionary(P=pdf.make_indirect(cell))}


def shaded(pdf):
    return {"/Pattern": Dictionary(P=Dictionary(
        PatternType=2, Shading=axial(Name.DeviceRGB, [1, 0, 0], [0, 0, 1])))}


def separation(pdf):
    tint = Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0], C1=[0.1, 0.7, 0, 0.2],
                      N=1)
    return {"/ColorSpace": Dictionary(
        Sep=Array([Name.Separation, Name("/Spot Ink"), Name.DeviceCMYK, tint]))}


page("plain", "0 0 1 rg " + TEXT)
page("knockout", "/K gs 0 0 1 rg " + TEXT, states)
page("apart", "/A gs 0 0 1 rg " + TEXT, states)
page("clipped", "15.3 2.7 90.4 40.2 re 165 25 m 165 50 135 55 125 25 c 115 0 165 0 "
     "150 30 c W n 0 0 1 rg " + TEXT)
page("multiply", "1 0 0 rg 0 20 200 20 re f /M gs 0 0.6 1 rg " + TEXT, states)
page("softmask", "/S gs 0 0 1 rg " + TEXT, states)
page("tiled", "/Pattern cs /P scn " + TEXT, tiled)
page("shaded", "/Pattern cs /P scn " + TEXT, shaded)
page("overprint", "1 0 0 0 k 0 20 200 20 re f /O gs 0 1 0 0 k " + TEXT, states)
page("separation", "/Sep cs 0.8 scn " + TEXT, separation)
LINES = "0 0 1 rg BT /F 20 Tf 10 40 Td (Raster) Tj 12 -24 Td (Raster) Tj ET"
page("lines", LINES)
page("clippedlines", "0 20 200 40 re W n " + LINES)
page("overprintlines", "1 0 0 0 k 0 10 200 40 re f /P gs 0 1 0 0 k " + LINES[len("0 0 1 rg "):],
     states)
page("fillclip", "0 0 1 rg BT /F 36 Tf 4 Tr 10 15 Td (Raster) Tj ET 1 0 0 rg 0 0 200 30 re f")
# A knockout text whose repeated glyph is kerned whole pixels back onto itself, so that glyphs
# meet only where they are placed (not in pages.txt: the test names it).
page("kernedback", "/K gs 0 0 1 rg BT /F 20 Tf 10 40 Td [(R) 734 (R) 684 (a) -300 (s) 1000 (R)] "
     "TJ ET", states, listed=False)
# Strokes alone inside the clip whose stroke alpha and overprint differ from the fill's (not in
# pages.txt: the test names it).
page("strokealone", "0.2 0 0.4 0 k 0 0 200 60 re f 5 5 190 50 re W n /T gs 0 0 1 RG 6 w "
     "20 10 m 180 50 l S 1 0 0 0 K 20 50 m 180 10 l S",
     lambda pdf: {"/ExtGState": Dictionary(T=Dictionary(Type=Name.ExtGState, CA=0.5, ca=1.0,
                                                        OP=True, op=False, OPM=1))},
     listed=False)
# Large glyphs in shading patterns, each glyph with more colour runs than a shading's paint
# converts before it takes its table (not in pages.txt: the test names them): axial shadings in
# DeviceRGB, DeviceCMYK and a Separation space, a radial one, an axial one at fill
# alpha 0.6, one not extended with a /Background inside a /BBox, and a function-based one.
SHADED_TEXT = "/Pattern cs /P scn BT /F 64 Tf 8 60 Td (Rasterising) Tj 0 -52 Td [(A) 600 (V) 700 " \
    "(A) (WAVE)] TJ ET"
SHADED_SIZE = (400, 130)


def shading_pattern(shading):
    return lambda pdf: {"/Pattern": Dictionary(P=Dictionary(PatternType=2, Shading=shading(pdf))),
                        "/ExtGState": Dictionary(H=Dictionary(Type=Name.ExtGState, ca=0.6))}


def wide_axial(space, c0, c1, **more):
    return Dictionary(ShadingType=2, ColorSpace=space, Coords=[20, 0, 380, 30],
                      Function=Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=1.7),
                      Extend=[True, True], **more)


def function_based(pdf):
    ramp = Stream(pdf, b"{ 2 copy mul 3 1 roll 1 exch sub }")
    ramp.FunctionType = 4
    ramp.Domain = [0, 1, 0, 1]
    ramp.Range = [0, 1, 0, 1, 0, 1]
    return Dictionary(ShadingType=1, ColorSpace=Name.DeviceRGB, Domain=[0, 1, 0, 1],
                      Matrix=[400, 0, 0, 130, 0, 0], Function=ramp)


SHADINGS = {
    "shadedrgb": lambda pdf: wide_axial(Name.DeviceRGB, [1, 0.2, 0], [0, 0.3, 1]),
    "shadedcmyk": lambda pdf: wide_axial(Name.DeviceCMYK, [1, 0, 0.2, 0], [0, 0.8, 0, 0.3]),
    "shadedspot": lambda pdf: wide_axial(
        Array([Name.Separation, Name("/Spot Ink"), Name.DeviceCMYK,
               Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                          C1=[0.1, 0.7, 0, 0.2], N=1)]), [0.1], [1]),
    "shadedradial": lambda pdf: Dictionary(
        ShadingType=3, ColorSpace=Name.DeviceRGB, Coords=[200, 65, 5, 220, 70, 210],
        Function=Dictionary(FunctionType=2, Domain=[0, 1], C0=[0.9, 0.9, 0], C1=[0.1, 0, 0.6],
                            N=1), Extend=[True, True]),
    "shadedbackground": lambda pdf: wide_axial(Name.DeviceRGB, [1, 0.2, 0], [0, 0.3, 1],
                                               Background=[0.2, 0.8, 0.3],
                                               BBox=[0, 40, 330, 130]),
    "shadedfunction": function_based,
}
for name, shading in SHADINGS.items():
    page(name, SHADED_TEXT, shading_pattern(shading), listed=False, size=SHADED_SIZE)
page("shadedalpha", "/H gs " + SHADED_TEXT, shading_pattern(SHADINGS["shadedrgb"]), listed=False,
     size=SHADED_SIZE)
with open(folder + "/pages.txt", "w") as out:
    out.write("\n".join(names) + "\n")
