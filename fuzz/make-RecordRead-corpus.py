#!/usr/bin/env python3
"""Writes the seed corpus of the RecordRead fuzz target into fuzz/corpus/RecordRead/: small PDF
files whose catalog lists stored records under /ReportRecords.
"""
import os

from pdfseed import classic

PAGES = b"<< /Type /Pages /Kids [] /Count 0 >>"
CONFIG = (b"<< /Type /Configuration /Context << /Type /Context /StringID 5209952 >> "
          b"/Constants << /Limit 12 >> /WarningLevel /Caution /ConfigID 7 /AllowSignOff false >>")


def any_id(n):
    return b"<< /Type /AnyObjectID /Index %d >>" % n


def catalog(refs):
    return b"<< /Type /Catalog /Pages 2 0 R /ReportRecords [" + refs + b"] >>"


def record(extra):
    return b"<< /Configuration 3 0 R " + extra + b" >>"


LOGGED = (b"/LoggedVariables << /Instances [<< /Value 1 /IDs [" + any_id(1) + any_id(2) +
          any_id(1) + b"] >>] /Size [<< /Value 72 /IDs [" + any_id(1) + b"] >> << /IDs [" +
          any_id(2) + b"] >>] >>")

SEEDS = {
    "findings-and-marks.pdf": [
        catalog(b"4 0 R 5 0 R"), PAGES, CONFIG,
        record(b"/FirstObjectBBox [30 40 10 20] " + LOGGED +
               b" /UnLoggedIDs [" + any_id(2) + any_id(9) + b"]"),
        record(b"/ReLoggedIDs [" + any_id(4) + b" 12 /Name]"),
    ],
    "id-kinds.pdf": [
        catalog(b"4 0 R"), PAGES, CONFIG,
        record(b"/LoggedVariables << /Instances [<< /Value (x) /IDs [3 -1 null "
               b"<< /Type /PageID /PageIndex 2 >> << /Type /AreaID /Rects [[0 0 10 10]] >> "
               b"<< /Type /UniqueObjectID /Serial 5 /ID << /Type /UniqueObjectID /Serial 6 >> >> "
               b"<< /Type /Nothing >>] >>] >>"),
    ],
    "damaged.pdf": [
        catalog(b"4 0 R 5 0 R 6 0 R 7 0 R"), PAGES, CONFIG,
        b"<< /Configuration /None >>",
        record(b"/LoggedVariables << /Instances [<< /Value 1 >>] >>"),
        record(b"/LoggedVariables << /Instances 5 /Size [1 2 (x)] >> /UnLoggedIDs 3 "
               b"/FirstObjectBBox [1 2]"),
        record(b"/LoggedVariables [1 2]"),
    ],
    "shared-values.pdf": [
        catalog(b"4 0 R 4 0 R"), PAGES, CONFIG,
        record(b"/LoggedVariables << /Instances [<< /Value 5 0 R /IDs [1 2 3] >> "
               b"<< /Value 5 0 R /IDs [4] >>] >>"),
        b"<< /Type /Table /Values [6 0 R 6 0 R 6 0 R 6 0 R] >>",
        b"<< /Type /Table /Values [1 2 3 4 5 6 7 8] >>",
    ],
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "RecordRead")
os.makedirs(folder, exist_ok=True)
for name, objects in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(classic(objects))
