#!/usr/bin/env python3
"""Renders the page of a file painted with the colour spaces and patterns our factory made, and
a reference page that paints the colour each made space must give, evaluated here from the
parameters the space was made with, in plain spaces (DeviceCMYK, DeviceGray, DeviceRGB, and Lab,
CalRGB and CalGray dictionaries built here from their constants). Both pages are rendered by
Ghostscript (CMYK device), pdftoppm and mutool at 72 dpi, and the pixels at the sample points
must agree; where the colour is a DeviceCMYK one, Ghostscript's CMYK samples must also be the
colour itself.

Usage (with /usr/bin/python3, which has pikepdf): render_made_spaces.py made.pdf folder

The catalog of made.pdf holds /QzvCases, an array of dictionaries: /Kind (a name, below),
/Rect [x y w h] of the painted rectangle, /Params and /Tint (numbers). Prints one line per
disagreement and then "ok <samples>" or "failed <count>".
"""
import struct
import subprocess
import sys

import pikepdf

DPI = 72
# Flat colours go through two 8-bit roundings of the same conversion.
FLAT_TOLERANCE = 2
# Smooth shadings are drawn in bands (Ghostscript within its smoothness of 2 %), and a pixel's
# colour is taken somewhere inside it.
SMOOTH_TOLERANCE = 6
# mutool (built without colour management here) takes a spot colour to its alternate by a path
# of its own, which differs from the alternate colour painted directly by up to 7 levels.
MUTOOL_SPOT_TOLERANCE = 8
# Samples keep this many pixels apart, so that a reference square that a renderer widens by a
# pixel never reaches the next sample.
SPACING = 3


def single(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def clamp(v, lo=0.0, hi=1.0):
    return max(lo, min(hi, v))


LAB_D50 = [
    pikepdf.Name.Lab,
    pikepdf.Dictionary(WhitePoint=[single(0.9642), 1, single(0.8251)], BlackPoint=[0, 0, 0],
                       Range=[-128, 127, -128, 127]),
]
CAL_RGB = [
    pikepdf.Name.CalRGB,
    pikepdf.Dictionary(
        WhitePoint=[single(0.9505), 1, single(1.089)], BlackPoint=[0, 0, 0],
        Matrix=[single(v) for v in (0.4124, 0.2126, 0.0193, 0.3576, 0.7152, 0.1192, 0.1805,
                                    0.0722, 0.9505)],
        Gamma=[single(2.2222)] * 3),
]
CAL_GRAY = [
    pikepdf.Name.CalGray,
    pikepdf.Dictionary(WhitePoint=[single(0.9595), 1, single(1.089)], BlackPoint=[0, 0, 0],
                       Gamma=single(2.2222)),
]


def pixel_centres_along(x, w, y, h):
    """Pixel centres on the rectangle's middle row, SPACING pixels apart, inside by a pixel."""
    row = int(y + h / 2) + 0.5
    first = int(x) + 1.5
    points = []
    cx = first
    while cx < x + w - 1:
        points.append((cx, row))
        cx += SPACING
    return points


def pixel_grid(x, w, y, h):
    points = []
    cy = int(y) + 1.5
    while cy < y + h - 1:
        cx = int(x) + 1.5
        while cx < x + w - 1:
            points.append((cx, cy))
            cx += SPACING
        cy += SPACING
    return points


def axial_s(cx, x0, x1):
    # Extended at both ends.
    return clamp((cx - x0) / (x1 - x0))


def near_edge(v, period, edges):
    """True when the pixel around v touches or neighbours a square's edge (modulo period)."""
    m = v % period
    return any(abs(m - e) < 1.5 or abs(m - e - period) < 1.5 or abs(m - e + period) < 1.5
               for e in edges)


def expected_samples(kind, rect, params, tint):
    """(point, (space, components) or None for unpainted, tolerance) for each sample."""
    x, y, w, h = rect
    flat = [(p, FLAT_TOLERANCE) for p in pixel_grid(x, w, y, h)]
    if kind == "SepCMYK":
        t = tint[0]
        return [(p, ("cmyk", [t * v for v in params]), tol) for p, tol in flat]
    if kind == "SepGray":
        t = tint[0]
        return [(p, ("gray", [1 + t * (params[0] - 1)]), tol) for p, tol in flat]
    if kind == "SepLab":
        t = tint[0]
        lab = [100 + t * (params[0] - 100), t * params[1], t * params[2]]
        return [(p, ("lab", lab), tol) for p, tol in flat]
    if kind == "SepCalc":
        t = tint[0]
        return [(p, ("cmyk", [0.5 * t, 0.25 * t, 0, t]), tol) for p, tol in flat]
    if kind == "Process":
        return [(p, ("cmyk", list(tint)), tol) for p, tol in flat]
    if kind == "CalRGB":
        return [(p, ("calrgb", list(tint)), tol) for p, tol in flat]
    if kind == "CalGray":
        return [(p, ("calgray", list(tint)), tol) for p, tol in flat]
    if kind == "AxialGray":
        # C0 [0], C1 [end], N 1 over the domain: the gray is the domain value times end.
        x0, x1, d0, d1, end = params
        out = []
        for p in pixel_centres_along(x, w, y, h):
            d = d0 + axial_s(p[0], x0, x1) * (d1 - d0)
            out.append((p, ("gray", [clamp(end * d)]), SMOOTH_TOLERANCE))
        return out
    if kind == "AxialToDefault":
        x0, x1 = params[0], params[1]
        cmyk = params[2:]
        out = []
        for p in pixel_centres_along(x, w, y, h):
            s = axial_s(p[0], x0, x1)
            out.append((p, ("cmyk", [(1 - s) * v for v in cmyk]), SMOOTH_TOLERANCE))
        return out
    if kind == "Tiling":
        period = params[0]
        squares = [params[i:i + 4] for i in range(1, len(params), 4)]
        xs = [v for s in squares for v in (s[0], s[2])]
        ys = [v for s in squares for v in (s[1], s[3])]
        out = []
        for p in pixel_grid(x, w, y, h):
            if near_edge(p[0], period, xs) or near_edge(p[1], period, ys):
                continue
            mx, my = p[0] % period, p[1] % period
            inside = any(s[0] < mx < s[2] and s[1] < my < s[3] for s in squares)
            out.append((p, ("rgb", [0, 0, 1]) if inside else None, FLAT_TOLERANCE))
        return out
    if kind == "TilingUnbounded":
        x0, x1 = params
        return [(p, ("gray", [axial_s(p[0], x0, x1)]), SMOOTH_TOLERANCE)
                for p in pixel_centres_along(x, w, y, h)]
    raise ValueError("unknown kind " + kind)


def paint(space, components):
    numbers = " ".join("%.6f" % v for v in components)
    if space == "cmyk":
        return numbers + " k"
    if space == "gray":
        return numbers + " g"
    if space == "rgb":
        return numbers + " rg"
    names = {"lab": "/Lab", "calrgb": "/CalRGB", "calgray": "/CalGray"}
    return names[space] + " cs " + numbers + " sc"


def write_reference(path, width, height, samples):
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(width, height))
    page.Resources = pikepdf.Dictionary(ColorSpace=pikepdf.Dictionary(
        Lab=pdf.make_indirect(pikepdf.Array(LAB_D50)),
        CalRGB=pdf.make_indirect(pikepdf.Array(CAL_RGB)),
        CalGray=pdf.make_indirect(pikepdf.Array(CAL_GRAY))))
    ops = []
    for (cx, cy), colour, _ in samples:
        if colour is None:
            continue
        ops.append("q %s %d %d 1 1 re f Q" % (paint(*colour), int(cx), int(cy)))
    page.Contents = pdf.make_stream("\n".join(ops).encode("ascii"))
    pdf.save(path)


