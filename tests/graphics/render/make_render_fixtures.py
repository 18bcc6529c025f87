#!/usr/bin/env python3
"""Writes the pages the rendering tests paint and compare with other renderers.

Usage: make_render_fixtures.py <folder> [--a0] (--a0 adds the A0 page of the benchmark). pikepdf writes every file: one page per feature
(caps, joins, dashes, clips, forms, groups, soft masks, blend modes, tiling patterns, fill and
stroke alpha), in DeviceRGB and in DeviceCMYK, free of text, images and shadings, plus the small
pages of the image and stream tests.
"""

import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

SIZE = 144


def rect_page(pdf, width, height, content, resources=None, group=None):
    page = pdf.add_blank_page(page_size=(max(width, 3), max(height, 3)))
    page.obj.MediaBox = Array([0, 0, width, height])
    page.obj.Contents = Stream(pdf, content.encode("latin-1"))
    page.obj.Resources = resources if resources is not None else Dictionary()
    if group is not None:
        page.obj.Group = group
    return page


def form(pdf, content, bbox, resources=None, group=None, matrix=None):
    xobject = Stream(pdf, content.encode("latin-1"))
    xobject.Type = Name.XObject
    xobject.Subtype = Name.Form
    xobject.BBox = Array(bbox)
    xobject.Resources = resources if resources is not None else Dictionary()
    if group is not None:
        xobject.Group = group
    if matrix is not None:
        xobject.Matrix = Array(matrix)
    return pdf.make_indirect(xobject)


def transparency_group(cs=None, isolated=False, knockout=False):
    group = Dictionary(Type=Name.Group, S=Name.Transparency)
    if cs is not None:
        group.CS = cs
    if isolated:
        group.I = True
    if knockout:
        group.K = True
    return group


class Colours:
    """Fill and stroke operators of the page's process space."""

    def __init__(self, cmyk):
        self.cmyk = cmyk

    def fill(self, r, g, b):
        if self.cmyk:
            return "%.3f %.3f %.3f 0 k" % (1 - r, 1 - g, 1 - b)
        return "%.3f %.3f %.3f rg" % (r, g, b)

    def stroke(self, r, g, b):
        if self.cmyk:
            return "%.3f %.3f %.3f 0 K" % (1 - r, 1 - g, 1 - b)
        return "%.3f %.3f %.3f RG" % (r, g, b)


def caps(c):
    lines = []
    for i, cap in enumerate((0, 1, 2)):
        y = 30 + i * 40
        lines.append("%s 14 w %d J 30 %d m 114 %d l S" % (c.stroke(0.1, 0.2, 0.8), cap, y, y))
    lines.append("%s 1 w 0 J 30 20 m 30 124 l 114 20 m 114 124 l S" % c.stroke(0.9, 0.1, 0.1))
    return "\n".join(lines)


def joins(c):
    lines = []
    for i, join in enumerate((0, 1, 2)):
        x = 12 + i * 44
        lines.append("%s 10 w %d j %d 30 m %d 110 l %d 30 l S"
                     % (c.stroke(0.0, 0.5, 0.3), join, x, x + 18, x + 36))
    lines.append("%s 8 w 0 j 2 M 20 130 m 70 122 l 120 130 l S" % c.stroke(0.6, 0.1, 0.5))
    return "\n".join(lines)


def dashes(c):
    return "\n".join([
        "%s 6 w [12 6] 0 d 10 20 m 134 20 l S" % c.stroke(0.8, 0.3, 0.0),
        "%s 4 w [10 5 2 5] 3 d 10 45 m 134 45 l S" % c.stroke(0.1, 0.1, 0.7),
        "%s 8 w 1 J [0 14] 0 d 14 70 m 134 70 l S" % c.stroke(0.0, 0.6, 0.0),
        "%s 3 w 0 J [9 4] 2 d 20 90 m 124 90 l 124 134 l 20 134 l h S" % c.stroke(0.5, 0.0, 0.5),
        "%s %s 5 w [15 5] 0 d 40 100 60 25 re B" % (c.fill(1.0, 0.8, 0.2), c.stroke(0.2, 0.2, 0.2)),
    ])


def clips(c):
    circle = ("72 112 m 105 112 132 85 132 52 c 132 19 105 -8 72 -8 c "
              "39 -8 12 19 12 52 c 12 85 39 112 72 112 c h")
    return "\n".join([
        "q 20 20 104 104 re W n %s 0 0 144 144 re f Q" % c.fill(0.9, 0.9, 0.3),
        "q %s W n %s 0 40 144 30 re f Q" % (circle, c.fill(0.2, 0.4, 0.9)),
        "q 10 80 60 50 re 30 95 20 20 re W* n %s 0 0 144 144 re f Q" % c.fill(0.8, 0.1, 0.2),
        "q 80 80 50 50 re W n 100 60 60 60 re W n %s 0 0 144 144 re f Q" % c.fill(0.1, 0.6, 0.3),
    ])


