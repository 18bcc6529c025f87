#!/usr/bin/python3
"""Writes one-page PDF files of text into the folder given, 200 x 60 points each, in DejaVu Sans
(embedded, WinAnsi): the word "Raster" in size 36 in each text render mode 0 to 7 (mode<n>.pdf;
red fill, blue stroke of width 1, modes 4 to 7 clipping a gray square painted after the text),
the overlapping pair "AV" in size 48 at fill alpha 0.5 with text knockout (knockout.pdf) and
without (overprinted.pdf), and "Raster" filled with an axial shading pattern (shaded.pdf).
pages.txt names the files."""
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
with open(folder + "/pages.txt", "w") as out:
    out.write("\n".join(names) + "\n")
