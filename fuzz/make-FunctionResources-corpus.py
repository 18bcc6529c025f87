#!/usr/bin/env python3
"""Writes the seed corpus of the FunctionResources fuzz target.

Each seed is a small PDF file whose objects are functions of every type (sampled streams of
several sample sizes, exponential, stitching and calculator functions, the names Identity and
Default) and halftones of the types 1, 5 and 6, with the damaged forms the model must refuse:
stitching functions that hold themselves, huge Size tables, odd bit counts, deep programs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream, stream, write_seeds  # noqa: E402

CATALOG = b"<< /Type /Catalog >>"

SEEDS = {
    "sampled": classic([
        CATALOG,
        stream(bytes(range(0, 250, 50)), b"/FunctionType 0 /Domain [0 1] /Range [0 1] "
               b"/Size 5 /BitsPerSample 8 "),
        stream(b"\x00\xff\xf8\x00\x3e\x80\xff\xf0\x00", b"/FunctionType 0 /Domain [0 1] "
               b"/Range [0 1 0 10] /Size [3] /BitsPerSample 12 /Decode [0 1 10 0] "),
        plain_stream(b"\x00\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0\xb0",
                     b"/FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Size [2 2] "
                     b"/BitsPerSample 8 /Order 3 /Encode [1 0 0 1] "),
        plain_stream(b"\xff\xff\xff\xff\x00\x00\x00\x00", b"/FunctionType 0 /Domain [0 1] "
                     b"/Range [0 2] /Size [2] /BitsPerSample 32 "),
        plain_stream(b"\x01", b"/FunctionType 0 /Domain [0 1 0 1] /Range [0 1] "
                     b"/Size [100000 100000] /BitsPerSample 8 "),
        plain_stream(b"\x01", b"/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] "
                     b"/BitsPerSample 7 /Order 3 "),
    ]),
    "exponential-stitching": classic([
        CATALOG,
        b"<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >>",
        b"<< /FunctionType 2 /Domain [-1 1] /N 2 >>",
        b"<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] "
        b"/Functions [2 0 R 3 0 R] >>",
        b"<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1] /Functions [5 0 R] >>",
        b"<< /FunctionType 3 /Domain [0 1] /Bounds [0.2 0.4] /Encode [0 1] "
        b"/Functions [4 0 R /Identity] /Range [0 1] >>",
        b"/Identity",
        b"/Default",
        b"<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1] /Functions [/Default] >>",
    ]),
    "calculator": classic([
        CATALOG,
        stream(b"{ dup 0.5 gt { pop 1 } { pop 0 } ifelse }",
               b"/FunctionType 4 /Domain [0 1] /Range [0 1] "),
        plain_stream(b"{ 1 exch sub dup 0.5 mul exch 0.25 mul 0 exch 0 }",
                     b"/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] "),
        plain_stream(b"{ 2147483647 add -2147483648 -1 idiv 3 1 roll 2 copy }",
                     b"/FunctionType 4 /Domain [0 1] /Range [0 1] "),
        plain_stream(b"{" + b" true {" * 120 + b" 1" + b" } if" * 120 + b" }",
                     b"/FunctionType 4 /Domain [0 1] /Range [0 1] "),
    ]),
    "halftones": classic([
        CATALOG,
        b"<< /Type /Halftone /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round >>",
        b"<< /Type /Halftone /HalftoneType 5 /HalftoneName (Press) /Cyan 2 0 R "
        b"/Default 2 0 R /Black 3 0 R >>",
        plain_stream(bytes(range(16)), b"/Type /Halftone /HalftoneType 6 /Width 4 /Height 4 "
                     b"/TransferFunction 5 0 R "),
        b"<< /FunctionType 2 /Domain [0 1] /N 2 >>",
        b"<< /HalftoneType 5 /Default 6 0 R >>",
        b"<< /HalftoneType 1 /TransferFunction /Foo >>",
    ]),
}

if __name__ == "__main__":
    write_seeds("FunctionResources", SEEDS)
