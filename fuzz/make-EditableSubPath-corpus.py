#!/usr/bin/env python3
"""Writes the seed corpus of the EditableSubPath fuzz target into fuzz/corpus/EditableSubPath/.

Each seed of the PathSegments target, behind 16 steering bytes that choose the edits and their
indices: one set that reverses, splits and deletes, one that smooths, converts and opens, and
one with a NaN split parameter and indices beyond the table.
"""
import os

here = os.path.dirname(os.path.abspath(__file__))
source = os.path.join(here, "corpus", "PathSegments")
target = os.path.join(here, "corpus", "EditableSubPath")
os.makedirs(target, exist_ok=True)
STEERING = {
    "reverse-split-delete": bytes([0, 1, 2, 0, 1, 2, 0, 1, 3, 64, 1, 2, 3, 2, 10, 0]),
    "smooth-convert-open": bytes([3, 5, 6, 4, 3, 5, 7, 1, 2, 32, 4, 1, 2, 2, 20, 0]),
    "nan-and-far": bytes([1, 1, 2, 3, 1, 0, 2, 1, 200, 255, 250, 251, 252, 253, 255, 0]),
}
for seed in sorted(os.listdir(source)):
    with open(os.path.join(source, seed), "rb") as f:
        segments = f.read()
    for name, steering in STEERING.items():
        assert len(steering) == 16
        with open(os.path.join(target, "%s-%s" % (seed, name)), "wb") as f:
            f.write(steering + segments)
