#!/usr/bin/python3
"""Compares an image that pdfimages -png wrote from a fixed file against a numpy model of the
fix, computed from the fixture's own samples (FIXTURE.npz, array KEY). Prints the largest
absolute difference of a sample (or the mean, for "resample"), in sample levels.

  image_fix_models.py brightness PNG NPZ KEY PERCENT additive|subtractive
  image_fix_models.py blur PNG NPZ KEY RADIUS
  image_fix_models.py unsharp PNG NPZ KEY AMOUNT RADIUS THRESHOLD
  image_fix_models.py resample PNG NPZ KEY METHOD     (the numpy model of the resampler's
                                                       methods, tests/pdf/filters)
  image_fix_models.py pil PNG NPZ KEY BOX|NEAREST|BILINEAR|BICUBIC   (mean difference)
  image_fix_models.py mean PNG NPZ KEY           (the mean difference to the fixture's samples)
  image_fix_models.py bytes FILE NPZ KEY          ("same" when the file holds the expected bytes)
"""
import contextlib
import importlib.util
import io
import math
import os
import sys

import numpy as np
from PIL import Image


def load(png):
    image = Image.open(png)
    return np.asarray(image.convert("CMYK" if image.mode == "CMYK" else image.mode),
                      dtype=np.float64)


def gaussian(img, radius):
    reach = math.ceil(3 * radius)
    d = np.arange(-reach, reach + 1, dtype=np.float64)
    kernel = np.exp(-(d * d) / (2 * radius * radius))
    kernel /= kernel.sum()
    padded = np.pad(img, [(reach, reach), (reach, reach)] + [(0, 0)] * (img.ndim - 2),
                    mode="edge")
    rows = sum(kernel[i] * padded[:, i:i + img.shape[1]] for i in range(len(kernel)))
    return sum(kernel[i] * rows[i:i + img.shape[0]] for i in range(len(kernel)))


def main():
    mode, png, npz, key = sys.argv[1:5]
    if mode == "bytes":
        expected = np.load(npz)[key].tobytes()
        got_bytes = open(png, "rb").read()
        print("same" if got_bytes == expected else "differ %r %r" % (got_bytes, expected))
        return
    got = load(png)
    source = np.load(npz)[key].astype(np.float64)
    if mode == "brightness":
        # The brightness fraction (percent / 100) x 100 / 255 of the range: percent levels.
        shift = float(sys.argv[5])
        expected = np.clip(source + (shift if sys.argv[6] == "additive" else -shift), 0, 255)
    elif mode == "blur":
        expected = gaussian(source, float(sys.argv[5]))
    elif mode == "unsharp":
        amount, radius, threshold = float(sys.argv[5]), float(sys.argv[6]), float(sys.argv[7])
        difference = source - gaussian(source, radius)
        half = threshold / 2
        soft = np.sign(difference) * np.maximum(np.abs(difference) - half, 0)
        expected = np.clip(source + amount / 100.0 * soft, 0, 255)
    elif mode == "resample":
        here = os.path.dirname(os.path.abspath(__file__))
        spec = importlib.util.spec_from_file_location(
            "resample_reference", os.path.join(here, "..", "..", "pdf", "filters",
                                               "resample_reference.py"))
        model = importlib.util.module_from_spec(spec)
        with contextlib.redirect_stdout(io.StringIO()):
            spec.loader.exec_module(model)
        img = source.reshape(source.shape[0], source.shape[1], -1)
        expected = model.resample(img, got.shape[1], got.shape[0], int(sys.argv[5]))
        expected = expected.reshape(got.shape)
        print("%.3f" % np.abs(got - expected).mean())
        return
    elif mode == "mean":
        print("%.3f" % np.abs(got - source.reshape(got.shape)).mean())
        return
    elif mode == "pil":
        image = Image.fromarray(source.astype(np.uint8))
        resized = image.resize((got.shape[1], got.shape[0]), getattr(Image, sys.argv[5]))
        print("%.3f" % np.abs(got - np.asarray(resized, dtype=np.float64)).mean())
        return
    else:
        raise SystemExit("unknown mode " + mode)
    if got.shape != expected.shape:
        # A number no tolerance accepts, then why.
        print("1e9 shape %s %s" % (got.shape, expected.shape))
        return
    print("%.3f" % np.abs(got - expected).max())


main()
