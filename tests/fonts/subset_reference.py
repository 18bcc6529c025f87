#!/usr/bin/env python3
"""What fontTools and pycryptodome say about font subsets, for the subsetter tests.

Usage:
  subset_reference.py tag GLYPHS...        for each comma-separated list of glyph indexes, the
      six-letter tag folded from the MD4 of "GID" and the indexes (4 bytes each, little-endian)
  subset_reference.py dump CFF             facts of a bare CFF program, one per line:
      "charset" and the glyph names (or CIDs), "encoding" and code=name pairs of a custom
      Encoding, "charstrings" and the count, "subrs" and the local Subrs count (-1 without),
      "gsubrs" and the global count, "strings" and every custom string, "charstringtype",
      "postscript" and the PostScript string (strings as repr, spaces as \\x20)
  subset_reference.py closure FONT INDEX GLYPHIDS   the glyph names fontTools' subsetter keeps
      for the comma-separated glyph ids of face INDEX (.notdef and accent components included)
  subset_reference.py seac TYPE1 NAMES...  the accent components (seac base and accent) of the
      named glyphs of a Type 1 font, one name per line
"""
import io
import sys

from fontTools.cffLib import CFFFontSet


def tag(glyphs):
    from Cryptodome.Hash import MD4
    h = MD4.new()
    h.update(b"GID")
    for g in glyphs:
        h.update(g.to_bytes(4, "little"))
    d = h.digest()
    t = [d[i] ^ d[i + 6] ^ d[i + 12] for i in range(4)] + [d[i] ^ d[i + 6] for i in (4, 5)]
    return "".join(chr(ord("A") + x % 26) for x in t)


def dump(path):
    with open(path, "rb") as f:
        data = io.BytesIO(f.read())
    cff = CFFFontSet()
    cff.decompile(data, None)
    top = cff.topDictIndex[0]
    names = top.charset
    print("charset", *names)
    enc = getattr(top, "Encoding", "StandardEncoding")
    if isinstance(enc, list):
        print("encoding", *["%d=%s" % (c, n) for c, n in enumerate(enc) if n != ".notdef"])
    else:
        print("encoding", enc)
    print("charstrings", len(top.CharStrings.charStringsIndex))
    private = getattr(top, "Private", None)
    if private is not None and "Subrs" in private.rawDict:
        print("subrs", len(private.Subrs))
    else:
        print("subrs", -1)
    print("gsubrs", len(cff.GlobalSubrs))
    print("strings", *[repr(s).replace(" ", "\\x20") for s in cff.strings.strings])
    print("charstringtype", top.CharstringType)
    print("ros", *(top.ROS if hasattr(top, "ROS") else []))
    print("postscript", repr(getattr(top, "PostScript", None)).replace(" ", "\\x20"))


def closure(path, index, glyph_ids):
    from fontTools import subset
    from fontTools.ttLib import TTFont
    font = TTFont(path, fontNumber=index)
    order = font.getGlyphOrder()
    options = subset.Options()
    options.layout_features = []
    options.notdef_outline = True
    options.name_IDs = ["*"]
    sub = subset.Subsetter(options)
    sub.populate(glyphs=[order[g] for g in glyph_ids])
    sub.subset(font)
    print(*sorted(font.getGlyphOrder()))


def seac(path, names):
    from fontTools.encodings.StandardEncoding import StandardEncoding
    from fontTools.t1Lib import T1Font
    font = T1Font(path)
    font.parse()
    charstrings = font.font["CharStrings"]
    for name in names:
        program = charstrings[name]
        program.decompile()
        tokens = program.program
        if tokens and tokens[-1] == "seac":
            print(StandardEncoding[tokens[-3]])
            print(StandardEncoding[tokens[-2]])


def main():
    if sys.argv[1] == "tag":
        for arg in sys.argv[2:]:
            print(tag([int(g) for g in arg.split(",") if g]))
    elif sys.argv[1] == "dump":
        dump(sys.argv[2])
    elif sys.argv[1] == "closure":
        closure(sys.argv[2], int(sys.argv[3]), [int(g) for g in sys.argv[4].split(",")])
    elif sys.argv[1] == "seac":
        seac(sys.argv[2], sys.argv[3:])


if __name__ == "__main__":
    main()
