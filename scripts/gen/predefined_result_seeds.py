#!/usr/bin/python3
"""Writes drag payloads of predefined results into a folder, packed with Python's struct module
after Qt's data-stream format (big-endian): a 32-bit count, then per entry a variant (32-bit
type id, a null-flag byte, the data) and a string (32-bit byte count, UTF-16BE units; 0xFFFFFFFF
for a null string). The first byte of every seed chooses the drop row for the fuzz target.

    /usr/bin/python3 scripts/gen/predefined_result_seeds.py fuzz/corpus/PredefinedResultsDrop
"""
import os
import struct
import sys


def qstring(text):
    if text is None:
        return struct.pack(">I", 0xFFFFFFFF)
    units = text.encode("utf-16-be")
    return struct.pack(">I", len(units)) + units


def variant(kind, value):
    if kind == "invalid":
        return struct.pack(">IB", 0, 1)
    if kind == "bool":
        return struct.pack(">IBB", 1, 0, 1 if value else 0)
    if kind == "int":
        return struct.pack(">IBi", 2, 0, value)
    if kind == "longlong":
        return struct.pack(">IBq", 4, 0, value)
    if kind == "double":
        return struct.pack(">IBd", 6, 0, value)
    if kind == "string":
        return struct.pack(">IB", 10, 0) + qstring(value)
    raise ValueError(kind)


def payload(entries, count=None):
    body = b"".join(variant(kind, value) + qstring(label) for kind, value, label in entries)
    return struct.pack(">i", len(entries) if count is None else count) + body


SEEDS = {
    "numbers": payload([("double", 12.0, "twelve"), ("invalid", None, ""), ("int", 3, "three")]),
    "kinds": payload([("longlong", 3000000000, None), ("bool", True, "on"),
                      ("string", "A4", "")]),
    "empty": payload([]),
    "short": payload([("double", 1.0, "one")], count=2),
    "foreign": struct.pack(">i", 1) + struct.pack(">IB", 67, 0) + b"\x01\x00\xff" * 4,
    "huge-string": struct.pack(">iIB", 1, 10, 0) + struct.pack(">I", 0x7FFFFFF0),
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for row, (name, data) in enumerate(sorted(SEEDS.items())):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(bytes([row % 4]) + data)


if __name__ == "__main__":
    main()
