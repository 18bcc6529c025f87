#!/usr/bin/env python3
"""Prints every code-to-CID pair of CMap files as pdfminer's CMap parser reads them, for the
CMap walk's tests.

Usage: walk_reference.py FOLDER FILE...

For each file a line "FILE <path>", then one line "<code hex> <cid>" per code, shorter codes
first and codes of one length by their bytes. A used CMap (usecmap) is read from FOLDER (one
subfolder per collection) and its pairs are taken in where the file itself maps nothing, as
pdfminer does. This version of pdfminer reads the pairs of a cidchar section the wrong way
round and drops them, so those sections are taken from its tokens here; notdef sections are
left out (the walk compared lists ordinary mappings only).
"""
import glob
import os
import struct
import sys

from pdfminer.cmapdb import CMapBase, CMapDB, CMapParser
from pdfminer.psparser import PSSyntaxError, literal_name

FOLDER = sys.argv[1]


class Recorder(CMapBase):
    def __init__(self):
        super().__init__()
        self.pairs = {}
        self.in_cid = False

    def add_cid2unichr(self, cid, code):
        if self.in_cid and isinstance(code, bytes):
            self.pairs[bytes(code)] = cid

    def use_cmap(self, other):
        self.pairs.update(other.pairs)


def read(path):
    recorder = Recorder()
    with open(path, "rb") as handle:
        CMapParser(recorder, handle).run()
    return recorder


# The used CMaps read so far by name: many files of a collection use the same one, whose pairs
# are only copied from it.
USED = {}


def find_used(name):
    if name not in USED:
        found = glob.glob(os.path.join(FOLDER, "*", name))
        if not found:
            raise CMapDB.CMapNotFound(name)
        USED[name] = read(found[0])
    return USED[name]


CMapDB.get_cmap = classmethod(lambda cls, name: find_used(name))
original_keyword = CMapParser.do_keyword


def keyword(self, pos, token):
    if token in (CMapParser.KEYWORD_BEGINCIDRANGE, CMapParser.KEYWORD_BEGINCIDCHAR):
        self.cmap.in_cid = True
    if token is CMapParser.KEYWORD_ENDCIDCHAR and self._in_cmap:
        objs = [obj for (__, obj) in self.popall()]
        for index in range(0, len(objs) - 1, 2):
            code, cid = objs[index], objs[index + 1]
            if isinstance(code, bytes) and isinstance(cid, int):
                self.cmap.pairs[bytes(code)] = cid
        self.cmap.in_cid = False
        return
    original_keyword(self, pos, token)
    if token is CMapParser.KEYWORD_ENDCIDRANGE:
        self.cmap.in_cid = False


CMapParser.do_keyword = keyword

out = sys.stdout
for path in sys.argv[2:]:
    out.write("FILE %s\n" % path)
    pairs = read(path).pairs
    # One write per file: millions of small writes cost more than reading the CMaps.
    out.write("".join("%s %d\n" % (code.hex().upper(), pairs[code])
                      for code in sorted(pairs, key=lambda c: (len(c), c))))
