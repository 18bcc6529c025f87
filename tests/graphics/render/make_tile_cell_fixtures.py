#!/usr/bin/env python3
"""Writes the pages of the tiling-cell tests: tiling patterns whose cells lie at fractions of a
pixel apart at 150 dpi (coloured, uncoloured, skewed, overlapping, rotated, clipped inside the
cell, with negative steps under a reflection, painting a spot ink), cells a whole number of
pixels apart filling shapes that cut those at their edges, painted Normal and through alpha,
blend modes, a soft mask and overprint, cells that paint through a blend mode of their own, and
patterns inside transparency and knockout groups. Each page comes in DeviceRGB
and DeviceCMYK.

Also the pages of cell grids that start far from the page (tiles_far.pdf) and a fill of cells
across the edge of two bands (tiles_bands.pdf).

Usage: make_tile_cell_fixtures.py <folder>
"""

import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

SIZE = 144


def colour(cmyk, r, g, b, stroke=False):
    if cmyk:
        return "%.3f %.3f %.3f 0 %s" % (1 - r, 1 - g, 1 - b, "K" if stroke else "k")
    return "%.3f %.3f %.3f %s" % (r, g, b, "RG" if stroke else "rg")


def pattern(pdf, content, bbox, xstep, ystep, paint_type=1, matrix=None, resources=None):
    cell = Stream(pdf, content.encode("latin-1"))
    cell.Type = Name.Pattern
    cell.PatternType = 1
    cell.PaintType = paint_type
    cell.TilingType = 1
    cell.BBox = Array(bbox)
    cell.XStep = xstep
    cell.YStep = ystep
    cell.Resources = resources if resources is not None else Dictionary()
    if matrix is not None:
        cell.Matrix = Array(matrix)
    return pdf.make_indirect(cell)


def group_form(pdf, content, resources, knockout=False):
    form = Stream(pdf, content.encode("latin-1"))
    form.Type = Name.XObject
    form.Subtype = Name.Form
    form.BBox = Array([0, 0, SIZE, SIZE])
    form.Resources = resources
    form.Group = Dictionary(Type=Name.Group, S=Name.Transparency)
    if knockout:
        form.Group.K = True
    return pdf.make_indirect(form)


