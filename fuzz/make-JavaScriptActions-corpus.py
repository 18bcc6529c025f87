#!/usr/bin/env python3
"""Writes the seed corpus of the JavaScriptActions fuzz target into
fuzz/corpus/JavaScriptActions/: small whole PDF files with JavaScript in the catalog's name tree,
additional actions, outline and open action, in page and annotation additional actions and
actions, in "Next" arrays and dictionaries, and hostile forms: outlines and "Next" chains that
loop, a 1000-deep outline, wrong types in every place the finder looks."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "JavaScriptActions")
PAGES = b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"


def page(extra=b""):
    return b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] " + extra + b">>"


JS = b"<< /S /JavaScript /JS (app.alert\\(1\\)) >>"

SEEDS = {
    "everywhere": [
        b"<< /Type /Catalog /Pages 2 0 R /Names << /JavaScript 6 0 R >> /AA << /WC 4 0 R >>"
        b" /Outlines 7 0 R /OpenAction << /S /GoTo /D [3 0 R /Fit] /Next [5 0 R 4 0 R] >> >>",
        PAGES,
        page(b"/AA << /O 4 0 R /C << /S /URI /URI (x) >> >> /Annots [9 0 R]"),
        JS,
        b"<< /S /GoTo /D [3 0 R /Fit] >>",
        b"<< /Names [(a) 4 0 R] >>",
        b"<< /Type /Outlines /First 8 0 R /Last 8 0 R >>",
        b"<< /Title (a) /Parent 7 0 R /A << /S /GoTo /Next 4 0 R >> /Dest [3 0 R /Fit] >>",
        b"<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /AA << /E 4 0 R >> /A 4 0 R >>",
    ],
    "loops": [
        b"<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R /OpenAction 6 0 R >>",
        PAGES,
        page(b"/Annots [7 0 R 7 0 R]"),
        b"<< /First 5 0 R >>",
        b"<< /Title (a) /Next 5 0 R /First 4 0 R /A 6 0 R >>",
        b"<< /S /GoTo /Next [6 0 R 6 0 R] >>",
        b"<< /Type /Annot /Subtype /Link /Rect [0 0 1 1] /AA 7 0 R /A << /Next 6 0 R >> >>",
    ],
    "wrong-types": [
        b"<< /Type /Catalog /Pages 2 0 R /Names [1 2] /AA (x) /Outlines 5 /OpenAction [3 0 R]"
        b" /Extra << /Names << /JavaScript [1] >> >> >>",
        PAGES,
        page(b"/AA [4 0 R] /Annots [4 0 R null 12]"),
        b"<< /Type /Annot /Subtype /Widget /Rect [0 0 1 1] /AA << /K 7 /F null >>"
        b" /A << /S (JavaScript) /Next /JavaScript >> >>",
    ],
}


def deep(depth):
    objects = [b"<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >>", PAGES, page()]
    first = 4
    for i in range(depth):
        number = first + i
        child = b"/First %d 0 R " % (number + 1) if i + 1 < depth else b"/A << /S /JavaScript >> "
        objects.append(b"<< /Title (i) " + child + b">>")
    return objects


os.makedirs(OUT, exist_ok=True)
for name, objects in SEEDS.items():
    with open(os.path.join(OUT, name + ".pdf"), "wb") as out:
        out.write(classic(objects))
with open(os.path.join(OUT, "deep-outline.pdf"), "wb") as out:
    out.write(classic(deep(1000)))
