#!/usr/bin/python3
"""Measures how far a fitted tone curve lies from the function it was fitted to.

Reads the curve from stdin, one segment a line as eight numbers in storage order (start,
end, control1, control2, x before y). For every x of a grid of samples over [0, 1] it finds
the segment covering x, solves its Bezier x(t) = x with numpy.roots and compares the curve's
y there with the function named by the first argument. Prints the largest difference; a
sample at a vertical step of the curve is compared with the nearer of the two sides.
"""
import sys

import numpy as np

FUNCTIONS = {
    "gamma": lambda x: x ** 2.2,
    "ramp": lambda x: min(max(2 * x - 0.5, 0.0), 1.0),
    "step": lambda x: 0.2 if x < 0.5 else 0.8,
    "identity": lambda x: x,
}


def bezier(p, t):
    s = 1 - t
    return s * s * s * p[0] + 3 * s * s * t * p[1] + 3 * s * t * t * p[2] + t * t * t * p[3]


def curve_values(segment, x):
    sx, sy, ex, ey, c1x, c1y, c2x, c2y = segment
    px = (sx, c1x, c2x, ex)
    py = (sy, c1y, c2y, ey)
    coefficients = [-px[0] + 3 * px[1] - 3 * px[2] + px[3],
                    3 * px[0] - 6 * px[1] + 3 * px[2],
                    3 * px[1] - 3 * px[0],
                    px[0] - x]
    values = []
    for root in np.roots(coefficients):
        if abs(root.imag) < 1e-7 and -1e-7 <= root.real <= 1 + 1e-7:
            values.append(bezier(py, min(max(root.real, 0.0), 1.0)))
    return values


def main():
    f = FUNCTIONS[sys.argv[1]]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    segments = [[float(v) for v in line.split()] for line in sys.stdin if line.strip()]
    worst = 0.0
    for i in range(count):
        x = i / (count - 1)
        candidates = []
        for segment in segments:
            if segment[0] - 1e-9 <= x <= segment[2] + 1e-9:
                candidates += curve_values(segment, x)
        if not candidates:
            print("uncovered", x)
            return
        expected = f(x)
        worst = max(worst, min(abs(v - expected) for v in candidates))
    print("%.17g" % worst)


if __name__ == "__main__":
    main()
