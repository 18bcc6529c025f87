#!/usr/bin/env python3
"""Writes the seed corpora of the charstring fuzz targets:
fuzz/corpus/CFFCharStringInterpreter/ (a type byte, then charstring bytes) and
fuzz/corpus/CFFCharStrings/ (whole CFF programs). Hand-made, including the hostile cases: a
subroutine that calls itself, fan-out through subroutines, an accent whose component is the
glyph itself.

Usage: charstring_fuzz_seeds.py [REPO]
"""
import os
import struct
import sys

OPS = {"hstem": 1, "vstem": 3, "rlineto": 5, "callsubr": 10, "return": 11, "endchar": 14,
       "hstemhm": 18, "hintmask": 19, "cntrmask": 20, "rmoveto": 21, "hmoveto": 22,
       "callgsubr": 29, "seac": (12, 6), "callothersubr": (12, 16), "pop": (12, 17),
       "add": (12, 10), "div": (12, 12), "put": (12, 20), "get": (12, 21), "roll": (12, 30),
       "index": (12, 29), "random": (12, 23), "sqrt": (12, 26), "flex": (12, 35),
       "closepath": 9, "hsbw": 13}


def number(v):
    if -107 <= v <= 107:
        return bytes([v + 139])
    if 108 <= v <= 1131:
        v -= 108
        return bytes([247 + v // 256, v % 256])
    if -1131 <= v <= -108:
        v = -v - 108
        return bytes([251 + v // 256, v % 256])
    return bytes([28]) + struct.pack(">h", v)


def charstring(text):
    out = b""
    for token in text.split():
        if token.startswith("#"):
            out += bytes([int(token[1:], 16)])
        elif token in OPS:
            op = OPS[token]
            out += bytes(op) if isinstance(op, tuple) else bytes([op])
        else:
            out += number(int(token))
    return out


def index(items):
    if not items:
        return b"\0\0"
    offsets = [1]
    for item in items:
        offsets.append(offsets[-1] + len(item))
    size = 1 if offsets[-1] < 256 else 2 if offsets[-1] < 65536 else 4
    out = struct.pack(">HB", len(items), size)
    for o in offsets:
        out += o.to_bytes(size, "big")
    return out + b"".join(items)


def op5(v):
    return bytes([29]) + struct.pack(">i", v)


def cff(glyphs, subrs, gsubrs, charstring_type=2, encoding=None):
    """A one-font CFF program; the Top DICT's offsets are five-byte operands."""
    strings = [b"Seed"]
    header = bytes([1, 0, 4, 1])
    names = index([b"Seed"])

    def top_dict(at_charstrings, at_private, private_size, at_encoding):
        d = op5(391) + bytes([2])  # FullName
        d += number(charstring_type) + bytes([12, 6])
        d += op5(at_charstrings) + bytes([17])
        d += op5(private_size) + op5(at_private) + bytes([18])
        if encoding is not None:
            d += op5(at_encoding) + bytes([16])
        return d

    private = op5(0) + bytes([19])
    subr_index = index(subrs)
    glyph_index = index(glyphs)
    blob = top_dict(0, 0, 0, 0)
    start = len(header) + len(names) + len(index([blob])) + len(index(strings)) + \
        len(index(gsubrs))
    at_charstrings = start
    at_private = at_charstrings + len(glyph_index)
    private = op5(len(private)) + bytes([19])
    at_encoding = at_private + len(private) + len(subr_index)
    blob = top_dict(at_charstrings, at_private, len(private), at_encoding)
    out = header + names + index([blob]) + index(strings) + index(gsubrs)
    out += glyph_index + private + subr_index
    if encoding is not None:
        out += encoding
    return out


def bare(n):
    return [charstring("endchar")] * n


INTERPRETER = {
    "widths-and-moves": (2, "100 50 hmoveto 10 20 rlineto endchar"),
    "hintmask-nine-stems": (2, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 hstemhm "
                               "hintmask #ff #80 1 1 rmoveto endchar"),
    "arithmetic-and-storage": (2, "6 3 div 7 0 put 0 get add 1 2 3 3 1 roll 10 20 30 2 index "
                                  "random -4 sqrt endchar"),
    "type1-blend-and-othersubrs": (1, "0 500 hsbw 100 40 2 14 callothersubr pop "
                                      "1 2 3 3 9 callothersubr pop pop pop closepath endchar"),
    "fixed-number": (2, "#ff #00 #01 #80 #00 hmoveto endchar"),
    "self-calling-subr": (2, "-107 callsubr"),
    "self-calling-gsubr": (2, "-107 callgsubr"),
    "fan-out": (2, " ".join(["-107 callsubr"] * 30)),
    "self-accent": (2, "0 0 0 65 65 seac"),
    "accent-endchar": (2, "0 0 65 194 endchar"),
    "unknown-operator": (2, "1 2 #02"),
}


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    interp = os.path.join(repo, "fuzz", "corpus", "CFFCharStringInterpreter")
    for name, (kind, text) in INTERPRETER.items():
        write(interp, name, bytes([kind]) + charstring(text))

    programs = os.path.join(repo, "fuzz", "corpus", "CFFCharStrings")
    glyphs = bare(130)
    glyphs[0] = charstring("-107 callsubr -107 callgsubr 0 0 65 194 endchar")
    glyphs[1] = charstring("100 0 10 hstemhm 5 5 hintmask #c0 1 1 rmoveto endchar")
    glyphs[34] = charstring("10 20 rmoveto 5 5 rlineto endchar")
    write(programs, "subrs-and-accents",
          cff(glyphs, [charstring("1 1 rlineto return")], [charstring("return")],
              encoding=bytes([0x80, 2, 0x41, 0x42, 1, 0x43, 0, 0x22])))
    looping = bare(40)
    looping[0] = charstring("-107 callsubr endchar")
    looping[34] = charstring("0 0 0 65 65 seac")
    fan = charstring(" ".join(["-106 callsubr"] * 30))
    write(programs, "hostile-subrs-and-self-accent",
          cff(looping, [charstring("-107 callsubr"), fan, fan], [fan]))
    type1 = bare(5)
    type1[0] = charstring("0 500 hsbw 100 40 2 14 callothersubr pop 0 callsubr endchar")
    write(programs, "type1-charstrings",
          cff(type1, [charstring("1 1 rlineto return")], [], charstring_type=1,
              encoding=bytes([1, 1, 0x20, 2])))


if __name__ == "__main__":
    main()
