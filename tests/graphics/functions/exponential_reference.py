#!/usr/bin/python3
"""Exponential-interpolation functions evaluated in Python, independent of the C++ code.

For each case line "d0 d1 c0 c1 N x" read from standard input, prints two numbers: the value
C0 + f (C1 - C0) with f read from the 513-point table of x^N over the domain (linear between
the points), and the exact C0 + x^N (C1 - C0), both after clipping x to the domain.
"""
import math
import sys


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        d0, d1, c0, c1, n, x = (float(w) for w in words)
        x = min(max(x, d0), d1)
        table = [math.pow((d1 - d0) * (i / 512.0) + d0, n) for i in range(512)]
        table.append(math.pow(d1, n))
        t = 512.0 / (d1 - d0) * (x - d0)
        k = int(t)
        f = table[512] if k == 512 else table[k] + (table[k + 1] - table[k]) * (t - k)
        exact = math.pow(x, n)
        print("%.17g %.17g" % (c0 + f * (c1 - c0), c0 + exact * (c1 - c0)))


if __name__ == "__main__":
    main()