def forms(pdf, c):
    inner = form(pdf, "%s -5 -5 50 50 re f %s 4 w 0 0 m 60 60 l S"
                 % (c.fill(0.2, 0.6, 0.8), c.stroke(0.9, 0.2, 0.1)), [0, 0, 40, 40])
    rotated = form(pdf, "%s -10 -10 50 30 re f" % c.fill(0.7, 0.3, 0.9), [0, 0, 30, 20],
                   matrix=[0.866, 0.5, -0.5, 0.866, 0, 0])
    resources = Dictionary(XObject=Dictionary(F1=inner, F2=rotated))
    content = "\n".join([
        "q 1 0 0 1 10 10 cm /F1 Do Q",
        "q 1.5 0 0 1.5 70 10 cm /F1 Do Q",
        "q 1 0 0 1 70 90 cm /F2 Do Q",
        "q 20 80 30 30 re W n 1 0 0 1 10 75 cm /F1 Do Q",
    ])
    return content, resources


def groups(pdf, c, cs):
    body = "/G0 gs %s 0 0 60 60 re f %s 25 25 60 60 re f" % (c.fill(0.9, 0.1, 0.1),
                                                           c.fill(0.1, 0.2, 0.9))
    half = Dictionary(Type=Name.ExtGState, ca=0.5, CA=0.5)
    res = Dictionary(ExtGState=Dictionary(G0=half))
    plain = form(pdf, body, [0, 0, 90, 90], res, transparency_group())
    isolated = form(pdf, body, [0, 0, 90, 90], res, transparency_group(cs, isolated=True))
    knockout = form(pdf, body, [0, 0, 90, 90], res, transparency_group(knockout=True))
    page_gs = Dictionary(Type=Name.ExtGState, ca=0.6)
    resources = Dictionary(XObject=Dictionary(P=plain, I=isolated, K=knockout),
                           ExtGState=Dictionary(H=page_gs))
    content = "\n".join([
        "%s 0 60 144 24 re f" % c.fill(0.2, 0.8, 0.2),
        "q 0.7 0 0 0.7 2 2 cm /P Do Q",
        "q 0.7 0 0 0.7 74 2 cm /I Do Q",
        "q /H gs 0.7 0 0 0.7 38 78 cm /K Do Q",
    ])
    return content, resources


def soft_masks(pdf, c, cs):
    gray_steps = " ".join("%.2f g %d 0 12 144 re f" % (i / 11.0, i * 12) for i in range(12))
    lum_group = form(pdf, gray_steps, [0, 0, 144, 144], None,
                     transparency_group(Name.DeviceGray))
    alpha_body = "/A0 gs 0 g 20 20 104 40 re f /A1 gs 0 g 20 80 104 40 re f"
    alpha_res = Dictionary(ExtGState=Dictionary(
        A0=Dictionary(Type=Name.ExtGState, ca=0.3), A1=Dictionary(Type=Name.ExtGState, ca=0.8)))
    alpha_group = form(pdf, alpha_body, [0, 0, 144, 144], alpha_res, transparency_group())
    bc_group = form(pdf, "1 g 40 40 64 64 re f", [30, 30, 114, 114], None,
                    transparency_group(Name.DeviceGray))
    lum = Dictionary(Type=Name.ExtGState,
                     SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=lum_group))
    alpha = Dictionary(Type=Name.ExtGState,
                       SMask=Dictionary(Type=Name.Mask, S=Name.Alpha, G=alpha_group))
    backdrop = Dictionary(Type=Name.ExtGState,
                          SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=bc_group,
                                           BC=Array([0.5])))
    resources = Dictionary(ExtGState=Dictionary(L=lum, A=alpha, B=backdrop))
    content = "\n".join([
        "q /L gs %s 0 0 144 70 re f Q" % c.fill(0.8, 0.1, 0.1),
        "q /A gs %s 0 72 72 72 re f Q" % c.fill(0.1, 0.1, 0.8),
        "q /B gs %s 72 72 72 72 re f Q" % c.fill(0.1, 0.7, 0.1),
    ])
    return content, resources


