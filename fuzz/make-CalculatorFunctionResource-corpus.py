#!/usr/bin/env python3
"""Writes the seed corpus of the CalculatorFunctionResource fuzz target: byte 0 picks the input
and output counts, byte 1 the input values, the rest is the program text."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import corpus_folder  # noqa: E402

SEEDS = {
    "double": b"\x05\x00{ 2 mul }",
    "step": b"\x05\x01{ dup 0.5 gt { pop 1 } { pop 0 } ifelse }",
    "cmyk": b"\x0d\x00{ 1 exch sub dup 0.5 mul exch 0.25 mul 0 exch 0 }",
    "operators": b"\x06\x24{ 2 copy add 3 1 roll mul exch 45 sin atan 1 index bitshift cvr "
                 b"round truncate 5 mod 2 idiv abs neg 3 exp sqrt ln log floor ceiling cvi "
                 b"1 eq { 1 } { 0 } ifelse }",
    "wrap": b"\x05\x00{ pop 2147483647 1 add -2147483648 -1 idiv 1.0e12 cvi }",
    "nesting": b"\x05\x00{" + b" true {" * 101 + b" 1" + b" } if" * 101 + b" }",
    "doubling": b"\x05\x00{ 1 " + b" ".join(b"%d copy" % (1 << k) for k in range(21)) + b" }",
    "comment": b"\x05\x00{ pop 1%comment\r\n2 add }",
    "broken": b"\x05\x00{ 1 2 frobnicate",
}

if __name__ == "__main__":
    folder = corpus_folder("CalculatorFunctionResource")
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name + ".bin"), "wb") as f:
            f.write(data)
