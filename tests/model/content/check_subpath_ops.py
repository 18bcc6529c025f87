#!/usr/bin/env python3
"""Parses a content stream with pikepdf's content parser and compares its path operators and
operands with the expected lines (one sub-path a line, as make_subpath_fixtures.py writes them).

Usage: check_subpath_ops.py EXPECTED ACTUAL. Prints the differences and exits 1 when there are.
"""
import sys

import pikepdf


def main(expected_path, actual_path):
    with open(actual_path, "rb") as f:
        data = f.read()
    pdf = pikepdf.new()
    parsed = pikepdf.parse_content_stream(pikepdf.Stream(pdf, data))
    actual = [(str(op), [float(x) for x in operands]) for operands, op in parsed]
    expected = []
    with open(expected_path) as f:
        for line in f:
            operands = []
            for token in line.split():
                try:
                    operands.append(float(token))
                except ValueError:
                    expected.append((token, operands))
                    operands = []
    if actual != expected:
        print("expected", expected)
        print("actual  ", actual)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