def blend_modes(pdf, c):
    modes = ["Normal", "Multiply", "Screen", "Overlay", "Darken", "Lighten", "ColorDodge",
             "ColorBurn", "HardLight", "SoftLight", "Difference", "Exclusion"]
    states = Dictionary()
    lines = ["%s 0 0 72 144 re f %s 72 0 72 144 re f" % (c.fill(0.9, 0.6, 0.1),
                                                        c.fill(0.2, 0.3, 0.7))]
    for i, mode in enumerate(modes):
        key = "M%d" % i
        states[Name("/" + key)] = Dictionary(Type=Name.ExtGState, BM=Name("/" + mode))
        x = 6 + (i % 4) * 34
        y = 8 + (i // 4) * 46
        lines.append("q /%s gs %s %d %d 28 36 re f Q" % (key, c.fill(0.3, 0.8, 0.6), x, y))
    return "\n".join(lines), Dictionary(ExtGState=states)


def tiling(pdf, c, cmyk):
    coloured = Stream(pdf, ("%s 0 0 8 8 re f %s 8 8 8 8 re f"
                            % (c.fill(0.9, 0.2, 0.2), c.fill(0.2, 0.2, 0.9))).encode())
    coloured.Type = Name.Pattern
    coloured.PatternType = 1
    coloured.PaintType = 1
    coloured.TilingType = 1
    coloured.BBox = Array([0, 0, 16, 16])
    coloured.XStep = 16
    coloured.YStep = 16
    coloured.Resources = Dictionary()
    coloured = pdf.make_indirect(coloured)
    uncoloured = Stream(pdf, b"0 0 m 6 0 l 3 6 l h f")
    uncoloured.Type = Name.Pattern
    uncoloured.PatternType = 1
    uncoloured.PaintType = 2
    uncoloured.TilingType = 1
    uncoloured.BBox = Array([0, 0, 6, 6])
    uncoloured.XStep = 9
    uncoloured.YStep = 7
    uncoloured.Matrix = Array([1, 0.3, 0, 1, 2, 1])
    uncoloured.Resources = Dictionary()
    uncoloured = pdf.make_indirect(uncoloured)
    base = Name.DeviceCMYK if cmyk else Name.DeviceRGB
    resources = Dictionary(Pattern=Dictionary(P0=coloured, P1=uncoloured),
                           ColorSpace=Dictionary(UP=Array([Name.Pattern, base])))
    colour = "0 0.8 0.5 0" if cmyk else "0.1 0.6 0.2"
    content = "\n".join([
        "/Pattern cs /P0 scn 10 10 124 60 re f",
        "/UP cs %s /P1 scn 10 80 124 54 re f" % colour,
        "/Pattern CS /P0 SCN 10 w 30 40 m 114 120 l S",
    ])
    return content, resources


def fill_and_stroke(pdf, c):
    half = Dictionary(Type=Name.ExtGState, ca=0.5, CA=0.5)
    resources = Dictionary(ExtGState=Dictionary(H=half))
    content = "\n".join([
        "%s 0 0 144 144 re f" % c.fill(0.95, 0.95, 0.8),
        "q /H gs %s %s 12 w 20 20 104 104 re B Q" % (c.fill(0.9, 0.2, 0.2), c.stroke(0.2, 0.2, 0.9)),
        "q %s %s 6 w 1 j 50 50 m 94 50 l 72 94 l h b Q" % (c.fill(0.2, 0.8, 0.2),
                                                          c.stroke(0.0, 0.0, 0.0)),
    ])
    return content, resources


def comparison_pages(folder, cmyk):
    pdf = pikepdf.new()
    c = Colours(cmyk)
    cs = Name.DeviceCMYK if cmyk else Name.DeviceRGB
    page_group = transparency_group(cs)
    builders = [
        lambda: (caps(c), None),
        lambda: (joins(c), None),
        lambda: (dashes(c), None),
        lambda: (clips(c), None),
        lambda: forms(pdf, c),
        lambda: groups(pdf, c, Name.DeviceRGB),
        lambda: soft_masks(pdf, c, cs),
        lambda: blend_modes(pdf, c),
        lambda: tiling(pdf, c, cmyk),
        lambda: fill_and_stroke(pdf, c),
    ]
    for build in builders:
        content, resources = build()
        rect_page(pdf, SIZE, SIZE, content, resources, page_group)
    pdf.save(os.path.join(folder, "features_cmyk.pdf" if cmyk else "features_rgb.pdf"))


def small_pages(folder):
    pdf = pikepdf.new()
    # 1: a letter page without content.
    rect_page(pdf, 612, 792, "")
    # 2: 3 x 2 points, nothing painted.
    rect_page(pdf, 3, 2, "")
    # 3: two spot inks, each painting one half.
    gold = Array([Name.Separation, Name.Gold, Name.DeviceCMYK,
                  Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                             C1=[0, 0.2, 0.8, 0.1], N=1)])
    silver = Array([Name.Separation, Name.Silver, Name.DeviceCMYK,
                    Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0],
                               C1=[0.1, 0.1, 0.1, 0.2], N=1)])
    resources = Dictionary(ColorSpace=Dictionary(CS0=gold, CS1=silver))
    rect_page(pdf, 4, 4, "/CS0 cs 1 sc 0 0 2 4 re f /CS1 cs 0.5 sc 2 0 2 4 re f", resources)
    # 4: an RGB page group over a red square.
    rect_page(pdf, 4, 4, "1 0 0 rg 0 0 4 4 re f", None, transparency_group(Name.DeviceRGB))
    # 5: the same square without a group.
    rect_page(pdf, 4, 4, "1 0 0 rg 0 0 4 4 re f")
    # 6: a half-covered page: left half opaque black, right half left alone.
    rect_page(pdf, 4, 2, "0 g 0 0 2 2 re f")
    # 7: a group form whose box lies outside the page.
    far = form(pdf, "0 g 0 0 10 10 re f", [0, 0, 10, 10], None, transparency_group())
    rect_page(pdf, 4, 4, "q 1 0 0 1 500 500 cm /F Do Q",
              Dictionary(XObject=Dictionary(F=far)))
    # 8: a pattern with a tiny step: far more cells than a page may ask for.
    tiny = Stream(pdf, b"0 0 1 1 re f")
    tiny.Type = Name.Pattern
    tiny.PatternType = 1
    tiny.PaintType = 1
    tiny.TilingType = 1
    tiny.BBox = Array([0, 0, 1, 1])
    tiny.XStep = 0.0001
    tiny.YStep = 0.0001
    tiny.Resources = Dictionary()
    rect_page(pdf, 4, 4, "/Pattern cs /P scn 0 0 4 4 re f",
              Dictionary(Pattern=Dictionary(P=pdf.make_indirect(tiny))))
    # 9: a content stream whose Flate data is damaged.
    broken = rect_page(pdf, 4, 4, "")
    broken.obj.Contents = pdf.make_indirect(
        Stream(pdf, b"x\x9c\xff\xff\xff\xff garbage", Filter=Name.FlateDecode))
    # 10: 10,000 points wide, 700 tall: bands of 349 rows at 72 dpi with 6 channels.
    rect_page(pdf, 10000, 700, "/CS0 cs 1 sc 0 0 1 1 re f /CS1 cs 1 sc 1 0 1 1 re f", resources)
    # 11 and 12: a cyan fill under a magenta stroke, both overprinting in mode 1: equal alphas
    # (0.5) paint them as one unit, alphas 0.5 and 0.6 one after the other.
    for stroke_alpha in (0.5, 0.6):
        state = Dictionary(Type=Name.ExtGState, ca=0.5, CA=stroke_alpha, op=True, OP=True, OPM=1)
        rect_page(pdf, 20, 20, "/S gs 1 0 0 0 k 0 1 0 0 K 6 w 4 4 12 12 re B",
                  Dictionary(ExtGState=Dictionary(S=state)))
    # 13 and 14: a line stroked with the dash array [0 0] (solid) and with [4 4].
    for dashes in ("[0 0]", "[4 4]"):
        rect_page(pdf, 20, 20, "0 0 0 1 K 4 w %s 0 d 0 10 m 20 10 l S" % dashes)
    # 15: cells a ten-thousandth of a point apart, under the cell limit (some 200,000 of them)
    # but each painting the same pixels: far more work than the page's pixels are worth.
    dense = Stream(pdf, b"0 0 4 4 re f")
    dense.Type = Name.Pattern
    dense.PatternType = 1
    dense.PaintType = 1
    dense.TilingType = 1
    dense.BBox = Array([0, 0, 4, 4])
    dense.XStep = 0.0001
    dense.YStep = 1.0001
    dense.Resources = Dictionary()
    rect_page(pdf, 4, 4, "/Pattern cs /P scn 0 0 4 4 re f",
              Dictionary(Pattern=Dictionary(P=pdf.make_indirect(dense))))
    # 16 to 19: paths and a form under soft masks whose groups reach the whole page while what
    # they mask paints a part of it. 16: a filled square under a luminosity mask, its wide
    # stroke reaching beyond the fill; 17: a dashed line under an alpha mask; 18: a square
    # under a luminosity mask of a disc, whose edge crosses the square.
    circle = ("20 36 m 28.8 36 36 28.8 36 20 c 36 11.2 28.8 4 20 4 c 11.2 4 4 11.2 4 20 c "
              "4 28.8 11.2 36 20 36 c h")
    halves = form(pdf, "0.2 g 0 0 40 40 re f 1 g 0 0 20 40 re f", [0, 0, 40, 40], None,
                  transparency_group(Name.DeviceGray))
    half = Dictionary(Type=Name.ExtGState, ca=0.7)
    alpha_group = form(pdf, "/H gs 0 g 0 0 40 40 re f 0 0 10 40 re f",
                       [0, 0, 40, 40], Dictionary(ExtGState=Dictionary(H=half)),
                       transparency_group())
    disc = form(pdf, "0.1 g 0 0 40 40 re f 0.9 g %s f" % circle, [0, 0, 40, 40], None,
                transparency_group(Name.DeviceGray))
    masks = Dictionary(ExtGState=Dictionary(
        L=Dictionary(Type=Name.ExtGState,
                     SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=halves)),
        A=Dictionary(Type=Name.ExtGState,
                     SMask=Dictionary(Type=Name.Mask, S=Name.Alpha, G=alpha_group)),
        D=Dictionary(Type=Name.ExtGState,
                     SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=disc))))
    rect_page(pdf, 40, 40, "q /L gs 0.9 0.2 0.1 rg 0.1 0.2 0.9 RG 8 w 12 12 16 16 re B Q", masks)
    rect_page(pdf, 40, 40, "q /A gs 0.1 0.5 0.2 RG 6 w [6 3] 0 d 4 20 m 36 20 l S Q", masks)
    rect_page(pdf, 40, 40, "q /D gs 0.8 0.1 0.6 rg 6 6 24 24 re f Q", masks)
    # 19: a small group form under the luminosity mask of page 16, away from the page's
    # corner.
    square = form(pdf, "0.2 0.6 0.3 rg 0 0 10 10 re f", [0, 0, 10, 10], None,
                  transparency_group())
    masks.XObject = Dictionary(S=square)
    rect_page(pdf, 40, 40, "q /L gs 1 0 0 1 16 8 cm /S Do Q", masks)
    # 20: a non-isolated knockout group inside an isolated group whose stripes differ in
    # colour alone, in alpha alone, or both, some a pixel wide: over its opaque first fill, the
    # pixels of its later ones (one multiplying) are alike but for the backdrop they knock out
    # to.
    def stripes(x0, widths):
        parts = []
        for (width, fill, state) in widths:
            parts.append("/%s gs %s %.4f 0 %.4f 40 re f" % (state, fill, x0, width))
            x0 += width
        return " ".join(parts)
    alphas = Dictionary(
        A3=Dictionary(Type=Name.ExtGState, ca=0.3), A7=Dictionary(Type=Name.ExtGState, ca=0.7),
        A1=Dictionary(Type=Name.ExtGState, ca=1),
        M6=Dictionary(Type=Name.ExtGState, ca=0.6, BM=Name.Multiply))
    # A pixel at 150 dpi, so that the stripes meet at pixel edges and are alike bit for bit
    # up to them.
    px = 0.48
    backdrop_stripes = stripes(0, [(12 * px, "0.9 0.1 0.1 rg", "A3"),
                                   (12 * px, "0.9 0.1 0.1 rg", "A7"),
                                   (px, "0.1 0.1 0.9 rg", "A7"), (12 * px, "0.1 0.1 0.9 rg", "A7"),
                                   (px, "0.9 0.1 0.1 rg", "A7"), (12 * px, "0.1 0.8 0.1 rg", "A1"),
                                   (12 * px, "0.1 0.8 0.1 rg", "A3")])
    knocked = form(pdf, "/A1 gs 0.9 0.9 0.1 rg 1 4 36 30 re f "
                   "/M6 gs 0.8 0.2 0.8 rg 2 8 34 10 re f "
                   "/A7 gs 0.2 0.8 0.8 rg 9.3 14 24.2 18 re f",
                   [0, 0, 40, 40], Dictionary(ExtGState=alphas), transparency_group(knockout=True))
    striped = form(pdf, backdrop_stripes + " /A1 gs /K Do", [0, 0, 40, 40],
                   Dictionary(ExtGState=alphas, XObject=Dictionary(K=knocked)),
                   transparency_group(isolated=True))
    rect_page(pdf, 40, 40, "/S Do", Dictionary(XObject=Dictionary(S=striped)))
    # 21: a multiplying group of horizontal stripes (alike but for colour or for alpha, some a
    # pixel tall) and of columns alike but for alpha over vertical stripes of the page that
    # differ the same ways: runs of alike source and destination pixels and runs of one.
    rows = []
    y = 40 - 70 * px
    for (height, fill, state) in [(10, "0.2 0.6 0.9 rg", "A3"), (10, "0.2 0.6 0.9 rg", "A7"),
                                  (1, "0.9 0.6 0.2 rg", "A7"), (10, "0.9 0.6 0.2 rg", "A7"),
                                  (1, "0.2 0.6 0.9 rg", "A1"), (10, "0.5 0.5 0.5 rg", "A1")]:
        rows.append("/%s gs %s %.2f %.2f %.2f %.2f re f" %
                    (state, fill, 2 * px, y, 70 * px, height * px))
        y += height * px
    # Below them, columns alike but for alpha, each half as wide as the page's stripes.
    for k in range(12):
        rows.append("/%s gs 0.2 0.6 0.9 rg %.2f %.2f %.2f %.2f re f" %
                    ("A3" if k % 2 else "A7", (2 + 6 * k) * px, 1 * px, 6 * px, 10 * px))
    multiplied = form(pdf, " ".join(rows), [0, 0, 40, 40], Dictionary(ExtGState=alphas),
                      transparency_group(isolated=True))
    rect_page(pdf, 40, 40, backdrop_stripes + " /M6 gs /G Do",
              Dictionary(ExtGState=alphas, XObject=Dictionary(G=multiplied)))
    # 22: under a luminosity mask whose backdrop /BC and transfer /TR leave the pixels outside
    # its group's box at 0.6: a fill stroked wide with far-reaching miter joins, a dashed
    # hairline of width 0 and a clipped stroke.
    lifted = Dictionary(FunctionType=2, Domain=[0, 1], C0=[0.3], C1=[1], N=1)
    boxed = form(pdf, "0.1 g 0 0 40 40 re f 0.9 g 14 0 4 40 re f", [10, 10, 30, 30], None,
                 transparency_group(Name.DeviceGray))
    lifted_mask = Dictionary(ExtGState=Dictionary(T=Dictionary(
        Type=Name.ExtGState,
        SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=boxed, BC=Array([0.5]),
                         TR=lifted))))
    rect_page(pdf, 40, 40, "0.3 0.7 0.3 rg 0 0 40 40 re f "
              "q /T gs 0.9 0.2 0.1 rg 0.1 0.2 0.9 RG 3 w 0 j 20 M 12 14 m 30 17 l 12 20 l h B "
              "0 w [2 1] 0 d 2 34 m 38 36 l S [] 0 d "
              "6 w 2 2 8 8 re W n 4 6 m 36 6 l S Q", lifted_mask)
    # 23: a group form turned by its matrix, its content reaching beyond its box, under the
    # mask of page 22 over painted pixels.
    turned = form(pdf, "0.2 0.4 0.8 rg -10 -10 40 40 re f", [0, 0, 12, 12], None,
                  transparency_group(), [0.866, 0.5, -0.5, 0.866, 20, 6])
    lifted_mask.XObject = Dictionary(F=turned)
    rect_page(pdf, 40, 40, "0.3 0.7 0.3 rg 0 0 40 40 re f q /T gs /F Do Q", lifted_mask)
    # 24 to 26: a square under a luminosity mask whose group is moved and turned by its matrix,
    # its content reaching beyond its box (24), under the same group unturned (25) and under an
    # alpha mask of the turned group (26): outside the box the mask is that of its backdrop.
    moved = form(pdf, "1 g -20 -20 80 80 re f 0 g 0 0 6 20 re f", [0, 0, 16, 20], None,
                 transparency_group(Name.DeviceGray), [0.866, 0.5, -0.5, 0.866, 20, 8])
    rect_page(pdf, 40, 40, "0.3 0.7 0.3 rg 0 0 40 40 re f q /M gs 0.8 0.1 0.1 rg 4 4 32 32 re f Q",
              Dictionary(ExtGState=Dictionary(M=Dictionary(
                  Type=Name.ExtGState,
                  SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=moved)))))
    unmoved = form(pdf, "1 g -20 -20 80 80 re f 0 g 0 0 6 20 re f", [10, 10, 26, 30], None,
                   transparency_group(Name.DeviceGray))
    rect_page(pdf, 40, 40, "0.3 0.7 0.3 rg 0 0 40 40 re f q /M gs 0.8 0.1 0.1 rg 4 4 32 32 re f Q",
              Dictionary(ExtGState=Dictionary(M=Dictionary(
                  Type=Name.ExtGState,
                  SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=unmoved)))))
    turned_alpha = form(pdf, "/H gs 0 g -20 -20 80 80 re f 1 g 0 0 6 20 re f", [0, 0, 16, 20],
                        Dictionary(ExtGState=Dictionary(H=Dictionary(Type=Name.ExtGState, ca=0.8))),
                        transparency_group(), [0.866, 0.5, -0.5, 0.866, 20, 8])
    rect_page(pdf, 40, 40, "0.3 0.7 0.3 rg 0 0 40 40 re f q /M gs 0.8 0.1 0.1 rg 4 4 32 32 re f Q",
              Dictionary(ExtGState=Dictionary(M=Dictionary(
                  Type=Name.ExtGState,
                  SMask=Dictionary(Type=Name.Mask, S=Name.Alpha, G=turned_alpha)))))
    # 27: a path dashed with round caps around its corners under a turned and shifted matrix,
    # whose stroke outline keeps the shift in a matrix of its own.
    rect_page(pdf, 40, 40, "q 0.8 0.6 -0.6 0.8 22 4 cm 0 0 1 RG 3 w 1 J [5 3] 1 d "
              "2 2 m 20 2 l 20 14 l 8 20 l S Q")
    # 28: thick dashes with round caps and joins under a mirrored matrix that shrinks them to a
    # third, whose outline comes in page units: its caps are curves of a radius well below half
    # the width the dashed path gives, cut into as many chords as a fill of them needs, not as
    # many as a stroke of that width would take. Then dots (dashes of no length) with round caps
    # around a closed curve and on a subpath of one point, and a closed square whose one dash is
    # longer than its sides, a ring whose inner edge bounds a hole.
    rect_page(pdf, 40, 40, "q -0.3 0 0 0.3 40 2 cm 0 0 1 RG 30 w 1 J 1 j [50 30] 0 d "
              "20 20 m 60 100 l 100 20 l S Q "
              "1 0 0 RG 2 w 1 J [0 4] 1 d 12 6 m 16 6 18 8 18 10 c 18 12 16 14 12 14 c "
              "8 14 6 12 6 10 c 6 8 8 6 12 6 c h 30 30 m 30 30 l S "
              "0 0.5 0 RG 3 w 0 J 0 j [200 2] 0 d 32 27 m 37 27 l 37 37 l 27 37 l 27 27 l h S")
    # 29: fills inside the holes rows leave between three bars, in device pixels: two rectangles
    # side by side in the first hole, wide apart, then rectangles from the second hole's left
    # end and to its right end, and a translucent one of partly covered edges between them.
    rect_page(pdf, 40, 20, "0.48 0 0 0.48 0 0 cm 0 0 1 rg 2 4 4 32 re f 30 4 4 32 re f "
              "56 4 4 32 re f 0.8 0 0 rg 10 8 2 24 re 22 8 2 24 re f "
              "0 0.6 0 rg 34 8 6 24 re f 48 8 8 24 re f "
              "/A gs 0.5 0.2 0.9 rg 41.5 12 4.25 12 re f",
              Dictionary(ExtGState=Dictionary(A=Dictionary(Type=Name.ExtGState, ca=0.5))))
    # 30: dash patterns the renderer normalises before the stroke is cut: dashes of no length
    # with butt caps (each made a tenth of a unit long), an odd count of lengths and a negative
    # phase, beside a pattern left as it is.
    rect_page(pdf, 40, 40, "0 0 1 RG 6 w 0 J [0 3] 0 d 4 6 m 36 6 l S "
              "1 0 0 RG 4 w [5] 0 d 4 16 m 36 16 l S "
              "0 0.5 0 RG 4 w [4 3] -2.5 d 4 26 m 36 26 l S "
              "0 0 0 RG 3 w [6 2] 1 d 4 35 m 36 35 l S")
    # 31: patterns whose normalised form the dasher would not make of them itself: an odd count
    # whose zero-length dash falls in the repeat (butt-capped, made a tenth of a unit long only
    # there), and a negative phase of so many periods that it normalises to the pattern's start.
    rect_page(pdf, 40, 40, "0 0 1 RG 6 w 0 J [3 0 2] 0 d 4 8 m 36 8 l S "
              "1 0 0 RG 4 w [4 3] -100000000000000000000000000 d 4 20 m 36 20 l S "
              "0 0.5 0 RG 3 w 1 J [5 2 0] -3 d 4 32 m 36 32 l 36 36 l S")
    # 32: paths filled and stroked under a rectangular clip: a square whose fill lies inside the
    # clip while its wide stroke reaches past the clip's lower left corner, and one of edges off
    # the pixel grid whose fill and stroke lie inside it.
    rect_page(pdf, 40, 40, "q 4 4 32 32 re W n 0 0 1 rg 1 0 0 RG 6 w 7 7 8 8 re B "
              "0 0.6 0 rg 0 0 0 RG 1.5 w 20.3 20.6 9.4 8.7 re B Q")
    pdf.save(os.path.join(folder, "small.pdf"))


