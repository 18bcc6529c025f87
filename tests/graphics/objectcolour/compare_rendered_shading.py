#!/usr/bin/python3
"""Compares a shading converted into DeviceCMYK with its DeviceRGB source as mutool draws them.

Usage: compare_rendered_shading.py source.pdf converted.pdf rgb.icc cmyk.icc

The source is drawn in RGB and converted per pixel into CMYK by transicc (relative
colorimetric); the converted file is drawn in CMYK. Both CMYK images go to Lab through the
CMYK profile, and python3-colormath's CIE94 (graphic arts) must stay at most 2 for 99% of the
pixels. Prints the share of pixels within 2 and the largest difference."""
import subprocess
import sys
import tempfile

import numpy as np
from colormath import color_diff_matrix


def draw(pdf, space, path):
    subprocess.run(["mutool", "draw", "-q", "-r", "36", "-c", space, "-o", path, pdf, "1"],
                   check=True)
    with open(path, "rb") as f:
        data = f.read()
    # PNM (P6) or PAM (P7): the header ends after its last line.
    if data.startswith(b"P6"):
        parts = data.split(b"\n", 3)
        width, height = map(int, parts[1].split())
        return np.frombuffer(parts[3], dtype=np.uint8).reshape(height * width, 3)
    header, body = data.split(b"ENDHDR\n", 1)
    fields = dict(line.split(b" ", 1) for line in header.split(b"\n")[1:] if b" " in line)
    width, height, depth = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"]), int(fields[b"DEPTH"])
    return np.frombuffer(body, dtype=np.uint8).reshape(height * width, depth)


def transicc(values, source, target, scale_in, count_out):
    lines = "\n".join(" ".join("%.6f" % (v * scale_in) for v in row) for row in values) + "\n"
    out = subprocess.run(["transicc", "-n", "-t1", "-i" + source, "-o" + target],
                         input=lines.encode(), capture_output=True, check=True).stdout
    numbers = [float(w) for w in out.split()]
    return np.array(numbers).reshape(-1, count_out)


def main(source, converted, rgb, cmyk):
    with tempfile.TemporaryDirectory() as folder:
        rgb_pixels = draw(source, "rgb", folder + "/source.pnm").astype(float)
        cmyk_pixels = draw(converted, "cmyk", folder + "/converted.pam")[:, :4].astype(float)
    expected_cmyk = transicc(rgb_pixels / 255.0, rgb, cmyk, 255.0, 4)
    expected_lab = transicc(expected_cmyk / 100.0, cmyk, "*Lab", 100.0, 3)
    got_lab = transicc(cmyk_pixels / 255.0, cmyk, "*Lab", 100.0, 3)
    differences = np.array([
        color_diff_matrix.delta_e_cie1994(expected_lab[i], np.array([got_lab[i]]),
                                          K_L=1, K_C=1, K_H=1, K_1=0.045, K_2=0.015)[0]
        for i in range(len(expected_lab))])
    share = float(np.mean(differences <= 2.0))
    print("within 2: %.4f, largest %.3f, pixels %d" % (share, differences.max(), len(differences)))
    if share < 0.99:
        raise SystemExit(1)


if __name__ == "__main__":
    main(*sys.argv[1:5])
