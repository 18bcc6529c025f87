#!/usr/bin/env python3
"""Writes the seed corpus of the HemsOrPocketsDocuments fuzz target into
fuzz/corpus/HemsOrPocketsDocuments/.

Each seed is a small whole PDF file whose page boxes the hems are measured from: a bleed box
beyond the trim box, a turned page, a form with a knockout group and a nested form, a trim box
beyond the media box, an inverted, an empty and a huge trim box, boxes of the wrong kind, an
empty clipping group and a page without contents.
"""
from pdfseed import classic, plain_stream as stream, write_seeds

ART = stream(b"0.2 g 0 0 200 200 re f q 10 10 50 50 re W n 1 0 0 rg 0 0 100 100 re f Q "
             b"/Fm0 Do")


def page(boxes, extra=b""):
    return (b"<< /Type /Page /Parent 2 0 R " + boxes +
            b" /Contents 4 0 R /Resources << /XObject << /Fm0 5 0 R >> >> " + extra + b">>")


def seed(boxes, extra=b"", art=ART):
    return classic([
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        page(boxes, extra),
        art,
        stream(b"0 0 1 rg 0 0 20 20 re f /Fm1 Do",
               b"/Type /XObject /Subtype /Form /BBox [0 0 20 20] "
               b"/Group << /S /Transparency /K true >> "
               b"/Resources << /XObject << /Fm1 6 0 R >> >> "),
        stream(b"q 0 0 m W n Q 1 g 0 0 5 5 re f",
               b"/Type /XObject /Subtype /Form /BBox [0 0 5 5] /Matrix [0 1 -1 0 5 0] "
               b"/Group << /S /Transparency /K true /I true >> "),
    ])


SEEDS = {
    "bleed": seed(b"/MediaBox [0 0 220 220] /TrimBox [10 10 210 210] /BleedBox [1 1 219 219]"),
    "turned": seed(b"/MediaBox [0 0 220 300] /TrimBox [10 10 210 290] /BleedBox [1 1 219 299]",
                   b"/Rotate 270 /UserUnit 2 "),
    "trim-beyond-media": seed(b"/MediaBox [0 0 100 100] /TrimBox [-50 -50 150 150] "
                              b"/BleedBox [-60 -60 160 160]"),
    "inverted-trim": seed(b"/MediaBox [0 0 220 220] /TrimBox [210 210 10 10] "
                          b"/BleedBox [219 1 1 219]"),
    "empty-trim": seed(b"/MediaBox [0 0 220 220] /TrimBox [50 50 50 50] "
                       b"/BleedBox [0 0 220 220]"),
    "huge": seed(b"/MediaBox [-1e38 -1e38 1e38 1e38] /TrimBox [-1e37 -1e37 1e37 1e37] "
                 b"/BleedBox [-1e38 -1e38 1e38 1e38]"),
    "wrong-kinds": seed(b"/MediaBox [0 0 220 220] /TrimBox (x) /BleedBox [1 1 /a 219]"),
    "no-contents": classic([
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 220 220] /TrimBox [10 10 210 210] "
        b"/BleedBox [1 1 219 219] >>",
    ]),
}

write_seeds("HemsOrPocketsDocuments", SEEDS)
