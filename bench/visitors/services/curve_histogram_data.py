#!/usr/bin/python3
"""Makes the data of the curve-histogram benchmark and times NumPy on it: 1,000 histograms of
1000 bins (random hills with gaps, seeded), written as raw doubles to histograms.bin in the
folder given, each smoothed (gap filling, 11-bin window sums, spike-free scale) and resampled
into 512 bars, as the model of the tests does it. Prints the best of three NumPy times in
seconds for all 1,000."""
import os
import sys
import time

import numpy as np

sys.argv, folder = sys.argv[:1], sys.argv[1]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tests/visitors/services"))
import curve_histogram_model as model  # noqa: E402

rng = np.random.default_rng(128)
x = np.arange(1000)
histograms = np.empty((1000, 1000))
for h in range(1000):
    centre, width = rng.uniform(100, 900), rng.uniform(50, 300)
    bins = np.round(rng.uniform(1e3, 1e5) * np.exp(-((x - centre) / width) ** 2))
    bins += rng.integers(0, 50, size=1000)
    start = rng.integers(0, 950)
    bins[start:start + rng.integers(0, 50)] = 0
    histograms[h] = bins
histograms.tofile(os.path.join(folder, "histograms.bin"))


def run():
    for bins in histograms:
        model.resample(bins, 512, False)


times = []
for _ in range(3):
    began = time.perf_counter()
    run()
    times.append(time.perf_counter() - began)
print(min(times))
