#!/usr/bin/env python3
"""Writes the seed corpus of the InfoCompareList fuzz target into fuzz/corpus/InfoCompareList/.

Each seed is a value, a line feed and a compare string (a comma-separated list)."""
import os

SEEDS = {
    "contains": b"Acme PDFWriter 5\nDistiller, pdfwriter",
    "quoted": b'a,b\n"a,b",c',
    "doubled": b'say "hi"\n"say ""hi""",z',
    "empty": b"\n",
    "trimmed": b"x\n \t a ,\r\nb\x0b ,",
    "pattern": b"Acme 5.1\nacme [0-9.]+",
    "unterminated": b'\n"unterminated, still one',
    "many-commas": b"v\n" + b"," * 2000,
    "utf8": "Caf\u00e9 \u65e5\u672c\n\u00e9, \u65e5".encode(),
    "bad-utf8": b"\xff\xfe\n\xc3,\x80\xed\xa0\x80",
}

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "InfoCompareList")
os.makedirs(here, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
