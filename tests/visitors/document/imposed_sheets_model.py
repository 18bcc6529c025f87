#!/usr/bin/env python3
"""Builds with pikepdf what an imposition of SOURCE should look like: one sheet page per side,
each source page placed as a form XObject of its own (Page.as_form_xobject), its trim box
against the gutter and centred in height, its /BBox reaching out to the bleed box away from the
spine and at most REACH points beyond the trim box toward it.

SIDES lists the sheet sides as "left,right" page numbers separated by ";" (0 for a blank half).
The sheet is twice the largest media width plus the gutter wide and as high as the highest
media box.

Usage: imposed_sheets_model.py SOURCE OUT GUTTER REACH SIDES
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

SOURCE, OUT = sys.argv[1], sys.argv[2]
GUTTER, REACH = float(sys.argv[3]), float(sys.argv[4])
SIDES = [[int(n) for n in side.split(",")] for side in sys.argv[5].split(";")]

src = pikepdf.open(SOURCE)
out = pikepdf.new()


def box(page, key):
    value = page.obj.get(key)
    if value is None:
        value = page.obj.MediaBox
    return [float(v) for v in value]


numbers = [n for side in SIDES for n in side if n > 0]
width = max(box(src.pages[n - 1], "/MediaBox")[2] - box(src.pages[n - 1], "/MediaBox")[0]
            for n in numbers)
height = max(box(src.pages[n - 1], "/MediaBox")[3] - box(src.pages[n - 1], "/MediaBox")[1]
             for n in numbers)
sheet = [0, 0, 2 * width + GUTTER, height]
middle = sheet[2] / 2
g = GUTTER / 2

for left, right in SIDES:
    content = b""
    xobjects = Dictionary()
    for number, on_right in ((right, True), (left, False)):
        if number <= 0:
            continue
        page = src.pages[number - 1]
        t = box(page, "/TrimBox")
        s = box(page, "/BleedBox")
        form = out.copy_foreign(page.as_form_xobject())
        if on_right:
            clip = [t[0] - min(t[0] - s[0], REACH), s[1], s[2], s[3]]
            dx = middle + g - t[0]
        else:
            clip = [s[0], s[1], t[2] + min(s[2] - t[2], REACH), s[3]]
            dx = middle - g - t[2]
        dy = sheet[3] / 2 - (t[1] + t[3]) / 2
        form.BBox = Array(clip)
        name = "/P%d" % number
        xobjects[name] = form
        content += b"q 1 0 0 1 %.4f %.4f cm %s Do Q\n" % (dx, dy, name.encode())
    out.pages.append(pikepdf.Page(Dictionary(
        Type=Name.Page, MediaBox=Array(sheet), Resources=Dictionary(XObject=xobjects),
        Contents=out.make_stream(content))))
out.save(OUT)
