#!/usr/bin/python3
"""Checks converted shadings in a saved file against their sources, from qpdf --json alone.

Usage: check_converted_shadings.py source.pdf saved.pdf

The saved file's page holds the sources (AX, ST, M4) and their conversions (AXc, STc, M4c)
made with the tests' tint functions: gray g -> CMYK (0, 0, 0, 1 - g); RGB (r, g, b) ->
gray 0.25 r + 0.5 g + 0.25 b; CMYK (c, m, y, k) -> gray 1 - (c + m + y + k) / 4. The script
evaluates every written function (types 0, 2 and 3) at 201 points and compares with the tint
function of the source's colour (within 0.0075), decodes the converted mesh records with a
bit reader of its own and compares them with the tint of the source records (within one
step), and compares each source shading in both files, resolved through its references."""
import base64
import json
import math
import subprocess
import sys


def load(path):
    out = subprocess.run(["qpdf", "--json=2", "--json-stream-data=inline",
                          "--decode-level=generalized", path],
                         check=True, capture_output=True).stdout
    return json.loads(out)["qpdf"][1]


class File:
    def __init__(self, path):
        self.objects = load(path)

    def get(self, ref):
        return self.objects["obj:" + ref]

    def resolve(self, value):
        if isinstance(value, str) and value.endswith(" R"):
            entry = self.get(value)
            if "stream" in entry:
                return {"dict": self.resolve(entry["stream"]["dict"]),
                        "data": entry["stream"].get("data")}
            return self.resolve(entry["value"])
        if isinstance(value, dict):
            return {k: self.resolve(v) for k, v in value.items()}
        if isinstance(value, list):
            return [self.resolve(v) for v in value]
        return value

    def shadings(self):
        for key, entry in self.objects.items():
            value = entry.get("value")
            if isinstance(value, dict) and value.get("/Type") == "/Page":
                resources = self.resolve(value["/Resources"])
                return {k[1:]: v for k, v in resources["/Shading"].items()}
        raise SystemExit("no page")


def evaluate(function, t):
    if "dict" in function:
        d = function["dict"]
        kind = d["/FunctionType"]
    else:
        d = function
        kind = d["/FunctionType"]
    domain = d["/Domain"]
    t = min(max(t, domain[0]), domain[1])
    if kind == 2:
        c0 = d.get("/C0", [0.0])
        c1 = d.get("/C1", [1.0])
        x = t ** d["/N"]
        return [a + x * (b - a) for a, b in zip(c0, c1)]
    if kind == 3:
        bounds = [domain[0]] + d.get("/Bounds", []) + [domain[1]]
        for i in range(len(d["/Functions"])):
            if t < bounds[i + 1] or i == len(d["/Functions"]) - 1:
                e0, e1 = d["/Encode"][2 * i], d["/Encode"][2 * i + 1]
                span = bounds[i + 1] - bounds[i]
                u = e0 + (t - bounds[i]) * (e1 - e0) / span if span else e0
                return evaluate(d["/Functions"][i], u)
    if kind == 0:
        size = d["/Size"][0]
        bits = d["/BitsPerSample"]
        rng = d["/Range"]
        n = len(rng) // 2
        data = base64.b64decode(function["data"])
        per = bits // 8
        top = (1 << bits) - 1
        encode = d.get("/Encode", [0, size - 1])
        e = encode[0] + (t - domain[0]) * (encode[1] - encode[0]) / (domain[1] - domain[0])
        e = min(max(e, 0), size - 1)
        i0 = int(math.floor(e))
        i1 = min(i0 + 1, size - 1)
        f = e - i0

        def sample(i, k):
            at = (i * n + k) * per
            raw = int.from_bytes(data[at:at + per], "big")
            return rng[2 * k] + raw * (rng[2 * k + 1] - rng[2 * k]) / top

        return [sample(i0, k) * (1 - f) + sample(i1, k) * f for k in range(n)]
    raise SystemExit("function type %s" % kind)


def check_function(source, converted, tint, name):
    worst = 0.0
    for j in range(201):
        t = j / 200.0
        want = tint(evaluate(source["/Function"], t))
        got = evaluate(converted["/Function"], t)
        if len(got) != len(want):
            raise SystemExit("%s: %d outputs, not %d" % (name, len(got), len(want)))
        worst = max(worst, max(abs(a - b) for a, b in zip(got, want)))
    if worst > 0.0075:
        raise SystemExit("%s: off by %g" % (name, worst))
    print("%s within %.6f" % (name, worst))


def mesh_records(stream, n):
    d = stream["dict"]
    data = base64.b64decode(stream["data"])
    decode = d["/Decode"]
    out = []
    record = 3 + n
    for at in range(0, len(data) - record + 1, record):
        raw = data[at + 3:at + 3 + n]
        out.append(([data[at + 1], data[at + 2]],
                    [decode[4 + 2 * k] + raw[k] * (decode[5 + 2 * k] - decode[4 + 2 * k]) / 255
                     for k in range(n)]))
    return out


def main(source_path, saved_path):
    source = File(source_path)
    saved = File(saved_path)
    before = source.shadings()
    after = saved.shadings()
    for name in ("AX", "ST", "M4"):
        if before[name] != after[name]:
            raise SystemExit("source %s changed" % name)
    print("sources unchanged")
    check_function(after["AX"], after["AXc"], lambda g: [0, 0, 0, 1 - g[0]], "AXc")
    if after["AXc"]["/ColorSpace"] != "/DeviceCMYK":
        raise SystemExit("AXc space %s" % after["AXc"]["/ColorSpace"])
    if after["AXc"]["/Background"] != [0, 0, 0, 0.75]:
        raise SystemExit("AXc background %s" % after["AXc"]["/Background"])
    check_function(after["ST"], after["STc"],
                   lambda c: [0.25 * c[0] + 0.5 * c[1] + 0.25 * c[2]], "STc")
    src = mesh_records(after["M4"], 4)
    dst = mesh_records(after["M4c"], 1)
    if len(src) != len(dst):
        raise SystemExit("M4c holds %d records, not %d" % (len(dst), len(src)))
    for (p, c), (q, g) in zip(src, dst):
        want = 1 - sum(c) / 4
        if p != q or abs(g[0] - want) > 1 / 255 + 1e-9:  # packing truncates
            raise SystemExit("M4c record %s %s, want %s %s" % (q, g, p, want))
    if after["M4c"]["dict"]["/Decode"] != [0, 100, 0, 100, 0, 1]:
        raise SystemExit("M4c Decode %s" % after["M4c"]["dict"]["/Decode"])
    print("mesh records match")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
