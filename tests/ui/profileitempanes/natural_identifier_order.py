#!/usr/bin/python3
"""Prints the 85 registered printing-condition identifiers in the order of the characterization
popups, as the C++ table of OutputIntentFixPanesTest holds it.

The rule, written out independently of the C++ code: where the first digit of both texts stands
at the same place and the texts before it are equal, the numbers starting there compare by
value and equal numbers make the rests compare the same way; otherwise plain text order.
"""
import functools

IDENTIFIERS = [
    "CGATS TR 001", "OF-COM-PO-P1-F60", "OF-COM-PO-P2-F60", "OF-COM-PO-P3-F60",
    "OF-COM-PO-P4-F60", "OF-COM-NE-P1-F60", "OF-COM-NE-P2-F60", "OF-COM-NE-P3-F60",
    "OF-COM-NE-P4-F60", "SC-GC2-CO-F30", "NW-NE F40"] + ["FOGRA%d" % n for n in range(1, 10)] + [
    "FOGRA%d" % n for n in range(11, 39)] + [
    "IFRA22", "IFRA28", "IFRA26", "IFRA30", "JC200103", "JC200104", "JCN2002", "JCW2003",
    "FOGRA39", "FOGRA40", "EUROSB104", "EUROSB204", "CGATS TR 006", "CGATS TR 003",
    "CGATS TR 005", "CGATS TR 002"] + ["FOGRA%d" % n for n in range(41, 55)] + [
    "CGATS21-2 CRPC%d" % n for n in range(1, 8)]


def first_digit(text):
    return next((i for i, c in enumerate(text) if c.isdigit()), -1)


def less(a, b):
    while True:
        da, db = first_digit(a), first_digit(b)
        if da < 0 or da != db or a[:da] != b[:db]:
            return a < b
        a, b = a[da:], b[db:]
        ra = len(a) - len(a.lstrip("0123456789"))
        rb = len(b) - len(b.lstrip("0123456789"))
        if int(a[:ra]) != int(b[:rb]):
            return int(a[:ra]) < int(b[:rb])
        a, b = a[ra:], b[rb:]


if __name__ == "__main__":
    assert len(IDENTIFIERS) == 85
    order = sorted(IDENTIFIERS, key=functools.cmp_to_key(
        lambda a, b: -1 if less(a, b) else (1 if less(b, a) else 0)))
    print(",\n".join('"%s"' % text for text in order))
