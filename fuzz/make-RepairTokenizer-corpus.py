#!/usr/bin/env python3
"""Writes the seed corpus of the RepairTokenizer fuzz target into fuzz/corpus/RepairTokenizer/.

Each seed is a whole (small, often damaged) PDF file.
"""
import os

DATA = b"0123456789"

SEEDS = {
    "clean": b"%PDF-1.4\n1 0 obj\n<</Type/Catalog/Pages 2 0 R>>\nendobj\n"
    b"2 0 obj\n<</Length 10>>stream\r\n" + DATA + b"\r\nendstream\r\nendobj\n"
    b"xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n0000000056 00000 n \n"
    b"trailer\n<</Size 3/Root 1 0 R>>\nstartxref\n120\n%%EOF\n",
    "short-length": b"%PDF-1.4\n1 0 obj <</Length 9>>stream\n" + DATA + b"\nendstream endobj",
    "negative-length": b"%PDF-1.4\n1 0 obj <</Length -40>>stream\n" + DATA + b"\nendstream endobj",
    "indirect-length": b"%PDF-1.4\n1 0 obj <</Length 2 0 R>>stream\n" + DATA
    + b"\nendstream endobj 2 0 obj 10 endobj",
    "lone-cr": b"%PDF-1.4\n1 0 obj <</Length 10>>stream\r" + DATA + b"\nendstream endobj",
    "no-endobj": b"%PDF-1.4\n1 0 obj <</A [1 2.5 (x\\)) <41>]>>\n2 0 obj null endobj",
    "junk": b"\x00\xffjunk%PDF-1.7\ngarbage12 0 obj /xref 1.5 0 obj trailer <</Prev 5>>",
    "nested": b"%PDF-1.4\n1 0 obj " + b"[" * 120 + b"]" * 120 + b" endobj",
    "names": b"%PDF-1.4\n1 0 obj <</Type/Obj#53tm/N 2/First 8>>stream\n1 0 2 2 3 4\nendstream",
    "xref-stream": b"%PDF-1.5\n7 0 obj <</Type/XRef/Prev 1234/Length 0>>stream\n\nendstream\n"
    b"endobj\nstartxref\n9\n%%EOF",
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "RepairTokenizer")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
