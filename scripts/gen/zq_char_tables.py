#!/usr/bin/python3
"""Generates the server-stack foundation's character classes and one-unit case mappings.

Five blocks of 256 code units carry classes (U+0000, U+0100, U+0300, U+0400, U+2400); every
other unit has class 0 and maps to itself. Letters are classed by their general category in
Debian's unicode-data (/usr/share/unicode/UnicodeData.txt): Lu and Lt upper, Ll lower, with the
foundation's own exceptions below; the case mappings are the simple mappings of the same file,
again with the foundation's exceptions.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gentables as g  # noqa: E402

SOURCE = "/usr/share/unicode/UnicodeData.txt"
BLOCKS = [0x00, 0x01, 0x03, 0x04, 0x24]
UPPER, LOWER, PUNCT, SPACE, DIGIT = 1, 2, 4, 8, 64


def read_data():
    rows = {}
    with open(SOURCE, encoding="ascii") as data:
        for line in data:
            fields = line.rstrip("\n").split(";")
            code = int(fields[0], 16)
            if code > 0xFFFF:
                break
            upper = int(fields[12], 16) if fields[12] else None
            lower = int(fields[13], 16) if fields[13] else None
            rows[code] = (fields[2], upper, lower)
    return rows


def spans(*ranges):
    codes = set()
    for r in ranges:
        if isinstance(r, tuple):
            codes.update(range(r[0], r[1] + 1))
        else:
            codes.add(r)
    return codes


def classes(rows):
    cls = {}
    # Latin-1: fixed lists.
    for c in spans((0x41, 0x5A), (0xC0, 0xD6), (0xD8, 0xDE)):
        cls[c] = UPPER
    for c in spans((0x61, 0x7A), (0xDF, 0xF6), (0xF8, 0xFF)):
        cls[c] = LOWER
    for c in spans((0x21, 0x2F), (0x3A, 0x40), (0x5B, 0x60), (0x7B, 0x7E), 0xA1, 0xA7, 0xAB, 0xAD):
        cls[c] = PUNCT
    for c in spans((0x00, 0x20), 0xA0):
        cls[c] = SPACE
    for c in spans((0x30, 0x39)):
        cls[c] = DIGIT
    none = spans(0x017F, 0x01AA, 0x01BE, 0x01BF, (0x01F1, 0x01FF),
                 (0x0370, 0x0373), 0x0376, 0x0377, (0x037B, 0x037D), 0x037F, 0x03D8, 0x03D9,
                 (0x03F3, 0x03FF),
                 0x0400, 0x040D, 0x0450, 0x045D, (0x048A, 0x048F), (0x04CD, 0x04FF))
    for block in (0x01, 0x03, 0x04):
        for c in range(block << 8, (block << 8) + 256):
            if c in none or c not in rows:
                continue
            category = rows[c][0]
            if category in ("Lu", "Lt"):
                cls[c] = UPPER
            elif category == "Ll":
                cls[c] = LOWER
    cls[0x03CF] = LOWER
    cls[0x03D7] = PUNCT
    for c in spans((0x24B6, 0x24CF)):
        cls[c] = UPPER
    for c in spans((0x249C, 0x24B5), (0x24D0, 0x24E9)):
        cls[c] = LOWER
    return cls


def mappings(rows, cls):
    to_lower, to_upper = {}, {}
    for c, k in cls.items():
        simple_upper, simple_lower = rows.get(c, (None, None, None))[1:]
        if k == UPPER and simple_lower is not None:
            to_lower[c] = simple_lower
        if k == LOWER and simple_upper is not None:
            to_upper[c] = simple_upper
    to_lower[0x0130] = 0x0131
    to_upper[0x0131] = 0x0130
    for c in (0x01A6, 0x04C0):
        to_lower.pop(c, None)
    to_lower.update({0x03D2: 0x03C5, 0x03D3: 0x03CD, 0x03D4: 0x03CB})
    for c in spans(0x0180, 0x0195, 0x019A, 0x019B, 0x019E, 0x03F0, 0x03F1, 0x03F2,
                   (0x249C, 0x24B5)):
        to_upper.pop(c, None)
    for c in range(26):
        g.check(to_lower.get(0x24B6 + c) == 0x24D0 + c, "circled capital %d" % c)
        g.check(to_upper.get(0x24D0 + c) == 0x24B6 + c, "circled small %d" % c)
    return to_lower, to_upper


def main():
    rows = read_data()
    cls = classes(rows)
    to_lower, to_upper = mappings(rows, cls)
    class_rows, lower_rows, upper_rows = [], [], []
    for block in BLOCKS:
        for c in range(block << 8, (block << 8) + 256):
            class_rows.append("%d" % cls.get(c, 0))
            lower_rows.append(g.unit(to_lower.get(c, c)))
            upper_rows.append(g.unit(to_upper.get(c, c)))
    body = "// The blocks that carry classes, in the order of the tables' 256-unit rows.\n"
    body += "const ZQ_TUInt8 kZQ_CharBlocks[] = {%s};\n\n" % ", ".join(
        "0x%02X" % b for b in BLOCKS)
    body += g.array("ZQ_TUInt8", "kZQ_CharClasses", class_rows, 16)
    body += "\n" + g.array("ZQ_TUniChar", "kZQ_CharToLower", lower_rows, 8)
    body += "\n" + g.array("ZQ_TUniChar", "kZQ_CharToUpper", upper_rows, 8)
    g.write_table("zq_chartables.h", "zq_char_tables.py", [SOURCE], body,
                  folder=os.path.join(g.REPO, "ZQTypes", "Private", "Source"),
                  include="ZQTypes/zq_types.h")


if __name__ == "__main__":
    main()
