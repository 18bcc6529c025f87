#!/usr/bin/env python3
"""Writes the seed corpora of the JavaScriptRemoval and DestinationPruning fuzz targets into
fuzz/corpus/JavaScriptRemoval/ and fuzz/corpus/DestinationPruning/: small whole PDF files with
JavaScript and other actions in the places the finder and the object walk reach (name tree,
additional actions, outline, open action, annotations, Next chains that loop), and named
destinations in /Dests and in name trees that are well formed, lack /Limits, share or loop
their nodes, or hold wrong types."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PAGES = b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"


def page(extra=b""):
    return b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] " + extra + b">>"


JS = b"<< /S /JavaScript /JS (1) >>"

JAVASCRIPT = {
    "everywhere": [
        b"<< /Type /Catalog /Pages 2 0 R /Names << /JavaScript 6 0 R /Dests 8 0 R >>"
        b" /AA << /WC 4 0 R /WS << /S /Named /N /NextPage >> >> /Outlines 7 0 R"
        b" /OpenAction << /S /GoTo /D [3 0 R /Fit] /Next [5 0 R 4 0 R 5 0 R] >> >>",
        PAGES,
        page(b"/AA << /O 4 0 R /C << /S /URI /URI (x) >> >> /Annots [9 0 R]"),
        JS,
        b"<< /Type /Action /S /Foo /Next 4 0 R >>",
        b"<< /Names [(a) 4 0 R] >>",
        b"<< /Type /Outlines /First 10 0 R /Last 10 0 R >>",
        b"<< /Names [(d) [3 0 R /Fit]] >>",
        b"<< /Type /Annot /Subtype /Link /Rect [0 0 1 1] /A << /S /URI /Next 4 0 R >>"
        b" /BS << /Type /Border /S /S >> >>",
        b"<< /Title (t) /Parent 7 0 R /A 4 0 R /First 11 0 R >>",
        b"<< /Title (u) /Parent 10 0 R /Next 10 0 R /A << /S /Launch >> >>",
    ],
    "next-loop": [
        b"<< /Type /Catalog /Pages 2 0 R /OpenAction 4 0 R /Outlines 6 0 R >>",
        PAGES,
        page(b"/Annots [7 0 R]"),
        b"<< /S /GoTo /Next [5 0 R] >>",
        b"<< /S /URI /Next 4 0 R >>",
        b"<< /First 6 0 R /Next 6 0 R /A 5 0 R >>",
        b"<< /Type /Annot /Subtype /Link /Rect [0 0 1 1] /AA << /E 4 0 R /X 5 0 R >> /A 5 0 R >>",
    ],
}

DESTS = {
    "tree": [
        b"<< /Type /Catalog /Pages 2 0 R /Dests << /One [3 0 R /Fit] /Two [3 0 R /Fit] >>"
        b" /Names << /Dests 4 0 R >> /OpenAction << /S /GoTo /D /One >> >>",
        PAGES,
        page(b"/Annots [<< /Subtype /Link /Rect [0 0 1 1] /Dest (B) >>"
             b" << /Subtype /Link /Rect [0 0 1 1] /A << /S /GoToR /D (E) /F (x) >> >>]"),
        b"<< /Kids [5 0 R] >>",
        b"<< /Limits [(A) (F)] /Kids [6 0 R 7 0 R 8 0 R] >>",
        b"<< /Limits [(A) (C)] /Names [(A) 1 (B) 2 (C) 3] >>",
        b"<< /Names [(D) 1 (E) 2] >>",
        b"<< /Limits [(F) (F)] /Names [(F) 1 (G)] >>",
    ],
    "loops": [
        b"<< /Type /Catalog /Pages 2 0 R /Names << /Dests 4 0 R >> >>",
        PAGES,
        page(b"/Annots [<< /Subtype /Link /Rect [0 0 1 1] /Dest (L) >>]"),
        b"<< /Kids [5 0 R 4 0 R 5 0 R] /Limits [(L) (M)] >>",
        b"<< /Kids [6 0 R 4 0 R] /Limits [(L) (M)] >>",
        b"<< /Names [(L) 1 (M) 2 (L) 3] /Limits [(L)] >>",
    ],
    "wrong-types": [
        b"<< /Type /Catalog /Pages 2 0 R /Dests [1 2] /Names << /Dests << /Kids [1 (x) null"
        b" << /Names 5 >> << /Names [1 2 (a)] /Limits 7 >>] /Limits [(a) (b)] >> >> >>",
        PAGES,
        page(b"/Annots [<< /Dest 5 >> << /A << /S /GoTo /D [3 0 R] >> >>]"),
    ],
}


def deep(depth):
    objects = [b"<< /Type /Catalog /Pages 2 0 R /Names << /Dests 4 0 R >> >>", PAGES, page()]
    for i in range(depth):
        number = 4 + i
        if i + 1 < depth:
            objects.append(b"<< /Limits [(a) (z)] /Kids [%d 0 R] >>" % (number + 1))
        else:
            objects.append(b"<< /Limits [(a) (z)] /Names [(a) 1 (z) 2] >>")
    return objects


for folder, seeds in (("JavaScriptRemoval", JAVASCRIPT), ("DestinationPruning", DESTS)):
    out_dir = os.path.join(HERE, "corpus", folder)
    os.makedirs(out_dir, exist_ok=True)
    for name, objects in seeds.items():
        with open(os.path.join(out_dir, name + ".pdf"), "wb") as out:
            out.write(classic(objects))
with open(os.path.join(HERE, "corpus", "DestinationPruning", "deep-tree.pdf"), "wb") as out:
    out.write(classic(deep(600)))
