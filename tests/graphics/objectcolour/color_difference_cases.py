#!/usr/bin/python3
# Prints the expected colour differences of GOColorDifferenceTest: python3-colormath's CIE94
# (graphic-arts weights K1 0.045, K2 0.015) times the blue weight of the reference's hue.
# The arrays must be of floats: colormath stores the chroma difference in the input array.
import math

import numpy as np
from colormath import color_diff_matrix

CASES = [
    ((50, 0, 0), (50, 0, 0)),
    ((50, 0, 0), (60, 3, -4)),
    ((40, 20, 30), (45, 10, 35)),
    ((45, 10, 35), (40, 20, 30)),
    ((30, math.cos(math.radians(275)) * 40, math.sin(math.radians(275)) * 40), (32, 2, -30)),
    ((70, -30, 10), (65, -25, 20)),
    ((20, 5, -60), (25, 0, -50)),
]

for reference, sample in CASES:
    cie94 = color_diff_matrix.delta_e_cie1994(
        np.array(reference, dtype=float), np.array([sample], dtype=float), K_L=1, K_C=1, K_H=1, K_1=0.045, K_2=0.015)[0]
    hue = math.atan2(reference[2], reference[1])
    if not hue > 0:
        hue += 2 * math.pi
    weight = 1 + math.exp(-0.5 * ((hue - 4.799655442984406) / 0.3) ** 2) / (0.3 * math.sqrt(2 * math.pi))
    print(reference, sample, "%.15g" % (cie94 * weight))
