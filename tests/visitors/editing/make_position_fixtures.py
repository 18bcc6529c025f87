#!/usr/bin/env python3
"""Writes the fixtures of the position, rotation, scale and in-or-out-of-box tests into a folder
(argument 1) with pikepdf, a writer other than ours. Each expected page is the input with the
objects that must move wrapped in "q a b c d e f cm ... Q" by hand, the matrices worked out here
from the rectangles' known coordinates.

rotated.pdf: a 300 x 200 page with /Rotate 90 holding a red 40 x 30 rectangle at (50, 60) and a
blue path of two sub-paths. Seen upright, a move by (10, 0) is a move by (0, 10) in user space;
rotated-view-expected.pdf holds that move, rotated-user-expected.pdf the move by (10, 0).

cropped.pdf: MediaBox [0 0 420 620], CropBox [20 20 400 600]; a red rectangle [100 200 150 260],
a green one [250 300 330 340] and a form whose /BBox is the blue rectangle [60 400 120 440] it draws.
individual-expected.pdf: every object's lower-left corner on (20, 20). block-expected.pdf: the
three as one block whose centre lies on (200, 300) from the crop box's corner, i.e. (220, 320).

box.pdf: MediaBox [-100 -300 900 1000], CropBox [0 0 600 800]; rectangles A [-10 100 40 150],
B [560 300 610 350], C [200 400 250 450] (inside), D [-50 500 650 520], E [0 600 700 640], and
a Square annotation with /Rect [-20 700 30 720]. into-expected.pdf: A by (10.25, 0), B by
(-10.25, 0), D by (50.25, 0), E by (-100.25, 0). out.pdf: F [100 100 200 200] and G
[650 100 700 200]; out-expected.pdf: F by (500.25, -200.25).

Usage: make_position_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, build):
    pdf = pikepdf.new()
    pdf.pages.append(pikepdf.Page(build(pdf)))
    pdf.save(os.path.join(OUT, name))


def moved(body, dx, dy):
    if dx == 0 and dy == 0:
        return body
    return b"q 1 0 0 1 %s %s cm\n" % (fmt(dx), fmt(dy)) + body + b"Q\n"


def fmt(v):
    return ("%.4f" % v).encode()


def rect(colour, x0, y0, x1, y1):
    return b"%s rg %s %s %s %s re f\n" % (colour, fmt(x0), fmt(y0), fmt(x1 - x0), fmt(y1 - y0))


RED, GREEN, BLUE, GRAY = b"1 0 0", b"0 0.6 0", b"0 0 1", b"0.5 0.5 0.5"


def rotated_page(pdf, dx, dy):
    body = rect(RED, 50, 60, 90, 90) + b"0 0 1 rg 150 50 20 20 re 200 100 30 20 re f\n"
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 300, 200]), Rotate=90,
                      Contents=pdf.make_stream(moved(body, dx, dy)))


write("rotated.pdf", lambda pdf: rotated_page(pdf, 0, 0))
write("rotated-view-expected.pdf", lambda pdf: rotated_page(pdf, 0, 10))
write("rotated-user-expected.pdf", lambda pdf: rotated_page(pdf, 10, 0))

CROPPED = [(RED, (100, 200, 150, 260)), (GREEN, (250, 300, 330, 340))]
FORM_RECT = (60, 400, 120, 440)


def cropped_page(pdf, shifts, **extra):
    form = pdf.make_stream(rect(BLUE, *FORM_RECT), Type=Name.XObject, Subtype=Name.Form,
                           BBox=Array(list(FORM_RECT)))
    body = b""
    for (colour, r), (dx, dy) in zip(CROPPED, shifts[:2]):
        body += moved(rect(colour, *r), dx, dy)
    body += moved(b"/Fx Do\n", *shifts[2])
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 420, 620]),
                      CropBox=Array([20, 20, 400, 600]),
                      Resources=Dictionary(XObject=Dictionary(Fx=form)),
                      Contents=pdf.make_stream(body), **extra)


write("cropped.pdf", lambda pdf: cropped_page(pdf, [(0, 0)] * 3))
boxes = [r for _, r in CROPPED] + [FORM_RECT]
write("individual-expected.pdf",
      lambda pdf: cropped_page(pdf, [(20 - r[0], 20 - r[1]) for r in boxes]))
ux0, uy0 = min(r[0] for r in boxes), min(r[1] for r in boxes)
ux1, uy1 = max(r[2] for r in boxes), max(r[3] for r in boxes)
bx, by = 220 - (ux0 + ux1) / 2, 320 - (uy0 + uy1) / 2
write("block-expected.pdf", lambda pdf: cropped_page(pdf, [(bx, by)] * 3))

# units.pdf: cropped.pdf with /UserUnit 2. Measured in the page's units a target of (200, 300)
# from the crop box's corner is (100, 150) user units from it, the point (120, 170); in user
# space it is (220, 320). A relative move by (10, 20) is one by (5, 10) user units.
UNITS = {"UserUnit": 2}
write("units.pdf", lambda pdf: cropped_page(pdf, [(0, 0)] * 3, **UNITS))
write("units-upper-right-expected.pdf",
      lambda pdf: cropped_page(pdf, [(120 - r[2], 170 - r[3]) for r in boxes], **UNITS))
write("units-right-middle-expected.pdf",
      lambda pdf: cropped_page(pdf, [(120 - r[2], 170 - (r[1] + r[3]) / 2) for r in boxes],
                               **UNITS))
write("units-lower-middle-expected.pdf",
      lambda pdf: cropped_page(pdf, [(120 - (r[0] + r[2]) / 2, 170 - r[1]) for r in boxes],
                               **UNITS))
write("units-block-top-middle-expected.pdf",
      lambda pdf: cropped_page(pdf, [(220 - (ux0 + ux1) / 2, 320 - uy1)] * 3, **UNITS))
write("units-relative-expected.pdf", lambda pdf: cropped_page(pdf, [(5, 10)] * 3, **UNITS))

BOX = [(RED, (-10, 100, 40, 150), (10.25, 0)), (GREEN, (560, 300, 610, 350), (-10.25, 0)),
       (GRAY, (200, 400, 250, 450), (0, 0)), (BLUE, (-50, 500, 650, 520), (50.25, 0)),
       (RED, (0, 600, 700, 640), (-100.25, 0))]
OUT_RECTS = [(RED, (100, 100, 200, 200), (500.25, -200.25)),
             (BLUE, (650, 100, 700, 200), (0, 0))]


def box_page(pdf, rects, expected, annotation_shift):
    body = b"".join(moved(rect(c, *r), *(s if expected else (0, 0))) for c, r, s in rects)
    ax, ay = annotation_shift
    ap = pdf.make_stream(b"0 0 1 RG 2 w 1 1 48 18 re S\n", Type=Name.XObject,
                         Subtype=Name.Form, BBox=Array([0, 0, 50, 20]))
    square = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Square,
                                          Rect=Array([-20 + ax, 700 + ay, 30 + ax, 720 + ay]),
                                          F=4, AP=Dictionary(N=ap)))
    return Dictionary(Type=Name.Page, MediaBox=Array([-100, -300, 900, 1000]),
                      CropBox=Array([0, 0, 600, 800]), Annots=Array([square]),
                      Contents=pdf.make_stream(body))


write("box.pdf", lambda pdf: box_page(pdf, BOX, False, (0, 0)))
write("into-expected.pdf", lambda pdf: box_page(pdf, BOX, True, (0, 0)))
write("into-annots-expected.pdf", lambda pdf: box_page(pdf, BOX, True, (20.25, 0)))
write("out.pdf", lambda pdf: box_page(pdf, OUT_RECTS, False, (0, 0)))
write("out-expected.pdf", lambda pdf: box_page(pdf, OUT_RECTS, True, (0, 0)))


# turn.pdf: a 300 x 300 page with a red rectangle [100 100 200 150] and a blue path of two
# sub-paths [40 200 60 260] and [220 220 280 240]. turn-expected.pdf: everything turned by 90
# about its own box centre; turn-subpaths-expected.pdf: each sub-path about its own centre, the
# red rectangle too (it is its own sub-path).
def turn(box):
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return b"q 0 1 -1 0 %s %s cm\n" % (fmt(cx + cy), fmt(cy - cx))


def turn_page(pdf, mode):
    red = rect(RED, 100, 100, 200, 150)
    subs = [(40, 200, 60, 260), (220, 220, 280, 240)]
    if mode == "none":
        body = red + b"0 0 1 rg 40 200 20 60 re 220 220 60 20 re f\n"
    elif mode == "whole":
        union = (40, 200, 280, 260)
        body = (turn((100, 100, 200, 150)) + red + b"Q\n" + turn(union) +
                b"0 0 1 rg 40 200 20 60 re 220 220 60 20 re f\nQ\n")
    else:
        body = turn((100, 100, 200, 150)) + red + b"Q\n"
        for s in subs:
            body += turn(s) + rect(BLUE, *s) + b"Q\n"
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 300, 300]),
                      Contents=pdf.make_stream(body))


write("turn.pdf", lambda pdf: turn_page(pdf, "none"))
write("turn-expected.pdf", lambda pdf: turn_page(pdf, "whole"))
write("turn-subpaths-expected.pdf", lambda pdf: turn_page(pdf, "parts"))


# scale.pdf: MediaBox [0 0 400 400], TrimBox [20 20 320 280]; a red rectangle
# [100 100 200 150] and a green one [150 200 250 260]: the selection [100 100 250 260], 150
# wide. Each scale-*.pdf wraps both in the block's matrix about the lower-left corner.
def scale_page(pdf, matrix, rotate=0):
    body = rect(RED, 100, 100, 200, 150) + rect(GREEN, 150, 200, 250, 260)
    if matrix is not None:
        body = b"q %s cm\n" % b" ".join(fmt(v) for v in matrix) + body + b"Q\n"
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]),
                      TrimBox=Array([20, 20, 320, 280]), Contents=pdf.make_stream(body))
    if rotate:
        page.Rotate = rotate
    return page


SCALES = {
    "half": (0.5, 0, 0, 0.5, 50, 50),
    "double-width": (2, 0, 0, 1, -100, 0),
    "narrower": (0.8, 0, 0, 1, 20, 0),
}
write("scale.pdf", lambda pdf: scale_page(pdf, None))
for key, m in SCALES.items():
    write("scale-%s-expected.pdf" % key, lambda pdf, m=m: scale_page(pdf, m))
# On the page turned by 90 the displayed width is the user-space height, and the displayed
# lower-left corner of the selection is its user-space point (250, 100).
write("scale-turned.pdf", lambda pdf: scale_page(pdf, None, 90))
write("scale-turned-expected.pdf", lambda pdf: scale_page(pdf, (1, 0, 0, 0.5, 0, 50), 90))


# thin.pdf: a selection without width: one vertical hairline drawn as a zero-width filled
# rectangle beside nothing else.
def thin_page(pdf):
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Contents=pdf.make_stream(b"0 0 0 rg 100 50 0 100 re f\n"))


write("thin.pdf", thin_page)
