#!/usr/bin/env python3
"""Compares a page with hems (the output) against the page it was made from (the input), both
rendered at 288 dpi by mutool draw or by pdftoppm without anti-aliasing, so that a point is 4
pixels and the 0.25-point overlap of a hem one pixel. (pdftoppm paints some edge rows and
columns of forms in a knockout group a pixel beyond their boxes, so its shares are larger by
those lines.)

The boxes come from the input through pikepdf and are turned into the rendered picture's pixels
as mutool shows the page (its /Rotate applied). For each region the share of pixels whose
colour differs by more than 24 of 255 in some channel from what it should be is printed, one
line "name share" each:
  trim            the trim box: unchanged
  left, bottom, right, top (as the page is shown)
                  a hemmed side's strip between the trim and bleed edges, along the trim edge:
                  the input mirrored about the line overlap / 2 inside the trim edge; a side
                  without a hem: unchanged
  beyond-<side>   a hemmed side's band between the bleed and media edges: white
  left-bottom, bottom-right, right-top, top-left
                  a corner between the trim and bleed boxes: mirrored about both lines when both
                  sides are hemmed and corners are made, white when one of them is hemmed or
                  corners are not made, unchanged when neither is hemmed

Usage: hem_mirror_difference.py INPUT OUTPUT PAGE SIDES CORNERS TOOL [INPUT_RENDER]
  SIDES: the hemmed sides as letters of LBRT; CORNERS: 1 or 0; TOOL: mutool or pdftoppm;
  INPUT_RENDER: the tool's render of the input page, as --render writes it (rendered anew when
  not given): the input of several comparisons is rendered once.
       hem_mirror_difference.py --render INPUT PAGE TOOL FILE
  writes the tool's render of the page to FILE.
"""
import math
import subprocess
import sys

import numpy
import pikepdf

DPI = 288
SCALE = DPI / 72.0
LIMIT = 24


def render_bytes(path, page, tool):
    if tool == "pdftoppm":
        command = ["pdftoppm", "-r", str(DPI), "-aa", "no", "-aaVector", "no", "-f", str(page),
                   "-l", str(page), "-singlefile", path]
    else:
        command = ["mutool", "draw", "-q", "-r", str(DPI), "-F", "ppm", "-o", "-", path,
                   str(page)]
    return subprocess.run(command, check=True, capture_output=True).stdout


def render(path, page, tool):
    return pixels(render_bytes(path, page, tool))


def pixels(data):
    # P6 header: magic, width, height, maximum, each ended by white space.
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    w, h = int(fields[1]), int(fields[2])
    return numpy.frombuffer(data[pos:pos + w * h * 3], dtype=numpy.uint8).reshape(h, w, 3)


def box(page, key):
    values = page.obj.get(key, page.obj.MediaBox)
    x0, y0, x1, y1 = [float(v) for v in values]
    return min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)


def to_pixels(rect, media, rotate):
    """The rectangle as (column 0, row 0, column 1, row 1) of the rendered picture."""
    mx0, my0, mx1, my1 = media
    x0, y0, x1, y1 = rect
    if rotate == 0:
        c = ((x0 - mx0), (x1 - mx0)); r = ((my1 - y1), (my1 - y0))
    elif rotate == 90:
        c = ((y0 - my0), (y1 - my0)); r = ((x0 - mx0), (x1 - mx0))
    elif rotate == 180:
        c = ((mx1 - x1), (mx1 - x0)); r = ((y0 - my0), (y1 - my0))
    else:
        c = ((my1 - y1), (my1 - y0)); r = ((mx1 - x1), (mx1 - x0))
    return [int(round(v * SCALE)) for v in (c[0], r[0], c[1], r[1])]


