#!/usr/bin/env python3
"""Writes the seed corpora of the SampledFunction and ToneCurve fuzz targets.

SampledFunction: byte 0 inputs (1 + b % 5), byte 1 outputs (1 + b % 5), byte 2 flags (1 cubic,
2 encode, 4 decode, 8 sizes reset, 0x40 odd domain, 0x80 unknown order), byte 3 the number of
sizes, the sizes (b % 24 - 2, 255 the largest 32-bit value), then the domain, range, a sample
count byte and samples, a sample-range count byte and values, the optional encode and decode
(count byte, values), and input tuples (count byte, values); values are 8-byte doubles.

ToneCurve: byte 0 knots (2 + b % 12), then per knot an x step ((b - 32) / 128) and a y
((b - 64) / 64); then edits of three or four bytes (operation, segment, values) and last the
sample count byte of the conversion into a sampled function.
"""
import math
import os
import struct


def doubles(*values):
    return b"".join(struct.pack("<d", v) for v in values)


def sampled(m, n, flags, sizes, domain, range_, samples, sample_range, encode=None,
            decode=None, inputs=()):
    data = bytes([m - 1, n - 1, flags, len(sizes)]) + bytes(sizes)
    data += doubles(*domain) + doubles(*range_)
    data += bytes([len(samples)]) + doubles(*samples)
    data += bytes([len(sample_range)]) + doubles(*sample_range)
    if encode is not None:
        data += bytes([len(encode)]) + doubles(*encode)
    if decode is not None:
        data += bytes([len(decode)]) + doubles(*decode)
    for values in inputs:
        data += bytes([len(values) - 1]) + doubles(*values)
    return data


def size(count):
    return count + 2


SAMPLED = {
    "square-three": sampled(1, 1, 0, [size(3)], [0, 1], [0, 1], [0, 0.25, 1], [0, 1],
                            inputs=[(0.5,), (0.75,), (math.nan,)]),
    "cubic-six": sampled(1, 1, 1, [size(6)], [0, 5], [0, 1], [0.3, 0.17, 0.41, 0.22, 0.09, 0.04],
                         [0, 1], inputs=[(2.5,), (4.9,)]),
    "cubic-two-samples": sampled(1, 1, 1, [size(2)], [0, 1], [0, 1], [0.2, 0.8], [0, 1],
                                 inputs=[(0.5,)]),
    "bilinear-decode": sampled(2, 2, 4, [size(3), size(2)], [0, 2, 0, 1], [-100, 100, -100, 100],
                               [0, 0, 1, 0, 2, 0, 10, 0, 11, 1, 12, 2], [-100, 100, -100, 100],
                               decode=[100, -100, 0, 1], inputs=[(1.5, 0.25)]),
    "short-samples": sampled(3, 4, 2, [size(17), size(17), 255], [0, 1] * 3, [0, 1] * 4,
                             [0.5] * 7, [0, 1], encode=[0, 16, 16, 0, 0, 1e300],
                             inputs=[(0.3, 0.6, 0.9), (math.inf, -math.inf, math.nan)]),
    "flat-domain": sampled(1, 1, 0x40, [size(2)], [0.5], [0, 1], [0.3, 0.9], [],
                           inputs=[(0.5,)]),
}

# Knots: count, then (x step, y) per knot; edits: op, segment, value(s); the last byte is the
# sample count of the conversion.
TONE = {
    "three-knots": bytes([1, 32, 64, 96, 115, 96, 128, 0, 1, 128, 80, 2, 0, 100]),
    "swinging": bytes([2, 32, 64, 90, 67, 38, 125, 96, 128, 1, 1, 128, 64, 200]),
    "two-knots": bytes([0, 32, 70, 160, 120, 3, 0, 128, 2, 0, 10]),
    "many-edits": bytes([6, 32, 64, 50, 70, 50, 90, 50, 110, 50, 90, 50, 120, 50, 128,
                         0, 2, 140, 100, 2, 3, 6, 3, 1, 200, 1, 4, 100, 90, 2, 1, 255]),
    "backwards-knots": bytes([3, 32, 64, 10, 100, 60, 70, 20, 80, 2, 1, 3]),
}

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
for target, seeds in (("SampledFunction", SAMPLED), ("ToneCurve", TONE)):
    folder = os.path.join(root, target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
