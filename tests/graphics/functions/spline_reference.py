#!/usr/bin/python3
"""Natural cubic splines through random knot values, parameterised by the knot index.

For each case the inner Bezier control values of every segment are printed:
P1 = K[i] + S'(i) / 3 and P2 = K[i+1] - S'(i+1) / 3, where S is the natural cubic spline
through (i, K[i]) (second derivative 0 at both ends). The spline's second derivatives come
from its tridiagonal system, solved with numpy.linalg.solve, independently of the C++ code.

Output lines: "knots <K...>" then "controls <P1 P2 per segment>".
"""
import sys

import numpy as np


def natural_spline_slopes(k):
    n = len(k) - 1
    # M[i-1] + 4 M[i] + M[i+1] = 6 (K[i+1] - 2 K[i] + K[i-1]) with unit spacing, M[0] = M[n] = 0.
    a = np.zeros((n + 1, n + 1))
    rhs = np.zeros(n + 1)
    a[0, 0] = 1
    a[n, n] = 1
    for i in range(1, n):
        a[i, i - 1] = 1
        a[i, i] = 4
        a[i, i + 1] = 1
        rhs[i] = 6 * (k[i + 1] - 2 * k[i] + k[i - 1])
    m = np.linalg.solve(a, rhs)
    slopes = []
    for i in range(n):
        slopes.append(k[i + 1] - k[i] - (2 * m[i] + m[i + 1]) / 6)
    slopes.append(k[n] - k[n - 1] + (m[n - 1] + 2 * m[n]) / 6)
    return slopes


def main():
    rng = np.random.default_rng(int(sys.argv[1]) if len(sys.argv) > 1 else 17151)
    for segments in (2, 3, 4, 5, 8, 13):
        k = [float(v) for v in rng.uniform(-2, 2, size=segments + 1)]
        s = natural_spline_slopes(k)
        controls = []
        for i in range(segments):
            controls += [k[i] + s[i] / 3, k[i + 1] - s[i + 1] / 3]
        print("knots", *("%.17g" % v for v in k))
        print("controls", *("%.17g" % v for v in controls))


if __name__ == "__main__":
    main()
