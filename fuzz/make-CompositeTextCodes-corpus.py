#!/usr/bin/env python3
"""Writes the seed corpus of the CompositeTextCodes fuzz target.

A seed is the CMap choice (one- to four-byte, mixed and vertical code spaces), the number of
shown strings, then code bytes: valid codes of every length, bytes outside every code space and
strings that end inside a code.
"""
import os
import sys

SEEDS = {
    "one-byte": bytes([0, 2]) + b"Hello, world",
    "two-byte": bytes([1, 3]) + bytes(range(0, 40)),
    "mixed": bytes([2, 4]) + b"\x41\x80\x01\x42\x80\xff\x7f\x80",
    "three-byte": bytes([3, 2]) + bytes([0, 0, 1, 0, 0, 2, 0, 0]),
    "four-byte": bytes([4, 3]) + b"\x10\x80\x00\x00\x01\x40\x80\x00\x00",
    "vertical": bytes([5, 5]) + b"\x80\x00\x80\x01\x20\x80\x02\xf0\x80",
    "invalid-only": bytes([2, 2]) + bytes([0x90] * 9),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "corpus", "CompositeTextCodes")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
