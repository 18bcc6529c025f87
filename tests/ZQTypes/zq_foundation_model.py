#!/usr/bin/python3
"""Independent model of the foundation's numbers: prints the expected values the ZQTypes tests
hold (registry buckets, string and any hashes, UTF-8 bytes from Python's codecs, wildcard
answers from fnmatch.fnmatchcase). Run it and compare with the tables in the tests."""

import fnmatch
import math


def bucket(name):
    h = 0
    for b in name.encode("utf-8"):
        h = (h * 65521 + (b - 256 if b >= 128 else b)) & 0xFFFFFFFF
    return h % 4096


def string_hash(text, seed):
    units = text.encode("utf-16-be")
    h = 0
    for i in range(0, len(units), 2):
        u = units[i] << 8 | units[i + 1]
        h = ((((h * 65521) & 0xFFFFFFFF) << (seed % 32)) + u) & 0xFFFFFFFF
    return h


def float_hash(value):
    scaled = value * 65521.0
    whole = max(-(2 ** 63), min(2 ** 63 - 1, math.trunc(scaled)))
    return (whole & 0xFFFFFFFF) % 62191


print("buckets")
for name in ["ZQ_TString", "ZQ_TAny", "ZQ_EException", "zq_tstring", "ZQ_T\u00e9", "ILLEGAL"]:
    print("  %r %d" % (name, bucket(name)))
print("string hashes")
for text, seed in [("a", 0), ("ab", 0), ("ab", 1), ("abc", 5), ("abc", 37), ("\u20ac\u00e9", 3),
                   ("\U0001F600x", 0), ("hello world", 0)]:
    print("  %r %d %d" % (text, seed, string_hash(text, seed)))
print("utf-8")
for text in ["\u00e9", "\u20ac", "\U0001F600", "a\u00e9\u20ac\U0001F600"]:
    print("  %r %s" % (text, text.encode("utf-8").hex(" ")))
print("float hashes")
for value in [0.0, -0.0, 1.5, -1.5, 0.1, 12345.678, 1e300, -1e300, 3.0e10]:
    print("  %r %d" % (value, float_hash(value)))
print("fnmatch")
cases = [("report.pdf", "*.pdf"), ("report.pdf", "*.PDF"), ("abc", "a?c"), ("ac", "a?c"),
         ("abc", "a[bx]c"), ("axc", "a[bx]c"), ("ayc", "a[bx]c"), ("", "*"), ("", "?"),
         ("aaa", "a*a*a"), ("aa", "a*a*a"), ("x]y", "x[]]y"), ("abcabc", "*bc*bc"),
         ("abcabd", "*bc*bc"), ("mississippi", "m*iss*ppi"), ("mississippi", "m*iss*pp"),
         ("a*b", "a*b"), ("[", "["), ("a[b", "a[b")]
for subject, pattern in cases:
    print("  %r %r %s" % (subject, pattern, fnmatch.fnmatchcase(subject, pattern)))
