#!/usr/bin/env python3
"""Checks every colour space, function and pattern saved under /QzvMade in the catalog of the
given file, key by key, against what qpdf's JSON reads: each dictionary has exactly the keys
listed here (a stream also its /Length), each value is the one listed, objects listed as
indirect are references and all others are direct, and stream data (inflated where the stream
is Flate-compressed) are as listed.
Single-precision constants are rounded through struct; numbers compare within 1e-5, the
precision of the file's decimal numbers. Prints one line per mismatch, or "ok".
"""
import base64
import json
import struct
import subprocess
import sys
import zlib


def single(value):
    return struct.unpack("f", struct.pack("f", value))[0]


class Indirect:
    """An object of its own in the file, reached through a reference."""

    def __init__(self, value):
        self.value = value


class Stream:
    """A stream dictionary; data is the decoded data, or a test on it."""

    def __init__(self, entries, data):
        self.entries = entries
        self.data = data


def name(text):
    return "/" + text


def interpolation(c0, c1, **more):
    entries = {"/FunctionType": 2, "/Domain": [0, 1], "/C0": c0, "/C1": c1, "/N": 1}
    entries.update({name(k): v for k, v in more.items()})
    return Indirect(entries)


def cal_rgb():
    return Indirect([name("CalRGB"), {
        "/WhitePoint": [single(0.9505), 1, single(1.089)],
        "/BlackPoint": [0, 0, 0],
        "/Matrix": [single(v) for v in (0.4124, 0.2126, 0.0193, 0.3576, 0.7152, 0.1192, 0.1805,
                                        0.0722, 0.9505)],
        "/Gamma": [single(2.2222)] * 3,
    }])


EXPECTED = {
    "Sep": Indirect([name("Separation"), name("Gold"), name("DeviceCMYK"),
                     interpolation([0, 0, 0, 0], [0.1, 0.2, 0.3, 0.4])]),
    "Gray": Indirect([name("Separation"), name("Gold"), name("DeviceGray"),
                      interpolation([1], [0.3])]),
    "Lab": Indirect([name("Separation"), name("Gold"),
                     Indirect([name("Lab"), {
                         "/WhitePoint": [single(0.9642), 1, single(0.8251)],
                         "/BlackPoint": [0, 0, 0],
                         "/Range": [-128, 127, -128, 127],
                     }]),
                     interpolation([100, 0, 0], [50, 20, -30],
                                   Range=[0, 100, -128, 127, -128, 127])]),
    "Process": Indirect([name("DeviceN"),
                         [name("Cyan"), name("Magenta"), name("Yellow"), name("Black")],
                         name("DeviceCMYK"),
                         Indirect(Stream({"/FunctionType": 4, "/Domain": [0, 1] * 4,
                                          "/Range": Indirect([0, 1] * 4)}, b"{ }"))]),
    "CalRGB": cal_rgb(),
    "CalGray": Indirect([name("CalGray"), {
        "/WhitePoint": [single(0.9595), 1, single(1.089)],
        "/BlackPoint": [0, 0, 0],
        "/Gamma": single(2.2222),
    }]),
    "Pattern": Indirect([name("Pattern"), cal_rgb()]),
    "Calc": Indirect(Stream({"/FunctionType": 4, "/Domain": [0, 1, 0, 1],
                             "/Range": [0, 1, 0, 1, 0, 1]}, b"{ pop pop 0.5 0.5 0.5 }")),
    "Axial": Indirect({"/PatternType": 2, "/Shading": {
        "/ShadingType": 2,
        "/ColorSpace": name("DeviceGray"),
        "/Coords": [0, 0, 100, 0],
        # The function the caller gave, as it gave it.
        "/Function": {"/FunctionType": 2, "/Domain": [0, 2], "/N": 1},
        "/Extend": [True, True],
        "/Domain": [0, 2],
    }}),
    "AxialDefault": Indirect({"/PatternType": 2, "/Shading": {
        "/ShadingType": 2,
        "/ColorSpace": name("DeviceCMYK"),
        "/Coords": [0, 0, 0, 50],
        # From the colour to no colorant.
        "/Function": interpolation([0.1, 0.2, 0.3, 0.4], [0, 0, 0, 0]),
        "/Extend": [True, True],
    }}),
    "Tiling": Indirect(Stream({
        "/Type": name("Pattern"),
        "/PatternType": 1,
        "/PaintType": 1,
        "/TilingType": 1,
        "/BBox": [2, 3, 6, 8],
        "/XStep": 4,
        "/YStep": 5,
        "/Filter": name("FlateDecode"),
    }, lambda data: b" re" in data and b"rg" in data)),
}


def main(path):
    text = subprocess.run(["qpdf", "--json=2", "--json-stream-data=inline",
                           "--decode-level=none", path],
                          check=True, capture_output=True).stdout
    objects = json.loads(text)["qpdf"][1]
    problems = []

    def is_reference(v):
        return isinstance(v, str) and v.endswith(" R")

    def lookup(reference):
        return objects["obj:" + reference]

    def compare(where, got, want):
        if isinstance(want, Indirect):
            if not is_reference(got):
                problems.append("%s: direct, not a reference: %r" % (where, got))
                return
            entry = lookup(got)
            if isinstance(want.value, Stream):
                if "stream" not in entry:
                    problems.append("%s: not a stream" % where)
                    return
                compare_stream(where, entry["stream"], want.value)
            else:
                compare(where, entry.get("value"), want.value)
            return
        if is_reference(got):
            problems.append("%s: a reference, not direct" % where)
            return
        if isinstance(want, dict):
            if not isinstance(got, dict):
                problems.append("%s: %r is no dictionary" % (where, got))
                return
            compare_entries(where, got, want, set())
        elif isinstance(want, list):
            if not isinstance(got, list) or len(got) != len(want):
                problems.append("%s: %r, not %d elements" % (where, got, len(want)))
                return
            for i, (g, w) in enumerate(zip(got, want)):
                compare("%s[%d]" % (where, i), g, w)
        elif isinstance(want, bool):
            if got is not want:
                problems.append("%s: %r != %r" % (where, got, want))
        elif isinstance(want, (int, float)):
            if isinstance(got, bool) or not isinstance(got, (int, float)) or \
                    abs(got - want) > 1e-5:
                problems.append("%s: %r != %r" % (where, got, want))
        elif got != want:
            problems.append("%s: %r != %r" % (where, got, want))

    def compare_entries(where, got, want, added):
        keys = set(got) - added
        if keys != set(want):
            problems.append("%s: keys %s, not %s" % (where, sorted(keys), sorted(want)))
        for key in want:
            if key in got:
                compare(where + key, got[key], want[key])

    def compare_stream(where, stream, want):
        compare_entries(where, stream["dict"], want.entries, {"/Length"})
        data = base64.b64decode(stream.get("data", ""))
        if stream["dict"].get("/Filter") == "/FlateDecode":
            data = zlib.decompress(data)
        ok = want.data(data) if callable(want.data) else data == want.data
        if not ok:
            problems.append("%s: data %r" % (where, data))

    root = lookup(objects["trailer"]["value"]["/Root"])["value"]
    made = root["/QzvMade"]
    if is_reference(made):
        made = lookup(made)["value"]
    if set(made) != {name(k) for k in EXPECTED}:
        problems.append("made: keys %s" % sorted(made))
    for key, want in EXPECTED.items():
        if name(key) in made:
            compare(key, made[name(key)], want)
    print("\n".join(problems) if problems else "ok")


if __name__ == "__main__":
    main(sys.argv[1])
