#!/usr/bin/env python3
"""What fontTools' cffLib says about CFF programs, for the CFF reader and writer tests.

Usage:
  cff_reference.py extract OUTDIR FONT...   writes the 'CFF ' table of each OpenType font (of
      the first face of a collection) to OUTDIR/<font file name>.cff and prints the paths
  cff_reference.py compare SOURCE OURS ...  for each pair, reads both with cffLib and prints one
      line per difference in the Top DICTs, Private DICTs, charsets, FDSelect, Font DICTs,
      strings, global and local subroutines and charstring bytes; nothing when they agree
  cff_reference.py glyphs CFF               prints the glyph order: a glyph name per line, or the
      CID as a number for a CID-keyed font
"""
import io
import os
import sys

from fontTools.cffLib import CFFFontSet
from fontTools.ttLib import TTCollection, TTFont

# Entries that hold offsets: they differ by layout, the objects behind them are compared.
OFFSET_KEYS = {"CharStrings", "Private", "charset", "Encoding", "FDArray", "FDSelect", "Subrs"}


def load(path):
    # cffLib reads items on demand, so the bytes stay open in memory.
    with open(path, "rb") as f:
        data = io.BytesIO(f.read())
    cff = CFFFontSet()
    cff.decompile(data, None)
    return cff


def plain(raw):
    return {k: v for k, v in raw.items() if k not in OFFSET_KEYS}


def subr_bytes(private):
    if private is None or "Subrs" not in private.rawDict:
        return None
    return [bytes(s.bytecode) for s in private.Subrs]


def compare_private(where, a, b, out):
    pa = getattr(a, "Private", None)
    pb = getattr(b, "Private", None)
    if (pa is None) != (pb is None):
        out.append("%s: Private present in one only" % where)
        return
    if pa is None:
        return
    if plain(pa.rawDict) != plain(pb.rawDict):
        out.append("%s/Private: %r != %r" % (where, plain(pa.rawDict), plain(pb.rawDict)))
    if subr_bytes(pa) != subr_bytes(pb):
        out.append("%s/Private/Subrs differ" % where)


def compare(source, ours):
    out = []
    a = load(source)
    b = load(ours)
    if a.fontNames != b.fontNames:
        out.append("names %r != %r" % (a.fontNames, b.fontNames))
    if list(a.strings.strings) != list(b.strings.strings):
        out.append("strings differ")
    if [bytes(s.bytecode) for s in a.GlobalSubrs] != [bytes(s.bytecode) for s in b.GlobalSubrs]:
        out.append("global subrs differ")
    for i, (ta, tb) in enumerate(zip(a.topDictIndex, b.topDictIndex)):
        where = "TopDict %d" % i
        if plain(ta.rawDict) != plain(tb.rawDict):
            out.append("%s: %r != %r" % (where, plain(ta.rawDict), plain(tb.rawDict)))
        if ta.charset != tb.charset:
            out.append("%s: charsets differ" % where)
        if hasattr(ta, "FDSelect") or hasattr(tb, "FDSelect"):
            if list(ta.FDSelect.gidArray) != list(tb.FDSelect.gidArray):
                out.append("%s: FDSelect differs" % where)
        ca = ta.CharStrings
        cb = tb.CharStrings
        for name in ta.charset:
            if bytes(ca[name].bytecode) != bytes(cb[name].bytecode):
                out.append("%s: charstring %s differs" % (where, name))
                break
        compare_private(where, ta, tb, out)
        if hasattr(ta, "FDArray") or hasattr(tb, "FDArray"):
            fa = ta.FDArray
            fb = tb.FDArray
            if len(fa) != len(fb):
                out.append("%s: FDArray sizes differ" % where)
            for k, (da, db) in enumerate(zip(fa, fb)):
                if plain(da.rawDict) != plain(db.rawDict):
                    out.append("%s/FDArray/%d: %r != %r" % (where, k, plain(da.rawDict),
                                                            plain(db.rawDict)))
                compare_private("%s/FDArray/%d" % (where, k), da, db, out)
    if len(a.topDictIndex) != len(b.topDictIndex):
        out.append("Top DICT counts differ")
    return out


def main():
    command = sys.argv[1]
    if command == "extract":
        outdir = sys.argv[2]
        for path in sys.argv[3:]:
            if path.endswith(".ttc"):
                font = TTCollection(path, lazy=True).fonts[0]
            else:
                font = TTFont(path, lazy=True)
            target = os.path.join(outdir, os.path.basename(path) + ".cff")
            with open(target, "wb") as f:
                f.write(font.reader["CFF "])
            print(target)
    elif command == "compare":
        pairs = sys.argv[2:]
        for source, ours in zip(pairs[0::2], pairs[1::2]):
            for line in compare(source, ours):
                print("%s: %s" % (os.path.basename(source), line))
    elif command == "glyphs":
        cff = load(sys.argv[2])
        top = cff.topDictIndex[0]
        cid = hasattr(top, "ROS")
        for name in top.charset:
            if cid:
                print(0 if name == ".notdef" else int(name[3:]))
            else:
                print(name)
    else:
        sys.exit("unknown command %s" % command)


if __name__ == "__main__":
    main()