def main():
    if sys.argv[1] == "--render":
        src, page_number, tool, path = sys.argv[2:6]
        with open(path, "wb") as out:
            out.write(render_bytes(src, int(page_number), tool))
        return
    src, dst, page_number, sides, corners, tool = sys.argv[1:7]
    page_number = int(page_number)
    corners = corners == "1"
    pdf = pikepdf.open(src)
    page = pdf.pages[page_number - 1]
    rotate = int(page.obj.get("/Rotate", 0)) % 360
    media = box(page, "/MediaBox")
    trim_box = box(page, "/TrimBox")
    tc0, tr0, tc1, tr1 = to_pixels(trim_box, media, rotate)
    bc0, br0, bc1, br1 = to_pixels(box(page, "/BleedBox"), media, rotate)
    w = trim_box[2] - trim_box[0]
    h = trim_box[3] - trim_box[1]
    overlap = min(0.25, math.sqrt(w * w + h * h) / 1000) * SCALE

    if len(sys.argv) > 7:
        with open(sys.argv[7], "rb") as rendered:
            before = pixels(rendered.read())
    else:
        before = render(src, page_number, tool)
    after = render(dst, page_number, tool)
    assert before.shape == after.shape, (before.shape, after.shape)
    rows, cols = before.shape[:2]

    # Mirror lines in pixel units; the pixel centre c + 0.5 maps to the source pixel it hits.
    lines = {"L": tc0 + overlap / 2, "R": tc1 - overlap / 2,
             "T": tr0 + overlap / 2, "B": tr1 - overlap / 2}

    def mirrored(index, line):
        return numpy.floor(2 * line - (index + 0.5)).astype(int)

    def expected(r0, r1, c0, c1, mirror_cols=None, mirror_rows=None):
        rr = numpy.arange(r0, r1)
        cc = numpy.arange(c0, c1)
        if mirror_rows is not None:
            rr = mirrored(rr, lines[mirror_rows])
        if mirror_cols is not None:
            cc = mirrored(cc, lines[mirror_cols])
        return before[numpy.clip(rr, 0, rows - 1)][:, numpy.clip(cc, 0, cols - 1)]

    def share(r0, r1, c0, c1, want):
        got = after[r0:r1, c0:c1]
        if got.size == 0:
            return 0.0
        # |got - want| of two bytes, taken without leaving bytes.
        off = numpy.any(numpy.maximum(got, want) - numpy.minimum(got, want) > LIMIT, axis=2)
        return float(off.mean())

    white = lambda r0, r1, c0, c1: numpy.full((r1 - r0, c1 - c0, 3), 255, dtype=numpy.uint8)
    results = [("trim", share(tr0, tr1, tc0, tc1, before[tr0:tr1, tc0:tc1]))]
    strips = {"L": ("left", tr0, tr1, bc0, tc0, "cols", 0, bc0),
              "B": ("bottom", tr1, br1, tc0, tc1, "rows", br1, rows),
              "R": ("right", tr0, tr1, tc1, bc1, "cols", bc1, cols),
              "T": ("top", br0, tr0, tc0, tc1, "rows", 0, br0)}
    for letter in "LBRT":
        name, r0, r1, c0, c1, axis, far0, far1 = strips[letter]
        hemmed = letter in sides
        if not hemmed:
            want = before[r0:r1, c0:c1]
        elif axis == "cols":
            want = expected(r0, r1, c0, c1, mirror_cols=letter)
        else:
            want = expected(r0, r1, c0, c1, mirror_rows=letter)
        results.append((name, share(r0, r1, c0, c1, want)))
        if hemmed:
            if axis == "cols":
                results.append(("beyond-" + name, share(r0, r1, far0, far1,
                                                        white(r0, r1, far0, far1))))
            else:
                results.append(("beyond-" + name, share(far0, far1, c0, c1,
                                                        white(far0, far1, c0, c1))))
    corner_boxes = {"LB": ("left-bottom", tr1, br1, bc0, tc0),
                    "BR": ("bottom-right", tr1, br1, tc1, bc1),
                    "RT": ("right-top", br0, tr0, tc1, bc1),
                    "TL": ("top-left", br0, tr0, bc0, tc0)}
    for pair in ("LB", "BR", "RT", "TL"):
        name, r0, r1, c0, c1 = corner_boxes[pair]
        count = sum(1 for letter in pair if letter in sides)
        if count == 0:
            want = before[r0:r1, c0:c1]
        elif count == 2 and corners:
            vertical = pair[0] if pair[0] in "LR" else pair[1]
            horizontal = pair[0] if pair[0] in "BT" else pair[1]
            want = expected(r0, r1, c0, c1, mirror_cols=vertical, mirror_rows=horizontal)
        else:
            want = white(r0, r1, c0, c1)
        results.append((name, share(r0, r1, c0, c1, want)))
    for name, value in results:
        print(name, "%.6f" % value)


main()
