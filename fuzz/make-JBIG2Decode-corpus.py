#!/usr/bin/env python3
"""Writes the seed corpus of the JBIG2Decode fuzz target into fuzz/corpus/JBIG2Decode/.

Each seed is: the length of the globals as two bytes, big-endian (0xFFFF: no globals), the
globals, then the page data. The seeds are the small JBIG2 streams of the shared test corpus
(../shared/corpus/pdfjs, taken out with qpdf by tests/pdf/filters/jbig2_extract.py), each once
as it is and, when it holds dictionaries or tables, once more with those segments moved into
the globals (jbig2_extract.py makes both); the shapes the corpus lacks, made by
tests/pdf/filters/jbig2_encode.py (refinement with typical prediction, refinement/aggregate
symbol dictionaries); and a few hand-made streams, some under their names (hand-*): empty
generic regions with typical prediction and a whole JBIG2 file in place of embedded data.
"""
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CORPUS = os.path.join(ROOT, "..", "shared", "corpus", "pdfjs")
OUT = os.path.join(HERE, "corpus", "JBIG2Decode")
EXTRACT = os.path.join(ROOT, "tests", "pdf", "filters", "jbig2_extract.py")
ENCODE = os.path.join(ROOT, "tests", "pdf", "filters", "jbig2_encode.py")
MAX_SEED = 4096


def seed(globals_data, page):
    if globals_data is None:
        return b"\xff\xff" + page
    return struct.pack(">H", len(globals_data)) + globals_data + page


def hand_made():
    def seg(number, kind, refs, data):
        s = struct.pack(">IBB", number, kind, len(refs) << 5) + bytes(refs)
        return s + b"\x01" + struct.pack(">I", len(data)) + data

    page = seg(2, 48, [], struct.pack(">IIIIBH", 8, 4, 0, 0, 0, 0))
    patterns = seg(1, 16, [], b"\x01\x04\x04" + struct.pack(">I", 1) + b"\x36\xff")
    halftone = seg(3, 22, [1], struct.pack(">IIIIB", 8, 4, 0, 0, 0) + b"\x01" +
                   struct.pack(">IIiiHH", 2, 1, 0, 0, 1024, 0) + b"\x50")
    striped = seg(0, 48, [], struct.pack(">IIIIBH", 8, 0xFFFFFFFF, 0, 0, 4, 0x8040))
    region = seg(1, 38, [], struct.pack(">IIIIB", 8, 20, 0, 100, 4) + b"\x01\xff\xff\xff")
    return [seed(patterns, page + halftone), seed(None, striped + region)]


def hand_named():
    """Hand-made seeds kept under their names: shapes that once went wrong."""
    def seg(number, kind, data):
        return struct.pack(">IBBB", number, kind, 0, 1) + struct.pack(">I", len(data)) + data

    page = seg(0, 48, struct.pack(">IIIIBH", 8, 2, 0, 0, 0, 0))
    # Arithmetic generic regions with typical prediction (TPGDON), template 0, nominal adaptive
    # pixels: 0 pixels wide (its rows were copied from a null row) and 0 rows high.
    typical = b"\x08\x03\xff\xfd\xff\x02\xfe\xfe\xfe" + b"\xff" * 8
    zero_width = seg(1, 38, struct.pack(">IIIIB", 0, 5, 0, 0, 0) + typical)
    zero_height = seg(1, 38, struct.pack(">IIIIB", 8, 0, 0, 0, 0) + typical)
    mmr_white = seg(1, 38, struct.pack(">IIIIB", 8, 2, 0, 0, 0) + b"\x01\xff")
    # A whole JBIG2 file (file header, sequential, one page) where the embedded form belongs.
    whole_file = b"\x97JB2\r\n\x1a\n\x01" + struct.pack(">I", 1) + page + mmr_white
    return {
        "hand-generic-zero-width-tpgdon": seed(None, page + zero_width),
        "hand-generic-zero-height-tpgdon": seed(None, page + zero_height),
        "hand-whole-jbig2-file": seed(None, whole_file),
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = hand_made()
    shapes = hand_named()
    if not os.path.isdir(CORPUS):
        sys.exit("the shared corpus is missing: " + CORPUS)
    with tempfile.TemporaryDirectory() as tmp:
        for name in sorted(os.listdir(CORPUS)):
            path = os.path.join(CORPUS, name)
            if not name.endswith(".pdf") or b"JBIG2Decode" not in open(path, "rb").read():
                continue
            listing = subprocess.run([sys.executable, EXTRACT, path, tmp], check=True,
                                     capture_output=True, text=True).stdout
            for line in listing.splitlines():
                number = line.split()[0]
                page = open(os.path.join(tmp, number + ".jb2"), "rb").read()
                if len(page) > MAX_SEED:
                    continue
                globals_path = os.path.join(tmp, number + ".glob")
                globals_data = None
                if line.split()[3] == "1":
                    globals_data = open(globals_path, "rb").read()
                seeds.append(seed(globals_data, page))
        encoded = os.path.join(tmp, "encoded")
        os.makedirs(encoded)
        listing = subprocess.run([sys.executable, ENCODE, encoded], check=True,
                                 capture_output=True, text=True).stdout
        for line in listing.splitlines():
            name = line.split()[0]
            shapes["shape-" + name] = seed(
                None, open(os.path.join(encoded, name + ".jb2"), "rb").read())
    # Only the generated seeds are replaced: reproducers that fuzzing found stay.
    for old in os.listdir(OUT):
        if old.startswith(("seed-", "shape-", "hand-")):
            os.remove(os.path.join(OUT, old))
    unique = sorted(set(seeds))
    for i, data in enumerate(unique):
        with open(os.path.join(OUT, "seed-%03d" % i), "wb") as f:
            f.write(data)
    for name, data in shapes.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    print(len(unique) + len(shapes), "seeds")


if __name__ == "__main__":
    main()