def pages(pdf, cmyk):
    c = lambda r, g, b, stroke=False: colour(cmyk, r, g, b, stroke)
    base = Name.DeviceCMYK if cmyk else Name.DeviceRGB
    tint = "0 0.8 0.5 0" if cmyk else "0.1 0.6 0.2"
    checks = pattern(pdf, "%s 0 0 8 8 re f %s 8 8 8 8 re f" % (c(0.9, 0.2, 0.2), c(0.2, 0.2, 0.9)),
                     [0, 0, 16, 16], 16, 16)
    triangle = pattern(pdf, "0 0 m 6 0 l 3 6 l h f", [0, 0, 6, 6], 9, 7, paint_type=2,
                       matrix=[1, 0.3, 0, 1, 2, 1])
    # Cells larger than their steps: neighbours paint over each other.
    rings = pattern(pdf, "%s 2.5 w 10 2 m 15 2 18 5 18 10 c 18 15 15 18 10 18 c 5 18 2 15 2 10 c "
                    "2 5 5 2 10 2 c h S %s 4 4 12 12 re 7 7 6 6 re f*"
                    % (c(0.1, 0.5, 0.8, True), c(0.9, 0.7, 0.1)), [0, 0, 20, 20], 14.4, 13.1)
    # Clipped inside the cell.
    clipped = pattern(pdf, "q 1 1 7 7 re W n %s 0 0 m 10 3 l 3 10 l h f Q %s 1 w 0 9 m 9 0 l S"
                      % (c(0.6, 0.1, 0.6), c(0.0, 0.4, 0.0, True)), [0, 0, 10, 10], 10.7, 10.7)
    # A cell that blends with what lies under it.
    multiply = Dictionary(Type=Name.ExtGState, BM=Name.Multiply)
    blending = pattern(pdf, "/M gs %s 0 0 9 9 re f" % c(0.2, 0.8, 0.9), [0, 0, 10, 10], 11.3, 11.3,
                       resources=Dictionary(ExtGState=Dictionary(M=multiply)))
    # Cells a whole number of pixels apart (10 at 150 dpi) whose origin lies right of and above
    # the page, so that the cells painted have negative columns and rows, and cells two phases
    # apart (12.5 pixels).
    whole = pattern(pdf, "%s 0 0 3 3 re f %s 1 1 m 4.5 2 l 2 4.5 l h f"
                    % (c(0.8, 0.1, 0.3), c(0.1, 0.3, 0.8)), [0, 0, 4.8, 4.8], 4.8, 4.8,
                    matrix=[1, 0, 0, 1, 150.13, 149.7])
    halves = pattern(pdf, "%s 0.5 0.5 4 4 re f" % c(0.2, 0.7, 0.2), [0, 0, 6, 6], 6, 6)
    # Negative steps under a reflecting matrix, and cells larger than their fractional steps
    # under a quarter turn.
    reflected = pattern(pdf, "%s 0 0 4 3 re f %s 2 1 m 7 2 l 3 5 l h f"
                        % (c(0.7, 0.2, 0.1), c(0.1, 0.6, 0.6)), [0, 0, 7, 5], -7.3, -5.9,
                        matrix=[-1, 0, 0, 1, 3.4, 2.2])
    turned = pattern(pdf, "%s 0 0 m 8 1 l 4 6 l h f %s 1.2 w 0 6 m 8 0 l S"
                     % (c(0.2, 0.3, 0.9), c(0.9, 0.5, 0.0, True)), [0, 0, 8, 6], 6.1, 4.7,
                     matrix=[0, 1, -1, 0, 1.7, 0.6])
    # A cell painting a spot ink, of steps a fraction of a pixel apart.
    ink = Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0], C1=[0.1, 0.7, 0, 0.2], N=1)
    spot = pattern(pdf, "/Sp cs 0.8 scn 0 0 4 4 re f %s 2 2 3 3 re f" % c(0.1, 0.2, 0.7),
                   [0, 0, 5, 5], 5.3, 5.3,
                   resources=Dictionary(ColorSpace=Dictionary(
                       Sp=Array([Name.Separation, Name("/Spot Ink"), Name.DeviceCMYK, ink]))))
    patterns = Dictionary(P0=checks, P1=triangle, P2=rings, P3=clipped, P4=blending, P5=whole,
                          P6=halves, P7=reflected, P8=turned, P9=spot)
    spaces = Dictionary(UP=Array([Name.Pattern, base]))
    mask_group = Stream(pdf, b"0.2 g 0 0 144 144 re f 0.9 g 20 20 60 104 re f "
                        b"0.55 g 90 10 40 124 re f")
    mask_group.Type = Name.XObject
    mask_group.Subtype = Name.Form
    mask_group.BBox = [0, 0, SIZE, SIZE]
    mask_group.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
    mask = Dictionary(Type=Name.Mask, S=Name.Luminosity, G=pdf.make_indirect(mask_group))
    states = Dictionary(H=Dictionary(Type=Name.ExtGState, ca=0.5, CA=0.5),
                        S=Dictionary(Type=Name.ExtGState, BM=Name.Screen),
                        X=Dictionary(Type=Name.ExtGState, BM=Name.Multiply, ca=0.7),
                        M=Dictionary(Type=Name.ExtGState, SMask=mask, ca=0.8),
                        L=Dictionary(Type=Name.ExtGState, BM=Name.Luminosity),
                        O=Dictionary(Type=Name.ExtGState, op=True, OP=True, OPM=1))
    backdrop = "%s 0 0 72 144 re f %s 72 0 72 144 re f " % (c(0.9, 0.9, 0.5), c(0.3, 0.3, 0.4))
    group_body = ("%s 0 30 144 40 re f /Pattern cs /P0 scn /H gs 10 10 124 100 re f "
                  "/UP cs %s /P1 scn 30 60 90 70 re f" % (c(0.5, 0.9, 0.5), tint))
    group_resources = Dictionary(Pattern=patterns, ColorSpace=spaces, ExtGState=states)
    forms = Dictionary(G=group_form(pdf, group_body, group_resources),
                       K=group_form(pdf, group_body, group_resources, knockout=True))
    resources = Dictionary(Pattern=patterns, ColorSpace=spaces, ExtGState=states, XObject=forms)
    contents = [
        # Cells a third of a pixel apart, under a fill and a stroke.
        "/Pattern cs /P0 scn 10 10 124 60 re f /Pattern CS /P0 SCN 10 w 30 40 m 114 120 l S",
        # An uncoloured skewed cell, plain, through alpha and through a blend mode.
        backdrop + "/UP cs %s /P1 scn 5 5 134 40 re f q /H gs 5 50 134 40 re f Q "
        "q /X gs 5 95 134 44 re f Q" % tint,
        # Overlapping cells, plain and through Screen.
        backdrop + "/Pattern cs /P2 scn 4 4 136 66 re f q /S gs 4 74 136 66 re f Q",
        # Cells clipped inside, under a rotated and scaled matrix.
        backdrop + "q 0.866 0.5 -0.5 0.866 60 -20 cm 1.3 0 0 1.3 0 0 cm "
        "/Pattern cs /P3 scn 10 10 90 80 re f Q",
        # A cell that blends with its backdrop itself.
        backdrop + "/Pattern cs /P4 scn 6 6 132 132 re f",
        # Inside a transparency group and a knockout group.
        backdrop + "q 0.5 0 0 1 0 0 cm /G Do Q q 0.5 0 0 1 72 0 cm /K Do Q",
        # Cells of few phases filling shapes that cut the cells at their edges but not those
        # inside: a triangle and a circle, and a ring's hole.
        backdrop + "/Pattern cs /P5 scn 8 8 m 136 20 l 70 136 l h f "
        "/P6 scn 100 70 m 100 92 82 110 60 110 c 38 110 20 92 20 70 c 20 48 38 30 60 30 c "
        "82 30 100 48 100 70 c h 80 70 m 80 59 71 50 60 50 c 49 50 40 59 40 70 c "
        "40 81 49 90 60 90 c 71 90 80 81 80 70 c h f*",
        # Overlapping cells through a soft mask, and through Luminosity.
        backdrop + "q /M gs /Pattern cs /P2 scn 4 4 136 66 re f Q "
        "q /L gs /Pattern cs /P2 scn 4 74 136 66 re f Q",
        # Negative steps under a reflection, and overlapping cells under a quarter turn, cut by a
        # clip of the page.
        backdrop + "/Pattern cs /P7 scn 6 6 132 60 re f "
        "q 20 74 m 130 84 l 72 140 l h W n /P8 scn 0 70 144 74 re f Q",
        # A spot ink's cells, plain and overprinting.
        backdrop + "/Pattern cs /P9 scn 6 6 132 62 re f q /O gs 6 76 132 62 re f Q",
    ]
    for content in contents:
        page = pdf.add_blank_page(page_size=(SIZE, SIZE))
        page.obj.Contents = Stream(pdf, content.encode("latin-1"))
        page.obj.Resources = resources
        page.obj.Group = Dictionary(Type=Name.Group, S=Name.Transparency, CS=base)


