#!/usr/bin/env python3
"""Writes the seed corpus of the SaveRoundTrip fuzz target into fuzz/corpus/SaveRoundTrip/.

Each seed is a small whole PDF file with what a save has to carry over: shared and equal objects
(merging), enough small objects for several object streams, a metadata stream, an Info
dictionary, indirect stream lengths, references to missing objects, object and cross-reference
streams, an update section, and some damage. The target picks the save's options from the
input's length, so each seed is also written padded to the four lengths modulo 4.
Files named found-* beside them are inputs that fuzzing found reading differently once saved,
kept as they are.
"""
import os

from pdfseed import classic, corpus_folder, stream, xref_stream_file


def object_stream(pairs):
    offsets, body, at = [], b"", 0
    for num, text in pairs:
        offsets.append(b"%d %d" % (num, at))
        body += text + b" "
        at += len(text) + 1
    head = b" ".join(offsets)
    return stream(head + b" " + body, b"/Type /ObjStm /N %d /First %d " % (len(pairs), len(head) + 1))


CATALOG = b"<< /Type /Catalog /Pages 2 0 R >>"
PAGES = b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"
PAGE = b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>"
CONTENT = stream(b"BT /F1 12 Tf 72 712 Td (Hello) Tj ET")


def many_objects(count):
    """A catalog whose array reaches count small objects, some of them equal."""
    refs = b" ".join(b"%d 0 R" % (n + 5) for n in range(count))
    catalog = b"<< /Type /Catalog /Pages 2 0 R /Many [" + refs + b"] >>"
    small = [b"<< /N %d >>" % (n % 7) for n in range(count)]
    return classic([catalog, PAGES, PAGE, CONTENT] + small)


SEEDS = {
    "classic": classic([CATALOG, PAGES, PAGE, CONTENT]),
    "info-metadata": classic(
        [b"<< /Type /Catalog /Pages 2 0 R /Metadata 6 0 R >>", PAGES, PAGE, CONTENT,
         b"<< /Title (T\\351st) /Producer <FEFF0041> >>",
         stream(b"<x:xmpmeta/>", b"/Type /Metadata /Subtype /XML ", compress=False)],
        b"/Info 5 0 R /ID [<0011> <2233>] "),
    "equal-objects": classic(
        [b"<< /Type /Catalog /Pages 2 0 R /A 5 0 R /B 6 0 R /C [7 0 R 8 0 R] >>", PAGES, PAGE,
         CONTENT, b"<< /Font /F1 /Size 12 >>", b"<< /Font /F1 /Size 12 >>",
         stream(b"same data"), stream(b"same data")]),
    "many-objects": many_objects(230),
    "length-indirect": classic([CATALOG, PAGES, PAGE,
                                b"<< /Length 5 0 R >>\nstream\nBT ET\nendstream", b"5"]),
    "missing-reference": classic(
        [b"<< /Type /Catalog /Pages 2 0 R /Gone 99 0 R /Free 5 0 R >>", PAGES, PAGE, CONTENT]),
    "unknown-filter": classic(
        [CATALOG, PAGES, PAGE, b"<< /Length 4 /Filter /NoSuchFilter >>\nstream\nabcd\nendstream"]),
    "strings-and-names": classic(
        [b"<< /Type /Catalog /Pages 2 0 R /S (a\\(b\\)c\\\\\r\n) /H <00FF7F80> "
         b"/N#20ame /#E9 /R 1.25e0 /I -0 /Neg -3.5 >>", PAGES, PAGE, CONTENT]),
    "xref-stream": xref_stream_file([CATALOG, PAGES, PAGE, CONTENT]),
    "object-stream": xref_stream_file(
        [CATALOG, b"null", b"null", CONTENT, object_stream([(2, PAGES), (3, PAGE)])],
        in_stream=(5, [2, 3])),
    "reference-cycle": classic([CATALOG, PAGES, PAGE, CONTENT, b"<< /Next 6 0 R >>",
                                b"<< /Next 5 0 R >>"], b"/Info 5 0 R "),
    "deep-nesting": classic([b"<< /Type /Catalog /Pages 2 0 R /D 5 0 R >>", PAGES, PAGE,
                             CONTENT, b"[" * 300 + b"]" * 300]),
    "wrong-offsets": classic([CATALOG, PAGES, PAGE, CONTENT], offset_shift=7),
    "truncated": classic([CATALOG, PAGES, PAGE, CONTENT])[:200],
    "incremental": classic([CATALOG, PAGES, PAGE, CONTENT]) +
    b"4 0 obj\n" + stream(b"BT ET") + b"\nendobj\nxref\n4 1\n0000000000 00000 n \n"
    b"trailer\n<< /Size 5 /Root 1 0 R /Prev 9999 >>\nstartxref\n0\n%%EOF\n",
}

folder = corpus_folder("SaveRoundTrip")
for name, data in SEEDS.items():
    for pad in range(4):
        padded = data + b"\n" * ((pad - len(data)) % 4)
        with open(os.path.join(folder, "%s-%d.pdf" % (name, pad)), "wb") as f:
            f.write(padded)
