#!/usr/bin/env python3
"""Extracts the JBIG2 image streams of a PDF file with qpdf, for comparison with jbig2dec.

Usage: jbig2_extract.py FILE.pdf OUTDIR

For every image stream whose last filter is JBIG2Decode it writes OUTDIR/<n>.jb2 (the embedded
JBIG2 data, earlier filters such as FlateDecode undone) and, when the stream names JBIG2Globals,
OUTDIR/<n>.glob (the globals' decoded data). A stream without globals that holds dictionaries
or code tables is written a second time as <n>s.jb2 with those segments moved into <n>s.glob,
so that globals are exercised too (segments are found by number wherever they are). It prints
one line per stream: "<n> <width> <height> <globals: 1 or 0>". Streams whose earlier filters
it cannot undo are left out.
"""
import json
import os
import struct
import subprocess
import sys
import zlib

# Symbol dictionary, pattern dictionary, tables.
SHAREABLE = (0, 16, 53)


def segments(data):
    """Splits embedded JBIG2 data into (type, bytes) segments; None when it cannot."""
    out = []
    p = 0
    while p < len(data):
        start = p
        if p + 6 > len(data):
            return None
        number = struct.unpack(">I", data[p:p + 4])[0]
        kind = data[p + 4] & 0x3F
        page4 = data[p + 4] & 0x40
        count = data[p + 5] >> 5
        p += 5
        if count == 7:
            count = struct.unpack(">I", data[p:p + 4])[0] & 0x1FFFFFFF
            p += 4 + (count + 8) // 8
        else:
            p += 1
        width = 1 if number <= 256 else 2 if number <= 65536 else 4
        p += count * width + (4 if page4 else 1)
        if p + 4 > len(data):
            return None
        length = struct.unpack(">I", data[p:p + 4])[0]
        if length == 0xFFFFFFFF:
            return None
        p += 4 + length
        out.append((kind, data[start:p]))
    return out


def split(data):
    """(globals, page) with the shareable segments moved out, or None."""
    parts = segments(data)
    if not parts or not any(kind in SHAREABLE for kind, _ in parts):
        return None
    return (b"".join(s for kind, s in parts if kind in SHAREABLE),
            b"".join(s for kind, s in parts if kind not in SHAREABLE))


def qpdf(*args):
    return subprocess.run(["qpdf", *args], check=False, capture_output=True).stdout


def as_list(value):
    if value is None:
        return []
    return value if isinstance(value, list) else [value]


def main():
    pdf, outdir = sys.argv[1], sys.argv[2]
    data = qpdf("--json=2", "--json-key=qpdf", pdf)
    try:
        objects = json.loads(data)["qpdf"][1]
    except (ValueError, KeyError, IndexError):
        return
    for key, value in objects.items():
        if "stream" not in value:
            continue
        d = value["stream"]["dict"]
        filters = as_list(d.get("/Filter"))
        if not filters or filters[-1] != "/JBIG2Decode":
            continue
        if any(f not in ("/FlateDecode", "/Fl") for f in filters[:-1]):
            continue
        number = key.split(":")[1].split()[0]
        raw = qpdf("--show-object=" + number, "--raw-stream-data", pdf)
        try:
            for _ in filters[:-1]:
                raw = zlib.decompress(raw)
        except zlib.error:
            continue
        parms = as_list(d.get("/DecodeParms"))
        parms = parms[-1] if len(parms) == len(filters) and parms[-1] else {}
        globals_ref = parms.get("/JBIG2Globals") if isinstance(parms, dict) else None
        has_globals = 0
        if isinstance(globals_ref, str) and globals_ref.endswith(" R"):
            gnum = globals_ref.split()[0]
            glob = qpdf("--show-object=" + gnum, "--filtered-stream-data", pdf)
            with open(os.path.join(outdir, number + ".glob"), "wb") as f:
                f.write(glob)
            has_globals = 1
        with open(os.path.join(outdir, number + ".jb2"), "wb") as f:
            f.write(raw)
        print(number, d.get("/Width", 0), d.get("/Height", 0), has_globals)
        parts = None if has_globals else split(raw)
        if parts:
            for suffix, part in (("s.glob", parts[0]), ("s.jb2", parts[1])):
                with open(os.path.join(outdir, number + suffix), "wb") as f:
                    f.write(part)
            print(number + "s", d.get("/Width", 0), d.get("/Height", 0), 1)


if __name__ == "__main__":
    main()