def small_coverages(pdf):
    """Coverages that lie inside the reach of one cell: text shown in a pattern of cells 125
    pixels across, and a square of one point under cells 2.013 points apart whose box is 60."""
    for step, body in ((61.37, "/Pattern cs /P scn BT /F 9 Tf 5 185 Td 11 TL " +
                        "(The quick brown fox jumps over the lazy dog 0123) ' " * 16 + "ET"),
                       (2.013, "/Pattern cs /P scn 100 100 1 1 re f")):
        cell = pattern(pdf, "1 0 0 rg 0 0 m 60 17 l 23 60 l h f 0 0 1 RG 2 w 3 3 m 57 57 l S",
                       [0, 0, 60, 60], step, step)
        page = pdf.add_blank_page(page_size=(200, 200))
        page.obj.Resources = Dictionary(
            Pattern=Dictionary(P=cell),
            Font=Dictionary(F=Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                         BaseFont=Name.Helvetica)))
        page.obj.Contents = Stream(pdf, body.encode("latin-1"))


def far_origins(pdf):
    """Cells a whole number of pixels apart at 150 dpi (10) whose grid starts a whole number of
    pixels away: at the page, 10^6 and 4 x 10^6 pixels away, 8 x 10^6 and 10^8 pixels away
    (beyond the outlines the rasteriser draws, near 2^23 pixels), 1.25 x 10^9 pixels away
    (beyond the whole pixels a cell's offset is taken in) and 3 x 10^9 pixels away (beyond
    32-bit pixel coordinates)."""
    for origin in (0, 4.8e5, 1.92e6, 3.84e6, 4.8e7, 6e8, 1.44e9):
        cell = pattern(pdf, "1 0 0 rg 0 0 2.4 2.4 re f 0 0 1 rg 1.2 1.2 3 3 re f",
                       [0, 0, 4.8, 4.8], 4.8, 4.8, matrix=[1, 0, 0, 1, origin, origin])
        page = pdf.add_blank_page(page_size=(SIZE, SIZE))
        page.obj.Resources = Dictionary(Pattern=Dictionary(P=cell))
        page.obj.Contents = Stream(pdf, b"/Pattern cs /P scn 10 10 124 124 re f")


def two_bands():
    """A page 240 pixels wide and 30000 tall at 150 dpi, rendered in two bands of 15000 rows in
    DeviceRGB, whose fill of cells 10 pixels apart across and 10.5 down straddles the band edge
    (rows 14896 to 15104), the cells' edges at fractions of a pixel."""
    pdf = pikepdf.new()
    cell = pattern(pdf, "0.8 0.1 0.3 rg 0 0 m 4.1 0.7 l 1.9 3.9 l h f "
                        "0.1 0.3 0.8 rg 2.3 2.1 2.2 2.2 re f",
                   [0, 0, 4.8, 4.8], 4.8, 5.04, matrix=[1, 0, 0, 1, 0.96, 1.13])
    page = pdf.add_blank_page(page_size=(115.2, 14400))
    page.obj.Resources = Dictionary(Pattern=Dictionary(P=cell))
    page.obj.Contents = Stream(pdf, b"/Pattern cs /P scn 2 7150 111.2 100 re f")
    return pdf


def main():
    folder = sys.argv[1]
    for cmyk in (False, True):
        pdf = pikepdf.new()
        pages(pdf, cmyk)
        pdf.save(os.path.join(folder, "tiles_cmyk.pdf" if cmyk else "tiles_rgb.pdf"))
    pdf = pikepdf.new()
    small_coverages(pdf)
    pdf.save(os.path.join(folder, "tiles_small.pdf"))
    pdf = pikepdf.new()
    far_origins(pdf)
    pdf.save(os.path.join(folder, "tiles_far.pdf"))
    two_bands().save(os.path.join(folder, "tiles_bands.pdf"))


if __name__ == "__main__":
    main()