def a0_page(folder):
    """An A0 page (2384 x 3370 points) tiled with the RGB feature pages' drawings."""
    pdf = pikepdf.new()
    c = Colours(False)
    drawings = [caps(c), joins(c), dashes(c), clips(c)]
    lines = []
    for row in range(0, 3370 // SIZE):
        for column in range(0, 2384 // SIZE):
            lines.append("q 1 0 0 1 %d %d cm %s Q" % (column * SIZE, row * SIZE,
                                                      drawings[(row + column) % 4]))
    rect_page(pdf, 2384, 3370, "\n".join(lines))
    pdf.save(os.path.join(folder, "a0.pdf"))


def cell_vertex_pages(folder):
    """Tiling cells whose content is one path of 8,192 vertices (2,048 small triangles), in
    Multiply so that every cell is drawn on its own: page 1 has cells a point apart over 64 x 64
    points (4,096 cells, some 33 million vertices, far more than its cells may paint), page 2 the
    same cell four times over 32 x 32 points. Pages 3 and 4 are laid out alike, their cells' path
    a line of two vertices dashed into 100 round dots, whose outline holds some 10,000 vertices
    (some 41 million for the cells of page 3, far more than they may paint); pages 5 and 6 too,
    their cells clipped by the triangles and the square before the square is painted, and pages
    7 and 8, their cells' triangles filled and stroked with dashes that all lie past their
    outlines (a dashed path whose fill alone holds the vertices); pages 9 and 10, their cells'
    square painted over by a free-form mesh shading of 8,193 points (2,731 small blue
    triangles); pages 11 and 12, their cells' triangles only stroked with those dashes (a dashed
    path that paints nothing, whose own vertices are all its cells walk); pages 13 and 14, their
    cells clipped by 512 small glyphs before their square is painted; pages 15 and 16, those
    glyphs stroked over their square (outlines the glyph cache does not hold)."""
    pdf = pikepdf.new()
    triangles = []
    for i in range(2048):
        x = (i % 32) / 32.0
        y = (i // 32 % 32) / 32.0
        triangles.append("%.4f %.4f m %.4f %.4f l %.4f %.4f l h" % (x, y, x + 0.03, y, x, y + 0.03))
    filled = " ".join(triangles) + " f"
    dashed = "0 0 1 RG 20000 w 1 J [0 24000] 0 d 0 0.5 m 2400000 0.5 l S"
    dashed_fill = "0 0 1 RG 0.01 w [1 1000] 500 d " + " ".join(triangles) + " B"
    dashed_stroke = "0 0 1 RG 0.01 w [1 1000] 500 d " + " ".join(triangles) + " S"
    # 512 small glyphs, the clip of a square painted under them before the cell's own square.
    text_rows = " ".join("0 -0.03 Td (%s) Tj" % ("O" * 32) for _ in range(16))
    text_clipped = ("q BT /F 0.03 Tf 7 Tr 0 1 Td " + text_rows + " ET /M gs 0 0 1 rg 0 0 %(s)d "
                    "%(s)d re f Q ")
    text_stroked = "0 0 1 RG 0.001 w BT /F 0.03 Tf 1 Tr 0 1 Td " + text_rows + " ET"
    square = "/M gs 0 0 1 rg 0 0 %(s)d %(s)d re f "
    # The triangles and the square, wound alike: the clip is the square.
    clipped = ("/M gs 0 0 1 rg " + " ".join(triangles)
               + " 0 0 %(s)d %(s)d re W n 0 0 %(s)d %(s)d re f")
    mesh_points = bytearray()
    for i in range(8193):
        corner = i % 3
        x = (i // 3 % 32) / 32.0 + (0.03 if corner == 1 else 0)
        y = (i // 96 % 32) / 32.0 + (0.03 if corner == 2 else 0)
        mesh_points += bytes([0]) + int(x * 65535).to_bytes(2, "big")
        mesh_points += int(y * 65535).to_bytes(2, "big") + bytes([0, 0, 255])
    mesh = Stream(pdf, bytes(mesh_points))
    mesh.ShadingType = 4
    mesh.ColorSpace = Name.DeviceRGB
    mesh.BitsPerCoordinate = 16
    mesh.BitsPerComponent = 8
    mesh.BitsPerFlag = 8
    mesh.Decode = Array([0, 1, 0, 1, 0, 1, 0, 1, 0, 1])
    shaded = "/Sh sh"
    font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica))
    for shape, content, width, step in ((square, filled, 64, 1), (square, filled, 32, 16),
                                        (square, dashed, 64, 1), (square, dashed, 32, 16),
                                        (clipped, "", 64, 1), (clipped, "", 32, 16),
                                        (square, dashed_fill, 64, 1),
                                        (square, dashed_fill, 32, 16),
                                        (square, shaded, 64, 1), (square, shaded, 32, 16),
                                        (square, dashed_stroke, 64, 1),
                                        (square, dashed_stroke, 32, 16),
                                        (text_clipped + square, "", 64, 1),
                                        (text_clipped + square, "", 32, 16),
                                        (square, text_stroked, 64, 1),
                                        (square, text_stroked, 32, 16)):
        cell = Stream(pdf, ((shape % {"s": step}) + content).encode("latin-1"))
        cell.Type = Name.Pattern
        cell.PatternType = 1
        cell.PaintType = 1
        cell.TilingType = 1
        cell.BBox = Array([0, 0, step, step])
        cell.XStep = step
        cell.YStep = step
        cell.Resources = Dictionary(ExtGState=Dictionary(
            M=Dictionary(Type=Name.ExtGState, BM=Name.Multiply)), Shading=Dictionary(Sh=pdf.make_indirect(mesh)),
            Font=Dictionary(F=font))
        rect_page(pdf, width, width, "/Pattern cs /P scn 0 0 %d %d re f" % (width, width),
                  Dictionary(Pattern=Dictionary(P=pdf.make_indirect(cell))))
    pdf.save(os.path.join(folder, "cell_vertices.pdf"))


def cell_image_pages(folder):
    """Tiling cells that each draw a blue square, in Multiply so that every cell is drawn on its
    own, then a Flate image of 64 x 64 samples over the cell: pages 1 and 2 a blue DeviceRGB
    image in Multiply (resampled into a raster of its own), pages 3 and 4 the same image in
    Normal (drawn straight into the cell), pages 5 and 6 a 1-bit image mask filled blue (counted
    from its kept bits), pages 7 and 8 an image of one sample under a soft mask of 64 x 64. The
    first page of each pair has cells a point apart over 64 x 64 points (4,096 cells, 16.8
    million samples), the second the same cell four times over 32 x 32 points. Page 9 has four
    cells of an image that claims 64 x 1,000,000 samples and holds 64 rows of them, page 10 four
    cells of an image mask that does the same. Page 11 has one cell of an image of 1,024 x 1,025
    samples, page 12 four cells of it."""
    pdf = pikepdf.new()

    def flate_image(width, height, data, **keys):
        image = Stream(pdf, b"")
        image.write(zlib.compress(data), filter=Name.FlateDecode)
        image.Type = Name.XObject
        image.Subtype = Name.Image
        image.Width = width
        image.Height = height
        for key, value in keys.items():
            image[Name("/" + key)] = value
        return pdf.make_indirect(image)

    blue = flate_image(64, 64, bytes([0, 0, 255]) * 4096, ColorSpace=Name.DeviceRGB,
                       BitsPerComponent=8)
    mask = flate_image(64, 64, bytes([0xff]) * 512, ImageMask=True, BitsPerComponent=1)
    soft = flate_image(64, 64, bytes([255]) * 4096, ColorSpace=Name.DeviceGray,
                       BitsPerComponent=8)
    masked = flate_image(1, 1, bytes([0, 0, 255]), ColorSpace=Name.DeviceRGB, BitsPerComponent=8,
                         SMask=soft)
    short = flate_image(64, 1000000, bytes([0, 0, 255]) * 4096, ColorSpace=Name.DeviceRGB,
                        BitsPerComponent=8)
    large = flate_image(1024, 1025, bytes([0, 0, 255]) * (1024 * 1025),
                        ColorSpace=Name.DeviceRGB, BitsPerComponent=8)
    short_mask = flate_image(64, 1000000, bytes([0xff]) * 512, ImageMask=True,
                             BitsPerComponent=1)
    square = "q /M gs 0 0 1 rg 0 0 %(s)d %(s)d re f Q q %(s)d 0 0 %(s)d 0 0 cm "
    layouts = ((64, 1), (32, 16))
    cells = [("/M gs /Im Do Q", blue, layout) for layout in layouts]
    cells += [("/Im Do Q", blue, layout) for layout in layouts]
    cells += [("0 0 1 rg /Im Do Q", mask, layout) for layout in layouts]
    cells += [("/Im Do Q", masked, layout) for layout in layouts]
    cells += [("/M gs /Im Do Q", short, (32, 16))]
    cells += [("0 0 1 rg /Im Do Q", short_mask, (32, 16))]
    cells += [("/M gs /Im Do Q", large, layout) for layout in ((32, 32), (32, 16))]
    for content, image, (width, step) in cells:
        cell = Stream(pdf, ((square % {"s": step}) + content).encode("latin-1"))
        cell.Type = Name.Pattern
        cell.PatternType = 1
        cell.PaintType = 1
        cell.TilingType = 1
        cell.BBox = Array([0, 0, step, step])
        cell.XStep = step
        cell.YStep = step
        cell.Resources = Dictionary(
            ExtGState=Dictionary(M=Dictionary(Type=Name.ExtGState, BM=Name.Multiply)),
            XObject=Dictionary(Im=image))
        rect_page(pdf, width, width, "/Pattern cs /P scn 0 0 %d %d re f" % (width, width),
                  Dictionary(Pattern=Dictionary(P=pdf.make_indirect(cell))))
    pdf.save(os.path.join(folder, "cell_images.pdf"))


def dash_bound_page(folder):
    """A line far beyond the page that a pattern left as it is cuts into some 50,000 dashes, more
    than the dasher makes of one path: a file of its own, as every band dashes it again."""
    pdf = pikepdf.new()
    rect_page(pdf, 40, 40, "0 0 0 RG 4 w 0 J [0.02 0.02] 0 d -1000 20 m 1000 20 l S")
    pdf.save(os.path.join(folder, "dash_bound.pdf"))


def main():
    folder = sys.argv[1]
    comparison_pages(folder, False)
    comparison_pages(folder, True)
    small_pages(folder)
    cell_vertex_pages(folder)
    cell_image_pages(folder)
    dash_bound_page(folder)
    if len(sys.argv) > 2 and sys.argv[2] == "--a0":
        a0_page(folder)


if __name__ == "__main__":
    main()
