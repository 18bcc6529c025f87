#!/usr/bin/env python3
"""What fontTools' T2 decompiler and cffLib say about the charstrings and Encodings of CFF
programs, for the charstring interpreter and encoding map tests.

Usage:
  charstring_reference.py subrs CFF STEP   for glyphs 0, STEP, 2 STEP, ...: the glyph, then the
      local and the global subroutines (biased numbers) its charstring reaches, as
      "glyph L:a,b G:c,d"
  charstring_reference.py encoding CFF     the decoded Encoding: "code glyph" for every code that
      names a glyph other than .notdef
"""
import io
import sys

from fontTools.cffLib import CFFFontSet
from fontTools.misc.psCharStrings import SimpleT2Decompiler


def load(path):
    with open(path, "rb") as f:
        data = io.BytesIO(f.read())
    cff = CFFFontSet()
    cff.decompile(data, None)
    return cff


class Reached(SimpleT2Decompiler):
    """Records every subroutine a charstring calls, through nested calls too."""

    def __init__(self, localSubrs, globalSubrs, private):
        super().__init__(localSubrs, globalSubrs, private)
        self.locals = set()
        self.globals = set()

    def op_callsubr(self, index):
        self.locals.add(self.operandStack[-1] + self.localBias)
        super().op_callsubr(index)

    def op_callgsubr(self, index):
        self.globals.add(self.operandStack[-1] + self.globalBias)
        super().op_callgsubr(index)


def subrs(path, step):
    cff = load(path)
    top = cff.topDictIndex[0]
    index = top.CharStrings.charStringsIndex
    for glyph in range(0, len(index), step):
        charstring = index[glyph]
        private = charstring.private
        local = private.Subrs if private is not None and hasattr(private, "Subrs") else []
        reached = Reached(local, cff.GlobalSubrs, private)
        reached.execute(charstring)
        print("%d L:%s G:%s" % (glyph, ",".join(str(i) for i in sorted(reached.locals)),
                                ",".join(str(i) for i in sorted(reached.globals))))


def encoding(path):
    cff = load(path)
    top = cff.topDictIndex[0]
    order = {name: i for i, name in enumerate(top.charset)}
    names = top.Encoding
    if isinstance(names, str):
        from fontTools.cffLib import cffStandardEncoding, cffExpertEncoding
        names = cffStandardEncoding if names == "StandardEncoding" else cffExpertEncoding
    for code, name in enumerate(names):
        if name != ".notdef" and name in order:
            print("%d %d" % (code, order[name]))


def main():
    if sys.argv[1] == "subrs":
        subrs(sys.argv[2], int(sys.argv[3]))
    elif sys.argv[1] == "encoding":
        encoding(sys.argv[2])
    else:
        sys.exit("unknown command")


if __name__ == "__main__":
    main()
