#!/usr/bin/env python3
"""Writes the seed corpus of the NativeObjects fuzz target into fuzz/corpus/NativeObjects/.

Input layout: operations, each an op byte (op % 16 selects it), two slot bytes (a, b) and the
op's own bytes: 0 dict, 1 array, 2 bool (flag), 3 name (length, bytes), 4 indirect object
(number, kind), 5 dict put (key), 6 array insert/put/append (how), 7 remove (index or key),
8 write, 9 content hash, 10 compare, 11 cached hash (depth), 12 walk with removals, 13 copy to
memory, 14 remove all, 15 read into a slot (slot, index or key).
"""
import os


def op(code, a, b, *rest):
    return bytes([code, a, b, *rest])


SEEDS = {
    # An indirect dictionary holding a direct array holding a name, written and hashed.
    "nested": op(4, 0, 0, 3, 1) + op(1, 1, 0) + op(3, 2, 0, 3, 0x41, 0x20, 0x23)
    + op(6, 1, 2, 0) + op(5, 0, 1, 1) + op(8, 0, 0) + op(9, 0, 0) + op(13, 0, 0),
    # The same direct value put twice, and a container put into itself.
    "second-parent": op(0, 0, 0) + op(0, 1, 0) + op(2, 2, 0, 1) + op(5, 0, 2, 0)
    + op(5, 1, 2, 0) + op(5, 0, 0, 1) + op(6, 0, 0, 0),
    # References to indirect objects, one of them later replaced, read and compared.
    "references": op(4, 0, 0, 1, 0) + op(4, 1, 0, 2, 1) + op(6, 0, 1, 0) + op(6, 0, 1, 0x10)
    + op(5, 1, 0, 1) + op(10, 0, 1) + op(11, 0, 0, 4) + op(15, 0, 0, 3, 0) + op(4, 0, 0, 2, 1)
    + op(15, 0, 0, 4, 1) + op(13, 1, 0),
    # An array walked while elements are removed, both ways.
    "walk": op(4, 0, 0, 5, 0) + b"".join(op(2, 1, 0, k & 1) + op(6, 0, 1, 0) for k in range(6))
    + op(12, 0, 0) + op(28, 0, 0) + op(14, 0, 0) + op(8, 0, 0),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "NativeObjects")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
