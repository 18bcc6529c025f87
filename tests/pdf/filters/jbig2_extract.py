#!/usr/bin/env python3
"""Extracts the JBIG2 image streams of a PDF file with qpdf, for comparison with jbig2dec.

Usage: jbig2_extract.py FILE.pdf OUTDIR

For every image stream whose last filter is JBIG2Decode it writes OUTDIR/<n>.jb2 (the embedded
JBIG2 data, earlier filters such as FlateDecode undone) and, when the stream names JBIG2Globals,
OUTDIR/<n>.glob (the globals' decoded data). It prints one line per stream:
"<n> <width> <height> <globals: 1 or 0>". Streams whose earlier filters it cannot undo are
left out.
"""
import json
import os
import subprocess
import sys
import zlib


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


if __name__ == "__main__":
    main()
