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
    # Found by fuzzing: the file ends before the stated Length; the Length written must be that
    # of the data written.
    "stream-cut-short": b"<< /Length 4 >> stream\rABC",
    # Found by fuzzing: "N G obj" inside an array made a container hold an indirect object,
    # which was then written with its frame inside the array.
    "indirect-object-in-array": b"[-.5 +3. 7. 12 0 obj3. 7. 12  0 0 \x00\x00\x00] R >0 7> endobj02]",
    # Found by fuzzing: small reals are written truncated to six digits, so their text drifts
    # from one writing to the next.
    "small-reals": b"[05 .180300-.05 .00.00042.0000042.000425 .00.00042.0000042.00042042042 0 0]",
    # Objects that break the grammar and are recovered: a bare word in a font dictionary, text
    # after "stream" on its line, a reference with a second generation.
    "bare-word-in-dict": b"4 0 obj << /Type /Font /BaseFont /A+Arial,Unicode MS /FirstChar 32 >> endobj",
    "stream-text-on-line": b"4 0 obj << /Length 11 >> stream junk\nhello\nendstream endobj",
    "stream-glued": b"<< /Length 5 >> streamhello\nendstream",
    "reference-twice": b"<< /Annots [1 0 R 0 R 2 0 R] /P 3 0 R 0 R >>",
    "too-many-errors": b"<< /A 1" + b" x" * 40 + b" >>",
    # Found by fuzzing: NUL is white space and also the generated scanner's end-of-buffer mark;
    # each NUL inside a token made it scan the token again (quadratic on runs of NUL).
    "nul-run-in-string": b"(" + b"\0" * 65536,
    "nul-run-in-dict": b"1 0 obj << /Type /Catalog" + b"\0" * 65536 + b"/Pages 2 0 R >> endobj",
    "nul-in-reference": b"[1\0\0 0\0R 5\0 0 obj]",
    # Reals at the edges of the exact division by a power of ten (2^53 as the digits' value, 22
    # digits after the point) and past them, which must read as the general conversion reads them.
    "reals-at-exact-edges": b"[0.9007199254740993 900719925474099.3 1.7976931348623157 "
                            b"0.0000000000000000000001 0.00000000000000000000001 "
                            b"-0009007199254740993. +.0000009007199254740992 123456789.0123456]",
    # More keys open at once than the scanner keeps buffers for, with escaped names and strings
    # as values and a string past what a kept buffer holds.
    "keys-open-at-once": b"<< /K " * 12 + b"/N#20M (a\(b\)c) <414> (" + b"s" * 1500 + b")"
                         + b" >>" * 12,
    # Reals past the doubles' range at both ends: beyond the largest and nearer zero than the least.
    "reals-past-the-range": b"[0." + b"0" * 400 + b"1 -." + b"0" * 400 + b"7 " + b"9" * 400
                            + b". -1" + b"0" * 400 + b".5]",
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ParseObject")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
