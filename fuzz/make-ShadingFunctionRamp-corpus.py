#!/usr/bin/env python3
"""Writes the seed corpus of the ShadingFunctionRamp fuzz target.

Each seed is two bytes (shading type and colour space; the Domain) followed by the function
tree the target reads byte by byte: a choice (0 exponential, 1 calculator, 2 sampled,
3 stitching) and that function's numbers.
"""
import os

SEEDS = {
    # Exponential, domain [0 1], C0 and C1 of gray, N = 2.
    "exponential-n2": bytes([0, 0, 0, 64, 96, 0, 255, 1, 64]),
    # Exponential with N = 0.5 over RGB.
    "exponential-rgb-half": bytes([1, 0, 0, 64, 96, 255, 0, 0, 0, 0, 255, 1, 16]),
    # Calculator blend (identity).
    "calculator-blend": bytes([0, 0, 1, 0]),
    # Sampled, 8 samples of a ramp.
    "sampled-8": bytes([0, 0, 2, 64, 96, 8, 0, 36, 72, 108, 144, 180, 216, 255]),
    # Sampled of one sample.
    "sampled-1": bytes([0, 0, 2, 64, 96, 1, 128]),
    # Stitching of an exponential, a calculator and a nested stitching.
    "stitching-nested": bytes([0, 1, 3, 2, 1, 0, 64, 96, 0, 255, 1, 64, 128, 64, 96,
                               1, 2, 64, 96, 1, 3, 0, 1, 0, 64, 96, 255, 0, 1, 32, 64, 96, 96, 64]),
    # A stitching function naming itself.
    "stitching-self": bytes([0, 0, 3, 1, 0, 128, 64, 96, 1, 0, 64, 96, 0, 255, 1, 32, 64, 96]),
}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus",
                          "ShadingFunctionRamp")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
