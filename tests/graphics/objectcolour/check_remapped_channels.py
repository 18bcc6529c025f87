#!/usr/bin/python3
"""Checks the remapped shadings and image of a saved file against remap.pdf, from qpdf --json
alone.

Usage: check_remapped_channels.py remap.pdf saved.pdf case

The source space holds Orange and Green; its tint transform gives CMYK (Green, 0.5 Orange,
Orange, 0). The cases: moved (Orange to Red), merged (Orange onto Green), dropped (Green) and
converted (Orange into the process colorants through the whole space, Green at 0). Two values
on one channel combine as inks: 1 - (1 - a)(1 - b). The saved page holds AX and M4 remapped,
their sources as AX0 and M40, and the remapped image Im."""
import base64
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_converted_shadings import File, evaluate  # noqa: E402

CASES = {
    "moved": (["Red", "Green"], lambda o, g: [o, g]),
    "merged": (["Green"], lambda o, g: [1 - (1 - o) * (1 - g)]),
    "dropped": (["Orange"], lambda o, g: [o]),
    "converted": (["Cyan", "Magenta", "Yellow", "Black", "Green"],
                  lambda o, g: [0, 0.5 * o, o, 0, g]),
}


def fail(message):
    raise SystemExit(message)


def colorants(space):
    if space[0] == "/DeviceN":
        return [n[1:] for n in space[1]]
    if space[0] == "/Separation":
        return [space[1][1:]]
    fail("space %s" % space[0])


def page_resources(f):
    for entry in f.objects.values():
        value = entry.get("value")
        if isinstance(value, dict) and value.get("/Type") == "/Page":
            return f.resolve(value["/Resources"])
    fail("no page")


def records(stream, n):
    """(x, y, components) of a type 4 mesh of 8-bit flags, coordinates and components."""
    d = stream["dict"]
    if (d["/BitsPerFlag"], d["/BitsPerCoordinate"], d["/BitsPerComponent"]) != (8, 8, 8):
        fail("mesh widths changed")
    data = base64.b64decode(stream["data"])
    decode = d["/Decode"]
    if len(decode) != 4 + 2 * n:
        fail("Decode %s for %d components" % (decode, n))
    out = []
    size = 3 + n
    for at in range(0, len(data) - size + 1, size):
        raw = data[at + 3:at + size]
        out.append((data[at + 1], data[at + 2],
                    [decode[4 + 2 * k] + raw[k] * (decode[5 + 2 * k] - decode[4 + 2 * k]) / 255
                     for k in range(n)]))
    return out


def main(source_path, saved_path, case):
    names, model = CASES[case]
    source = page_resources(File(source_path))
    saved = page_resources(File(saved_path))
    if saved["/Shading"]["/AX0"] != source["/Shading"]["/AX"] or \
            saved["/Shading"]["/M40"] != source["/Shading"]["/M4"]:
        fail("a source shading changed")
    ax, m4, im = saved["/Shading"]["/AX"], saved["/Shading"]["/M4"], saved["/XObject"]["/Im"]
    for what, space in (("AX", ax["/ColorSpace"]), ("M4", m4["dict"]["/ColorSpace"]),
                        ("Im", im["dict"]["/ColorSpace"])):
        if colorants(space) != names:
            fail("%s colorants %s, not %s" % (what, colorants(space), names))
    n = len(names)

    worst = 0.0
    for j in range(201):
        t = j / 200.0
        want = model(*evaluate(source["/Shading"]["/AX"]["/Function"], t))
        got = evaluate(ax["/Function"], t)
        if len(got) != n:
            fail("AX function gives %d values, not %d" % (len(got), n))
        worst = max(worst, max(abs(a - b) for a, b in zip(got, want)))
    if worst > 0.0075:
        fail("AX off by %g" % worst)

    before = records(source["/Shading"]["/M4"], 2)
    after = records(m4, n)
    if len(before) != len(after):
        fail("M4 holds %d records, not %d" % (len(after), len(before)))
    for (x, y, c), (u, v, d) in zip(before, after):
        want = model(*c)
        if (x, y) != (u, v) or max(abs(a - b) for a, b in zip(d, want)) > 1 / 255 + 1e-9:
            fail("M4 record %s %s %s, want %s" % (u, v, d, want))

    if im["dict"]["/BitsPerComponent"] != 8:
        fail("image depth changed")
    src = base64.b64decode(source["/XObject"]["/Im"]["data"])
    dst = base64.b64decode(im["data"])
    if len(dst) != len(src) // 2 * n:
        fail("image holds %d samples, not %d" % (len(dst), len(src) // 2 * n))
    for p in range(len(src) // 2):
        want = model(src[2 * p] / 255, src[2 * p + 1] / 255)
        got = dst[p * n:(p + 1) * n]
        if max(abs(g - w * 255) for g, w in zip(got, want)) > 1.0 + 1e-9:
            fail("image pixel %d: %s, want %s" % (p, list(got), [w * 255 for w in want]))
    print("%s: AX within %.6f, %d mesh records, %d pixels" % (case, worst, len(after),
                                                               len(src) // 2))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
