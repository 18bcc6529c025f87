#!/usr/bin/env python3
"""Writes the fixtures of the fit-to-rows-and-columns fix into a folder (argument 1) with pikepdf,
a writer other than ours: fit.pdf and, for two grids, the page as the fix must leave it.

fit.pdf, each page marked by two filled rectangles at opposite corners:
 1. 325 x 210 with a crop box 0 0 325 210 and a trim box 10 10 315 200;
 2. 320.2 x 210;  3. 320.3 x 210;  4. 99.8 x 210;  5. 99.5 x 210;  6. 90 x 210;
 7. 210 x 325 turned by 90 (shown 325 wide);
 8. 162.5 x 105 with /UserUnit 2 (325 x 210 points).

fit_columns_expected.pdf, columns 100 wide with a spacing of 10 (a quarter point of tolerance):
325 - 100 = 225 leaves 5 over 110, so 320; 320.2 keeps its width (0.2 is within the tolerance),
320.3 becomes 320; 99.8 stays (within a quarter point below one column), 99.5 and 90 become 100;
the turned page fits its page-space height, its displayed width, to 320; the page of user unit 2
becomes 160 units (320 points) wide. Every box loses (or gains) the change at its right edge.

fit_rows_expected.pdf, rows 50 high without spacing: every height of 210 points becomes 200 (a
remainder of 10); the turned page fits its page-space width, its displayed height, 210 to 200;
the page of user unit 2 becomes 100 units high.

The contents of each changed page are scaled by the smaller ratio of new to old width and
height and centred in the new media box: pikepdf wraps them in that cm.

Usage: make_fit_rows_cols_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

PAGES = [(325, 210, {"CropBox": [0, 0, 325, 210], "TrimBox": [10, 10, 315, 200]}),
         (320.2, 210, {}), (320.3, 210, {}), (99.8, 210, {}), (99.5, 210, {}), (90, 210, {}),
         (210, 325, {"Rotate": 90}), (162.5, 105, {"UserUnit": 2})]
# New page-space width and height per page.
COLUMNS = [(320, 210), None, (320, 210), None, (100, 210), (100, 210), (210, 320), (160, 105)]
ROWS = [(325, 200), (320.2, 200), (320.3, 200), (99.8, 200), (99.5, 200), (90, 200),
        (200, 325), (162.5, 100)]


def content(w, h):
    return ("0 0 1 rg 2 2 %g %g re f 1 0 0 rg %g %g %g %g re f\n"
            % (w / 4, h / 4, w - 2 - w / 4, h - 2 - h / 4, w / 4, h / 4))


def write(name, sizes):
    pdf = pikepdf.new()
    for (w, h, entries), new in zip(PAGES, sizes or [None] * len(PAGES)):
        body = content(w, h)
        boxes = {"MediaBox": [0, 0, w, h]}
        for key in ("CropBox", "TrimBox"):
            if key in entries:
                boxes[key] = list(entries[key])
        if new is not None:
            nw, nh = new
            dx, dy = nw - w, nh - h
            for box in boxes.values():
                box[2] = max(box[0], box[2] + dx)
                box[3] = max(box[1], box[3] + dy)
            s = min(nw / w, nh / h)
            body = "q %r 0 0 %r %r %r cm\n%sQ\n" % (s, s, (nw - s * w) / 2, (nh - s * h) / 2, body)
        page = Dictionary(Type=Name.Page, Resources=Dictionary(),
                          Contents=pdf.make_stream(body.encode()))
        for key, value in boxes.items():
            page[Name("/" + key)] = Array(value)
        for key in ("Rotate", "UserUnit"):
            if key in entries:
                page[Name("/" + key)] = entries[key]
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write("fit.pdf", None)
write("fit_columns_expected.pdf", COLUMNS)
write("fit_rows_expected.pdf", ROWS)