def read_image(path):
    """(width, height, channels, bytes) of a binary PPM, PGM or PAM file."""
    data = open(path, "rb").read()
    if data.startswith(b"P7"):
        header, _, body = data.partition(b"ENDHDR\n")
        fields = dict(line.split(b" ", 1) for line in header.split(b"\n")[1:] if b" " in line)
        return int(fields[b"WIDTH"]), int(fields[b"HEIGHT"]), int(fields[b"DEPTH"]), body
    parts = data.split(None, 4)
    channels = {b"P6": 3, b"P5": 1}[parts[0]]
    return int(parts[1]), int(parts[2]), channels, parts[4]


def render(tool, pdf, out):
    if tool == "gs":
        image = out + ".pam"
        command = ["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pamcmyk32",
                   "-r%d" % DPI, "-o", image, pdf]
    elif tool == "pdftoppm":
        image = out + ".ppm"
        command = ["pdftoppm", "-r", str(DPI), "-aa", "no", "-aaVector", "no", "-singlefile",
                   pdf, out]
    else:
        image = out + ".ppm"
        command = ["mutool", "draw", "-q", "-A", "0", "-r", str(DPI), "-c", "rgb", "-o", image,
                   pdf, "1"]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=120)
    return read_image(image)


def pixel(image, cx, cy):
    width, height, channels, body = image
    row = height - 1 - int(cy * DPI / 72)
    column = int(cx * DPI / 72)
    start = (row * width + column) * channels
    return list(body[start:start + channels])


def main(made, folder):
    problems = []
    samples = []
    with pikepdf.open(made) as pdf:
        box = [float(v) for v in pdf.pages[0].MediaBox]
        width, height = box[2] - box[0], box[3] - box[1]
        labelled = []
        for case in pdf.Root.QzvCases:
            kind = str(case.Kind)[1:]
            rect = [float(v) for v in case.Rect]
            params = [float(v) for v in case.get("/Params", [])]
            tint = [float(v) for v in case.get("/Tint", [])]
            for sample in expected_samples(kind, rect, params, tint):
                samples.append(sample)
                labelled.append(kind)
    reference = folder + "/reference.pdf"
    write_reference(reference, width, height, samples)
    for tool in ("gs", "pdftoppm", "mutool"):
        got = render(tool, made, folder + "/made-" + tool)
        want = render(tool, reference, folder + "/reference-" + tool)
        if got[:3] != want[:3]:
            problems.append("%s: image sizes %r and %r" % (tool, got[:3], want[:3]))
            continue
        for kind, ((cx, cy), colour, tolerance) in zip(labelled, samples):
            a = pixel(got, cx, cy)
            b = pixel(want, cx, cy)
            if tool == "mutool" and kind.startswith("Sep"):
                tolerance = max(tolerance, MUTOOL_SPOT_TOLERANCE)
            if any(abs(p - q) > tolerance for p, q in zip(a, b)):
                problems.append("%s %s at (%g, %g): made %r, reference %r" %
                                (tool, kind, cx, cy, a, b))
            if tool == "gs" and colour is not None and colour[0] == "cmyk":
                own = [round(v * 255) for v in colour[1]]
                if any(abs(p - q) > tolerance for p, q in zip(a, own)):
                    problems.append("gs %s at (%g, %g): made %r, the colour %r" %
                                    (kind, cx, cy, a, own))
    for line in problems[:40]:
        print(line)
    print("failed %d" % len(problems) if problems else "ok %d" % len(samples))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
