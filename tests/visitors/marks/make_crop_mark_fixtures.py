#!/usr/bin/python3
"""Fixtures of the crop-mark detection and its three actions, written by pikepdf into the folder
given as the first argument. Every page is 300 x 300. Unless a page says otherwise its marks are
trim marks around the box (100, 100)-(200, 200): at each corner a horizontal line on the
extension of the box's bottom or top edge and a vertical line on the extension of its left or
right edge, each 15 long and starting 6 beyond the corner, one path per line, stroked 0.25 wide
in CMYK 100/100/100/100. Bleed marks are the same around (91, 91)-(209, 209).

  detect.pdf   one page per case of the DETECT list below (its name is the page's /QzvCase);
  boxes.pdf    the page boxes of the BOXES list, for setting and checking the boxes;
  selects.pdf  page 1: trim and bleed marks and a 10 x 10 square in the middle of the box.
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
BOX = (100, 100, 200, 200)
BLEED = (91, 91, 209, 209)


def line(x0, y0, x1, y1, paint=b"S"):
    return b"%g %g m %g %g l %s\n" % (x0, y0, x1, y1, paint)


def corner_lines(box, gap_h=6, gap_v=6, length=15, reach=None):
    """The eight lines (x0, y0, x1, y1) of a set of marks around the box, bottom-left,
    bottom-right, top-left, top-right, horizontal first. reach makes the lines run that far
    past the corner (crossing marks) instead of stopping short of it."""
    x0, y0, x1, y1 = box
    if reach is not None:
        return [
            (x0 - length + reach, y0, x0 + reach, y0), (x0, y0 - length + reach, x0, y0 + reach),
            (x1 - reach, y0, x1 + length - reach, y0), (x1, y0 - length + reach, x1, y0 + reach),
            (x0 - length + reach, y1, x0 + reach, y1), (x0, y1 - reach, x0, y1 + length - reach),
            (x1 - reach, y1, x1 + length - reach, y1), (x1, y1 - reach, x1, y1 + length - reach),
        ]
    return [
        (x0 - gap_h - length, y0, x0 - gap_h, y0), (x0, y0 - gap_v - length, x0, y0 - gap_v),
        (x1 + gap_h, y0, x1 + gap_h + length, y0), (x1, y0 - gap_v - length, x1, y0 - gap_v),
        (x0 - gap_h - length, y1, x0 - gap_h, y1), (x0, y1 + gap_v, x0, y1 + gap_v + length),
        (x1 + gap_h, y1, x1 + gap_h + length, y1), (x1, y1 + gap_v, x1, y1 + gap_v + length),
    ]


def stroked(lines, colour=b"1 1 1 1 K", width=0.25, extra=b""):
    return b"".join(b"q %s %g w %s" % (colour, width, extra) + line(*l) + b"Q\n" for l in lines)


def filled_bar(l, thickness=0.5, colour=b"1 1 1 1 k"):
    x0, y0, x1, y1 = l
    if y0 == y1:
        rect = (x0, y0 - thickness / 2, x1 - x0, thickness)
    else:
        rect = (x0 - thickness / 2, y0, thickness, y1 - y0)
    return b"q %s %g %g %g %g re f Q\n" % ((colour,) + rect)


def filled(lines, thickness=0.5):
    return b"".join(filled_bar(l, thickness) for l in lines)


def l_corner(vx, vy, sx, sy, arm=15, thick=0.5, close=False):
    """A filled L with its outer vertex at (vx, vy): one arm runs arm long along x in direction
    sx, the other along y in direction sy; the thickness lies on the side away from the box
    (towards -sy for the horizontal arm and -sx for the vertical one)."""
    pts = [(vx, vy), (vx + sx * arm, vy), (vx + sx * arm, vy + sy * thick),
           (vx + sx * thick, vy + sy * thick), (vx + sx * thick, vy + sy * arm),
           (vx, vy + sy * arm)]
    ops = b"%g %g m " % pts[0] + b"".join(b"%g %g l " % p for p in pts[1:])
    ops += b"h f\n" if close else b"%g %g l f\n" % pts[0]
    return b"q 1 1 1 1 k " + ops + b"Q\n"


def circle(cx, cy, r):
    k = 0.5523 * r
    return (b"q 1 1 1 1 K 0.25 w %g %g m %g %g %g %g %g %g c %g %g %g %g %g %g c "
            b"%g %g %g %g %g %g c %g %g %g %g %g %g c h S Q\n" % (
                cx + r, cy, cx + r, cy + k, cx + k, cy + r, cx, cy + r,
                cx - k, cy + r, cx - r, cy + k, cx - r, cy,
                cx - r, cy - k, cx - k, cy - r, cx, cy - r,
                cx + k, cy - r, cx + r, cy - k, cx + r, cy))


trim = corner_lines(BOX)
bleed = corner_lines(BLEED)
mixed = stroked(trim[:6]) + filled(trim[6:])
DETECT = [
    ("stroked", stroked(trim)),
    ("filled", filled(trim)),
    ("mixed paint", mixed),
    ("spot", stroked(trim, b"/Spot CS 1 SCN")),
    ("gray black", stroked(trim, b"0 G")),
    ("cmyk black", stroked(trim, b"0 0 0 1 K")),
    ("all", stroked(trim, b"/All CS 1 SCN")),
    ("width 0.05", stroked(trim, width=0.05)),
    ("width 2.5", stroked(trim, width=2.5)),
    ("dashed", stroked(trim, extra=b"[3 2] 0 d ")),
    ("dashed and filled", b"".join(b"q 1 1 1 1 K 1 1 1 1 k 0.25 w [3 2] 0 d " + line(*l, paint=b"B")
                                   + b"Q\n" for l in trim)),
    ("length 7.99", stroked(corner_lines(BOX, length=7.99))),
    ("length 8", stroked(corner_lines(BOX, length=8))),
    ("length 40", stroked(corner_lines(BOX, length=40))),
    ("length 40.01", stroked(corner_lines(BOX, length=40.01))),
    ("gap 30", stroked(corner_lines(BOX, gap_h=30, gap_v=30))),
    ("gaps 6 and 7.2", stroked(corner_lines(BOX, gap_h=6, gap_v=7.2))),
    ("trim and bleed", stroked(trim) + stroked(bleed)),
    ("lengths 15 and 18", stroked(trim[:4]) + stroked(corner_lines(BOX, length=18)[4:])),
    ("seven marks", stroked(trim[:7])),
    ("crossing", stroked(corner_lines(BOX, reach=5))),
    ("circle on a mark", stroked(trim) + circle(BOX[0] - 13.5, BOX[1], 3)),
    ("circle touching a mark", stroked(trim) + circle(BOX[0] - 13.5, BOX[1] - 3, 3)),
    ("l shapes", l_corner(100, 100, -1, -1) + l_corner(200, 100, 1, -1) +
     l_corner(100, 200, -1, 1) + l_corner(200, 200, 1, 1)),
    ("closed l shapes", l_corner(100, 100, -1, -1, close=True) +
     l_corner(200, 100, 1, -1, close=True) + l_corner(100, 200, -1, 1, close=True) +
     l_corner(200, 200, 1, 1, close=True)),
    ("outside the media box", b"q 1 0 0 1 400 0 cm " + stroked(trim) + b"Q\n"),
    ("filled outside the media box", b"q 1 0 0 1 400 0 cm " + filled(trim) + b"Q\n"),
    ("rectangles 20 by 2, 1.5, 0.099",
     b"".join(b"q 1 1 1 1 k %g %g 20 %g re f Q\n" % (20, y, t)
              for y, t in ((20, 2), (40, 1.5), (60, 0.099)))),
    ("forty copies of every mark", stroked(trim * 40)),
]

SPACES = dict(
    Spot=Array([Name.Separation, Name.Spot, Name.DeviceCMYK,
                Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0], C1=[0, 1, 0, 0], N=1)]),
    All=Array([Name.Separation, Name.All, Name.DeviceCMYK,
               Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0], C1=[1, 1, 1, 1], N=1)]))


def page(pdf, content, **boxes):
    pdf.add_blank_page(page_size=(300, 300))
    p = pdf.pages[-1]
    p.Resources = Dictionary(ColorSpace=Dictionary(**SPACES))
    p.Contents = pdf.make_stream(content)
    for key, value in boxes.items():
        p.obj[Name("/" + key)] = Array(value)
    return p


pdf = pikepdf.new()
for name, content in DETECT:
    p = page(pdf, content)
    p.obj.QzvCase = pikepdf.String(name)
pdf.save(os.path.join(folder, "detect.pdf"))


def moved(box, d):
    return [box[0] - d, box[1] - d, box[2] + d, box[3] + d]


both = stroked(trim) + stroked(bleed)
BOXES = [
    # name, content, TrimBox, BleedBox
    ("trim on the marks", stroked(trim), list(BOX), [80, 80, 220, 220]),
    ("trim 0.01 off", stroked(trim), moved(BOX, 0.01), [80, 80, 220, 220]),
    ("trim 0.03 off", stroked(trim), moved(BOX, 0.03), [80, 80, 220, 220]),
    ("bleed box on the trim marks", stroked(trim), [110, 110, 190, 190], list(BOX)),
    ("both on the marks", both, list(BOX), list(BLEED)),
    ("bleed 0.03 off", both, list(BOX), moved(BLEED, 0.03)),
    ("both 0.03 off", both, moved(BOX, 0.03), moved(BLEED, 0.03)),
    ("no marks", b"", [110, 110, 190, 190], [80, 80, 220, 220]),
]
pdf = pikepdf.new()
for name, content, trim_box, bleed_box in BOXES:
    p = page(pdf, content, TrimBox=trim_box, BleedBox=bleed_box)
    p.obj.QzvCase = pikepdf.String(name)
pdf.save(os.path.join(folder, "boxes.pdf"))

pdf = pikepdf.new()
page(pdf, both + b"q 1 1 1 1 K 0.25 w 145 145 10 10 re S Q\n")
pdf.save(os.path.join(folder, "selects.pdf"))
