#!/usr/bin/python3
"""Cubic sampled functions: the expected outputs of order-3 interpolation, computed with NumPy.

Along one input the sampled function's cubic is 2*S - L: S is the natural cubic spline through
the samples at unit spacing (its tridiagonal system solved with numpy.linalg.solve) and L the
linear interpolation, because the second derivatives are taken with twice the usual factor. A
dimension of 3 samples or fewer is interpolated linearly. Several inputs are reduced one
dimension at a time, the last input first. The result is clipped to [0, 1] (the Range).

Output, one case after another:
  case <inputs>
  sizes <size per input>
  samples <values in [0, 1], first input fastest>
  query <positions in [0, 1] per input> expect <value>
"""
import sys

import numpy as np


def natural_spline(y, d):
    s = len(y)
    a = np.zeros((s, s))
    r = np.zeros(s)
    a[0, 0] = a[s - 1, s - 1] = 1.0
    for k in range(1, s - 1):
        a[k, k - 1], a[k, k], a[k, k + 1] = 1.0, 4.0, 1.0
        r[k] = 6.0 * (y[k + 1] - 2.0 * y[k] + y[k - 1])
    m = np.linalg.solve(a, r)
    if d >= s - 1:
        return y[s - 1]
    h = int(np.floor(d))
    t = d - h
    # The spline on [h, h + 1] with second derivatives m at the knots, unit spacing.
    return ((1 - t) * y[h] + t * y[h + 1] +
            ((1 - t) ** 3 - (1 - t)) * m[h] / 6.0 + (t ** 3 - t) * m[h + 1] / 6.0)


def linear(y, d):
    s = len(y)
    if d >= s - 1:
        return y[s - 1]
    h = int(np.floor(d))
    return y[h] + (y[h + 1] - y[h]) * (d - h)


def along(y, d):
    if len(y) <= 3:
        return linear(y, d)
    return 2.0 * natural_spline(y, d) - linear(y, d)


def evaluate(grid, positions):
    # grid is indexed [k0, k1, ...]; reduce the last axis first.
    values = grid
    for j in reversed(range(len(positions))):
        values = np.apply_along_axis(lambda y: along(y, positions[j]), j, values)
    return float(values)


def main():
    rng = np.random.default_rng(int(sys.argv[1]) if len(sys.argv) > 1 else 20261218)
    shapes = [[6], [9], [4], [5, 4], [4, 3], [6, 5, 4]]
    for sizes in shapes:
        m = len(sizes)
        # Steps between 0 and 1 make the spline overshoot, so the clip is exercised too.
        grid = rng.choice([0.0, 0.0, 1.0, 1.0, 0.25], size=sizes) if m == 1 else \
            rng.uniform(0, 1, size=sizes)
        flat = np.transpose(grid, list(reversed(range(m)))).reshape(-1)
        print("case", m)
        print("sizes", *sizes)
        print("samples", *("%.17g" % v for v in flat))
        for q in range(16):
            x = [float(rng.uniform(0, 1)) if q > 1 else float(q) for _ in range(m)]
            positions = [x[j] * (sizes[j] - 1) for j in range(m)]
            expect = min(max(evaluate(grid, positions), 0.0), 1.0)
            print("query", *("%.17g" % v for v in x), "expect", "%.17g" % expect)


if __name__ == "__main__":
    main()
