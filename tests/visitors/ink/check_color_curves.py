"""Compares the colours of a colour-curve run's output with a NumPy model of the curve.

check_color_curves.py <input.pdf> <output.pdf> <curve text> <components>

The curve text is eight numbers per cubic Bezier segment (start, end, first control, second
control, x before y, ";" between); the model samples every segment densely and looks y up by
linear interpolation in x. <components> names the colour spaces whose every component the run
curved (any of gray, rgb, cmyk, spot for Separation colorants other than the process ones,
process-colorant for those, comma separated); the components of other spaces must stay.
One line per compared item: "ok <item>" or "FAIL <item> <details>".
"""
import sys

import numpy as np
import pikepdf

SPACES = {"/DeviceGray": "gray", "/DeviceRGB": "rgb", "/DeviceCMYK": "cmyk",
          "/G": "gray", "/RGB": "rgb", "/CMYK": "cmyk"}
OPERATORS = {"g": "gray", "rg": "rgb", "k": "cmyk"}


def curve_model(text):
    numbers = [float(v) for v in text.split(";") if v]
    xs = []
    ys = []
    t = np.linspace(0.0, 1.0, 20001)
    for i in range(len(numbers) // 8):
        s = numbers[8 * i:8 * i + 8]
        p = [(s[0], s[1]), (s[4], s[5]), (s[6], s[7]), (s[2], s[3])]
        b = [(1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t ** 2, t ** 3]
        xs.append(sum(b[k] * p[k][0] for k in range(4)))
        ys.append(sum(b[k] * p[k][1] for k in range(4)))
    x = np.concatenate(xs)
    y = np.concatenate(ys)
    return lambda v: np.clip(np.interp(v, x, y), 0.0, 1.0)


class Reporter:
    def __init__(self):
        self.failed = False

    def compare(self, item, actual, expected, tolerance):
        actual = np.asarray(actual, dtype=float)
        expected = np.asarray(expected, dtype=float)
        if actual.shape != expected.shape:
            print("FAIL %s shapes %s %s" % (item, actual.shape, expected.shape))
            return
        worst = float(np.max(np.abs(actual - expected))) if actual.size else 0.0
        if worst > tolerance:
            print("FAIL %s off by %.6f: %s expected %s" % (item, worst, actual.tolist(),
                                                            expected.tolist()))
        else:
            print("ok %s" % item)


def paint_colours(page):
    """(operator, operands) of the page's colour operators, in order, and the fill colour at
    each Do of a stencil mask."""
    found = []
    fill = None
    spaces = {"fill": None, "stroke": None}
    resources = page.obj.Resources.get("/ColorSpace", {})
    for operands, operator in pikepdf.parse_content_stream(page):
        name = str(operator)
        side = "stroke" if name[0].isupper() else "fill"
        if name.lower() in OPERATORS:
            values = [float(v) for v in operands]
            found.append((name, values, OPERATORS[name.lower()]))
            if name in OPERATORS:
                fill = (OPERATORS[name], values)
        elif name in ("cs", "CS"):
            spaces[side] = resources.get(operands[0])
        elif name.lower() in ("sc", "scn"):
            space = spaces[side]
            kind = None
            if isinstance(space, pikepdf.Array) and str(space[0]) == "/Separation":
                process = str(space[1]) in ("/Cyan", "/Magenta", "/Yellow", "/Black")
                kind = "process-colorant" if process else "spot"
            values = [float(v) for v in operands]
            found.append((name, values, kind))
        elif name == "Do":
            xobject = page.obj.Resources.XObject[operands[0]]
            if xobject.get("/ImageMask", False) and fill:
                found.append(("mask", fill[1], fill[0]))
    return found


def painted_images(page):
    """The image XObjects the page paints, in painting order."""
    xobjects = page.obj.Resources.get("/XObject", {})
    found = []
    for operands, operator in pikepdf.parse_content_stream(page):
        if str(operator) == "Do":
            xobject = xobjects[operands[0]]
            if xobject.Subtype == pikepdf.Name.Image:
                found.append(xobject)
    return found


def image_colours(stream):
    """The colour of every pixel (rows of components, Decode applied, palettes looked up)."""
    image = pikepdf.PdfImage(stream)
    data = stream.read_bytes()
    bits = int(stream.BitsPerComponent)
    space = stream.ColorSpace
    width = int(stream.Width)
    height = int(stream.Height)
    if isinstance(space, pikepdf.Array) and str(space[0]) == "/Indexed":
        base = SPACES[str(space[1])]
        n = {"gray": 1, "rgb": 3, "cmyk": 4}[base]
        lookup = space[3]
        palette = lookup.read_bytes() if isinstance(lookup, pikepdf.Stream) else bytes(lookup)
        indices = np.frombuffer(data, dtype=np.uint8)[:width * height]
        colours = [[palette[i * n + k] / 255 for k in range(n)] for i in indices]
        return base, np.array(colours), indices
    kind = SPACES[str(space)]
    n = {"gray": 1, "rgb": 3, "cmyk": 4}[kind]
    if bits == 16:
        samples = np.frombuffer(data, dtype=">u2").astype(float) / 65535
    else:
        samples = np.frombuffer(data, dtype=np.uint8).astype(float) / 255
    samples = samples[:width * height * n].reshape(-1, n)
    decode = [float(v) for v in stream.get("/Decode", [0, 1] * n)]
    for k in range(n):
        samples[:, k] = decode[2 * k] + samples[:, k] * (decode[2 * k + 1] - decode[2 * k])
    del image
    return kind, samples, None


def function_value(function, x):
    kind = int(function.FunctionType)
    if kind == 2:
        c0 = np.array([float(v) for v in function.get("/C0", [0])])
        c1 = np.array([float(v) for v in function.get("/C1", [1])])
        return c0 + x ** float(function.get("/N", 1)) * (c1 - c0)
    if kind == 0:
        size = int(function.Size[0])
        bits = int(function.BitsPerSample)
        rng = [float(v) for v in function.Range]
        n = len(rng) // 2
        data = function.read_bytes()
        if bits == 8:
            s = np.frombuffer(data, dtype=np.uint8).astype(float) / 255
        elif bits == 16:
            s = np.frombuffer(data, dtype=">u2").astype(float) / 65535
        else:
            raise ValueError("bits %d" % bits)
        s = s[:size * n].reshape(size, n)
        d = [float(v) for v in function.Domain]
        e = [float(v) for v in function.get("/Encode", [0, size - 1])]
        position = e[0] + (x - d[0]) * (e[1] - e[0]) / (d[1] - d[0])
        out = [np.interp(position, np.arange(size), s[:, k]) for k in range(n)]
        return np.array([rng[2 * k] + out[k] * (rng[2 * k + 1] - rng[2 * k]) for k in range(n)])
    if kind == 3:
        bounds = [float(v) for v in function.Bounds]
        d = [float(v) for v in function.Domain]
        edges = [d[0]] + bounds + [d[1]]
        encode = [float(v) for v in function.Encode]
        for i, piece in enumerate(function.Functions):
            if x <= edges[i + 1] or i == len(function.Functions) - 1:
                lo, hi = edges[i], edges[i + 1]
                u = encode[2 * i] + (x - lo) * (encode[2 * i + 1] - encode[2 * i]) / (hi - lo)
                return function_value(piece, u)
    raise ValueError("function type %d" % kind)


def main(before, after, text, curved):
    f = curve_model(text)
    curved = set(curved.split(","))
    report = Reporter()
    old = pikepdf.open(before)
    new = pikepdf.open(after)
    old_page, new_page = old.pages[0], new.pages[0]

    old_ops, new_ops = paint_colours(old_page), paint_colours(new_page)
    if len(old_ops) != len(new_ops):
        print("FAIL operators %s %s" % (old_ops, new_ops))
    for i, ((name, values, kind), (_, new_values, _)) in enumerate(zip(old_ops, new_ops)):
        expected = f(np.array(values)) if kind in curved else values
        report.compare("%s#%d" % (name, i), new_values, expected, 2e-3)

    for number, (stream, new_stream) in enumerate(zip(painted_images(old_page),
                                                      painted_images(new_page))):
        key = "%d%s" % (number, stream.get("/Name", ""))
        new_x = {key: new_stream}
        if stream.get("/ImageMask", False):
            continue
        kind, colours, indices = image_colours(stream)
        new_kind, new_colours, new_indices = image_colours(new_x[key])
        # 8-bit samples come back truncated to the level below the table's output.
        tolerance = 5e-4 if int(stream.BitsPerComponent) == 16 else 1 / 255 + 5e-4
        if int(stream.BitsPerComponent) == 1:
            report.compare("image%s" % key, new_x[key].read_bytes() == stream.read_bytes(),
                           True, 0)
            continue
        expected = f(colours) if kind in curved else colours
        report.compare("image%s" % key, new_colours, expected, tolerance)
        if indices is not None:
            report.compare("indices%s" % key, new_indices, indices, 0)

    old_sh = old_page.obj.Resources.get("/Shading", {})
    new_sh = new_page.obj.Resources.get("/Shading", {})
    for key in sorted(old_sh.keys()):
        if len(new_sh) != 1:
            print("FAIL shading%s count %d" % (key, len(new_sh)))
            continue
        shading = new_sh[list(new_sh.keys())[0]]
        kind = SPACES[str(old_sh[key].ColorSpace)]
        for x in (0.0, 0.25, 0.5, 0.75, 1.0):
            colour = function_value(old_sh[key].Function, x)
            expected = f(colour) if kind in curved else colour
            report.compare("shading%s@%.2f" % (key, x), function_value(shading.Function, x),
                           expected, 0.01)


if __name__ == "__main__":
    main(*sys.argv[1:5])
