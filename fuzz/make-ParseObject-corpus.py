#!/usr/bin/env python3
"""Writes the seed corpus of the ParseObject fuzz target into fuzz/corpus/ParseObject/.

Each seed is the text of one PDF object, as the object parser meets it at an object's offset.
"""
import os

SEEDS = {
    "page-dict": b"12 0 obj << /Type /Page /Kids [ 1 0 R 2 0 R ] >> endobj",
    "null-object": b"5 0 obj null endobj",
    "stream-crlf": b"3 0 obj << /Length 5 /Filter /FlateDecode >> stream\r\nHELLO\r\nendstream endobj",
    "stream-cr": b"<< /Length 3 >> stream\rABC",
    "stream-spaces": b"<< /Length 4 >>stream   \nDATA",
    "literal-strings": b"[(a(b)c) (a\\\r\nb) (\\101\\7\\q) (x\r\ny) (\\(\\)\\\\)]",
    "hex-strings": b"[<48 65 6C6C 6F> <ABC> <>]",
    "names": b"<< /A#20B 1 /A#2 2 /Empty / /X#00 3 >>",
    "numbers": b"[-.5 +3. 7. 42 -17 9223372036854775807 0.000001]",
    "duplicate-keys": b"<< /A 1 /A 2 /B 1 /B null >>",
    "comments": b"% comment\r\n[1 %inner\r 2]",
    "keywords": b"[true false null]",
    "nested": b"<</A<</B[[[/C]]]>>>>",
    "reference-no-space": b"[1 0R]",
    "hex-error": b"<4G>",
    # Found by fuzzing: digits beyond 64 bits must read back as the double they were written
    # from.
    "long-integer-as-real": b"[-.2 +3/. 7. 4\x001-1180303372036854703033720368540803033720368547"
                            b"03033720368]",
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ParseObject")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
