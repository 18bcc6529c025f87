#!/usr/bin/env python3
"""Writes the seed corpus of the RepairScan fuzz target into fuzz/corpus/RepairScan/.

Each seed is a whole damaged PDF file: no cross-reference, wrong offsets, cut short, object
streams, a hybrid file, a linearized file and a file whose only section is a stream.
"""
import base64
import os
import zlib


def stream(number, entries, data):
    return (b"%d 0 obj\n<<%s/Length %d>>stream\n" % (number, entries, len(data)) + data
            + b"\nendstream\nendobj\n")


def table(offsets, first=0):
    rows = b"".join(b"%010d 00000 n \n" % o for o in offsets)
    return b"xref\n%d %d\n" % (first, len(offsets)) + rows


HEAD = b"%PDF-1.5\n%\xe2\xe3\xcf\xd3\n"
CATALOG = b"1 0 obj\n<</Type/Catalog/Pages 2 0 R>>\nendobj\n"
PAGES = b"2 0 obj\n<</Type/Pages/Kids[]/Count 0>>\nendobj\n"

pairs = b"10 0 11 5 "
objstm = stream(3, b"/Type/ObjStm/N 2/First %d/Filter/FlateDecode" % len(pairs),
                zlib.compress(pairs + b"(ten)(eleven)"))

SEEDS = {
    "no-xref": HEAD + CATALOG + PAGES + b"trailer\n<</Root 1 0 R>>\n%%EOF\n",
    "wrong-offsets": HEAD + CATALOG + PAGES + table([0, 999, 5]) +
    b"trailer\n<</Size 3/Root 1 0 R>>\nstartxref\n77\n%%EOF\n",
    "truncated": HEAD + CATALOG + PAGES + b"4 0 obj\n<</Length 500>>stream\nabc",
    "object-stream": HEAD + CATALOG + PAGES + objstm + b"trailer\n<</Root 1 0 R>>\n",
    "stream-section": HEAD + CATALOG + PAGES +
    stream(5, b"/Type/XRef/Size 6/W[1 2 1]/Root 1 0 R", b"\x01\x00\x0f\x00") +
    b"startxref\n100\n%%EOF",
    "hybrid": HEAD + CATALOG + stream(4, b"/Type/XRef/W[1 1 1]/Size 5", b"\x01\x09\x00") +
    table([0, 10]) + b"trailer\n<</Size 5/XRefStm 60/Root 1 0 R>>\n",
    "linearized": HEAD + b"9 0 obj <</Linearized 1/L 400>> endobj\n" + table([20], 9) +
    b"trailer\n<<>>\n" + CATALOG + table([0]) + b"trailer\n<</Root 1 0 R>>\n",
    "bad-object": HEAD + CATALOG + b"5 0 obj\n]\nendobj\n",
    # One damaged object or trailer is passed over; the scan goes on and takes the best trailer.
    "bad-object-then-good": HEAD + CATALOG + b"5 0 obj\n]] )\nendobj\n" + PAGES +
    b"trailer\n<</Root 1 0 R>>\n",
    "bad-trailer": HEAD + CATALOG + PAGES + b"trailer\n<</Size 3/Root 1 0 R/ID )>>\n%%EOF\n",
    "trailers-missing-root": HEAD + CATALOG + PAGES + b"trailer\n<</Root 1 0 R>>\n" +
    b"trailer\n<</Root 9 0 R>>\n%%EOF\n",
    # Found by fuzzing: an object stream numbered 0 lent its objects compressed entries.
    "object-stream-zero": base64.b64decode(
        "JVBERi0wLjRuAWUvCS4AYmpiago8PC9UeXBlL1BhZ2VzL0tpZHNbXS9Db3VudCAwPj4KZW5kb2JqCjAgMCBvYmoK"
        "PDwvVHlwZS9PYmpTdG0vTiAyL0ZpcnN0IDEwL0ZpbHRlci9GbGF0ZURlY29kZS9MZW5ndGggMjk+PnN0cmVhbQp4"
        "nDM0UDBQMA=="),
    # Found by fuzzing: a stream section whose entry names an object stream the file lacks.
    "stream-section-missing-object-stream": base64.b64decode(
        "JVBERi0gPDwvVHlwZQzi48/TCjEgMCBvYmplbmJkb2oKNSAwIG9iago8PC9UeXBlL1hSZWYvU2l6ZSA2L1dbMSAy"
        "IDFdL1Jvb3QgMSAwIFIvTGVuZ3RoIDQ+PnN0cmVhbQoCAPH/CmVuZHNFT0ZTaXplIDUvTGVuZ3RoADM+PiA8Cg=="),
    # Found by fuzzing: a stream section naming object stream 0, which the reader keeps.
    "stream-section-object-stream-zero": base64.b64decode(
        "JVBERi0gPDwvVHlwZeLjz9MKMSAwIG9iamVuYmRvago1IDAgb2JqCjw8L1R5cGUvWFJlZi9TaXplIDYvV1sxIDIg"
        "MV0vUm9vdCAxIDAgUi9MZW5ndGggND4+c3RyZWFtCgIAAAAAAAAAAAdPRlNpemUgNS9MZW5ndGgAMz4+IDwK"),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "RepairScan")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
