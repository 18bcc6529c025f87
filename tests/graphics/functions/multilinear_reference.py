#!/usr/bin/python3
"""Random sampled-function grids of 1 to 4 inputs and their multilinear interpolation.

The interpolation is the weighted sum over the cell's corners (what a regular-grid linear
interpolator computes), written here with NumPy alone and independent of the C++ code.

Output, one case after another:
  case <inputs> <outputs>
  sizes <size per input>
  domain <low high per input>
  samples <values, first input fastest, outputs innermost>
  query <inputs...> expect <outputs...>   (several per case)
"""
import itertools
import sys

import numpy as np


def interpolate(samples, sizes, domain, x):
    m = len(sizes)
    cell = []
    weight = []
    for j in range(m):
        low, high = domain[2 * j], domain[2 * j + 1]
        xj = min(max(x[j], low), high)
        position = (xj - low) / (high - low) * (sizes[j] - 1)
        i = min(int(np.floor(position)), sizes[j] - 2)
        cell.append(i)
        weight.append(position - i)
    result = np.zeros(samples.shape[-1])
    for corner in itertools.product((0, 1), repeat=m):
        w = 1.0
        index = []
        for j in range(m):
            w *= weight[j] if corner[j] else 1.0 - weight[j]
            index.append(cell[j] + corner[j])
        result += w * samples[tuple(index)]
    return result


def main():
    rng = np.random.default_rng(int(sys.argv[1]) if len(sys.argv) > 1 else 20261218)
    for m in (1, 2, 3, 4):
        for _ in range(3):
            n = int(rng.integers(1, 4))
            sizes = [int(s) for s in rng.integers(2, 6, size=m)]
            domain = []
            for _ in range(m):
                low = float(rng.uniform(-2, 1))
                domain += [low, low + float(rng.uniform(0.5, 3))]
            # Indexed [k0, k1, ..., output]; flattened with k0 fastest for the C++ side.
            samples = rng.uniform(-1, 1, size=sizes + [n])
            flat = np.transpose(samples, list(reversed(range(m))) + [m]).reshape(-1)
            print("case", m, n)
            print("sizes", *sizes)
            print("domain", *("%.17g" % v for v in domain))
            print("samples", *("%.17g" % v for v in flat))
            for q in range(12):
                x = []
                for j in range(m):
                    low, high = domain[2 * j], domain[2 * j + 1]
                    if q == 0:
                        x.append(low)
                    elif q == 1:
                        x.append(high)
                    elif q == 2:
                        # Outside the domain: the nearest end.
                        x.append(high + 1 if j % 2 else low - 1)
                    else:
                        x.append(float(rng.uniform(low, high)))
                expect = interpolate(samples, sizes, domain, x)
                print("query", *("%.17g" % v for v in x), "expect",
                      *("%.17g" % v for v in expect))


if __name__ == "__main__":
    main()
