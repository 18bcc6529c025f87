#!/usr/bin/env python3
"""Writes the seed corpus of the SyntaxCheck fuzz target into fuzz/corpus/SyntaxCheck/.

Each seed is one Length byte (0xFF: not a stream) and then a small file whose object starts at
its second byte, preceded by a line feed.
"""
import os

NOT_STREAM = b"\xff"
TAIL = b"\nstartxref\n1\n%%EOF\n"

SEEDS = {
    "clean-dict": NOT_STREAM + b"12 0 obj\r\n<< /A 1 /B [1 0 R (s) <41> /N] >>\r\nendobj\r\n" + TAIL,
    "stream": b"\x04" + b"1 0 obj\n<< /Length 4 >>\nstream\r\nabcd\nendstream\nendobj\n" + TAIL,
    "stream-length-short": b"\x03" + b"1 0 obj\n<< /Length 3 >>\nstream\nabcd\nendstream\nendobj\n",
    "header-spaces": NOT_STREAM + b"1  0\tobj<</K [1 R]>> endobj",
    "hex-and-names": NOT_STREAM + b"1 0 obj\n[<12g> <123> /A#42 (a(b)c\\)) 2147483648 -2147483649]\nendobj\n",
    "nested": NOT_STREAM + b"1 0 obj\n" + b"[" * 120 + b"]" * 120 + b"\nendobj\n",
    "postscript-header": NOT_STREAM + b"%!PS-Adobe-3.0 PDF-1.4\n1 0 obj\n1\nendobj\ntrailer\n<<>>" + TAIL,
    "comments": NOT_STREAM + b"1 0 obj % c\n<< % c\n/A % c\n1 >>\nendobj\n",
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "SyntaxCheck")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
