#!/usr/bin/python3
"""The curve-editor histogram in NumPy, written apart from the C++ class from the description of
its algorithm. Reads a JSON list of cases ({"bins": 1000 numbers, "n": bars, "reversed": bool})
from the file given and prints one line per case: the bar heights, blank-separated, in repr form.

Gaps: runs of zero bins between two non-zero bins (leading and trailing zeros left alone) shorter
than 20 bins become a straight line between the neighbours; longer runs fall linearly to 0 at the
10th bin from each neighbour. Smoothing: the sum of the 11-bin window (cut at the ends) / 1000.
Peak level: plateaus of equal bins are one level; a maximum climbs from the bin before it (or
starts the range) and falls to the bin after it (or ends the range); its feet are walked down
(strictly falling, at most 10 bins) on both sides; the base is the higher foot, or the lower
when a foot is at an end of the range; a maximum whose feet are closer than (height - base) / 4
counts with its base. Scale: min(largest, peak * 10 / 9) when the peak level is positive."""
import json
import sys

import numpy as np


def fill_gaps(bins, limit=20):
    bins = bins.copy()
    nonzero = np.flatnonzero(bins)
    fall = limit // 2
    for left, right in zip(nonzero[:-1], nonzero[1:]):
        run = right - left - 1
        if run == 0:
            continue
        if run < limit:
            ks = np.arange(1, run + 1)
            bins[left + ks] = bins[left] + (bins[right] - bins[left]) / (right - left) * ks
        else:
            ks = np.arange(1, fall)
            bins[left + ks] = bins[left] * (fall - ks) / fall
            bins[right - ks] = bins[right] * (fall - ks) / fall
    return bins


def find_peak(bins, window=10, factor=4.0):
    n = len(bins)
    # Plateaus: starts where the value changes.
    starts = np.concatenate(([0], np.flatnonzero(np.diff(bins) != 0) + 1))
    ends = np.concatenate((starts[1:] - 1, [n - 1]))
    best = 0.0
    for first, last in zip(starts, ends):
        climbed = first == 0 or bins[first - 1] < bins[first]
        falls = last == n - 1 or bins[last + 1] < bins[last]
        if not (climbed and falls):
            continue
        height = bins[first]
        left = first
        while left > 0 and first - left < window and bins[left - 1] < bins[left]:
            left -= 1
        right = last
        while right < n - 1 and right - last < window and bins[right + 1] < bins[right]:
            right += 1
        if left == 0 or right == n - 1:
            base = min(bins[left], bins[right])
        else:
            base = max(bins[left], bins[right])
        counted = base if (right - left) * factor < height - base else height
        best = max(best, counted)
    return best if best > 0 else 0.0


def smooth(source):
    work = fill_gaps(np.asarray(source, dtype=np.float64))
    # The window's bins added from its first to its last (zeros beyond the ends add nothing).
    padded = np.concatenate((np.zeros(5), work, np.zeros(5)))
    total = np.zeros(1000)
    for d in range(11):
        total = total + padded[d:d + 1000]
    smoothed = total / 1000.0
    largest = smoothed.max()
    peak = find_peak(smoothed)
    scale = min(largest, peak * 10.0 / 9.0) if peak > 0 else largest
    return smoothed, scale


def resample(source, n, reversed_):
    if n <= 0:
        return []
    if source is None:
        return [0.0] * n
    smoothed, scale = smooth(source)
    if scale == 0:
        return [0.0] * n
    if n < 2:
        return [1.0]
    bins = smoothed[::-1] if reversed_ else smoothed
    per_bar = 1000 / n
    i = np.arange(n)
    lo = (i * per_bar).astype(np.int64)
    if per_bar < 1:
        values = bins[lo]
    else:
        hi = np.minimum(1000, np.maximum(lo + 1, ((i + 1) * per_bar).astype(np.int64)))
        if np.array_equal(hi[:-1], lo[1:]) and hi[-1] == 1000:
            values = np.maximum.reduceat(bins, lo)
        else:
            values = np.array([bins[a:b].max() for a, b in zip(lo, hi)])
    return list(np.minimum(values / scale, 1.0))


def main():
    with open(sys.argv[1]) as f:
        cases = json.load(f)
    for case in cases:
        bars = resample(case["bins"], case["n"], case["reversed"])
        print(" ".join(repr(float(b)) for b in bars))


if __name__ == "__main__":
    main()
